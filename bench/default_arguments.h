// The command line a benchmark runs with: repetitions in random order unless the command line
// asks for repetitions itself, so that a burst of load from other programs does not fall on one
// side of a ratio only.
#pragma once

#include <cstring>
#include <vector>

// argv with the defaults added, ending in a null pointer as argv does.
inline std::vector<char*> withdefaults(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=10";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    bool repeated = false;
    for (char* arg : args) repeated = repeated || std::strstr(arg, "repetitions") != nullptr;
    if (!repeated) {
        args.push_back(repetitions);
        args.push_back(interleaving);
    }
    args.push_back(nullptr);
    return args;
}
