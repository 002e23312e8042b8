// Runs a piece of a test in a child process and reports how the child ended, for behaviour
// that ends the process (fatal errors, the close box).
#pragma once

#include <functional>
#include <string>

namespace testsupport {

struct ChildResult {
    bool exited = false;  // ended by exit, not by a signal or time-out
    int exit_code = -1;   // 0..255 as the system reports it
    std::string stderr_text;
};

// Forks, runs body in the child (which ends with exit code 0 if body returns), and waits up to
// timeout_ms for it; a child still running then is killed.
ChildResult run_in_child(const std::function<void()>& body, int timeout_ms = 20000);

}  // namespace testsupport
