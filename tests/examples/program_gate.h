// The gate that holds the example program at its waits. The program's waits are renamed at
// compile time (see examples/CMakeLists.txt) to the wrappers in program_gate.cpp, which pass
// the gate after the real wait has presented its frame.
#pragma once

#include <string>
#include <vector>

namespace examples {

// Program side: counts one wait reached and blocks until the script lets it pass.
void passgate();

// Script side. Waits until the program has reached `count` waits in all or has returned;
// false after timeout_ms.
bool awaitgate(int count, int timeout_ms);
// Lets the program pass its waits up to number `count`.
void opengate(int count);
// Lets the program run without stopping from now on.
void opengatefully();
int gatesreached();

// Runs the example's main on a thread of its own, with the arguments after the program's name
// when its main takes them; awaitprogram() waits until it has returned and joins it, false
// after timeout_ms.
void startprogram(const std::vector<std::string>& arguments);
bool awaitprogram(int timeout_ms, int* result);

}  // namespace examples
