// Runs one example program headless on a thread of its own and holds it at each of its waits
// (a frame of waitfps or waitms, or a key wait that would block), so that a script can give it
// input and look at the window between its frames, whatever the machine's speed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/pixel_compare.h"

namespace examples {

class ExampleSession {
  public:
    // Starts the program, with these arguments after its name when its main takes them, and
    // waits until it has reached its first wait.
    explicit ExampleSession(const std::vector<std::string>& arguments = {});
    // Ends the program with Escape unless end() did.
    ~ExampleSession();
    ExampleSession(const ExampleSession&) = delete;
    ExampleSession& operator=(const ExampleSession&) = delete;

    // Lets the program go on until it has reached `waits` more of its waits.
    void step(int waits = 1);
    // Input as a user gives it, delivered before the program goes on; client coordinates.
    void typekey(int virtual_key, const wchar_t* text = nullptr);
    void typetext(const wchar_t* text);
    void click(int x, int y);
    // The mouse, in client coordinates: button 0 left, 1 right, 2 middle; the wheel turns in
    // multiples of 120, positive away from the user.
    void mousemove(int x, int y);
    void mousebutton(int button, bool down, int x, int y);
    void mousewheel(int delta, int x, int y);

    // The window's title as the user sees it.
    std::wstring title() const;

    // The window's client pixels as presented (0xAARRGGBB words, top-down).
    std::vector<uint32_t> pixels(int* width, int* height) const;
    // Compares the window with the example's picture in docs/images, or writes the picture
    // there when ZOR_SCREENSHOTS=1. A script that checks several pictures names the others
    // with a suffix: docs/images/<name><suffix>.png.
    void checkpicture(const testsupport::Tolerance& tolerance = {},
                      const std::string& suffix = "") const;

    // Types Escape and lets the program run free until it returns; its result.
    int end();

  private:
    bool ended_ = false;
};

}  // namespace examples
