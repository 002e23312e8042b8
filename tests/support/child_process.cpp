// Runs test bodies in forked children and collects their exit status and stderr.
#include "tests/support/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace testsupport {
namespace {

// Collects the child's stderr until the deadline, polling in slices of at most 50 ms so waitpid
// can be checked in between. Once the child is reaped, the rest of the pipe is read until read
// stops returning data. status and reaped are handed back to the caller.
std::string drain(int fd, int timeout_ms, pid_t child, int& status, bool& reaped) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left < 50 ? left : 50));
        if (ready > 0) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<size_t>(n));
                continue;
            }
        }
        // The child is checked only after a slice that brought no data, so pending output is read
        // before the exit is noticed.
        if (waitpid(child, &status, WNOHANG) == child) {
            reaped = true;
            ssize_t n;
            while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
            break;
        }
    }
    return text;
}

}  // namespace

ChildResult run_in_child(const std::function<void()>& body, int timeout_ms) {
    int pipe_fds[2];
    ChildResult result;
    if (pipe(pipe_fds) != 0) return result;
    // Output buffered before the fork is flushed, so the child does not write a second copy of it.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(pipe_fds[0]);
        // The child's stderr now goes into the pipe that the parent drains.
        dup2(pipe_fds[1], STDERR_FILENO);
        body();
        std::fflush(nullptr);
        // _exit ends the child without running atexit handlers or the destructors of state copied
        // from the parent.
        _exit(0);
    }
    // The parent closes its write end, so the pipe reaches end of file once the child's copy is
    // gone.
    close(pipe_fds[1]);
    int status = 0;
    bool reaped = false;
    result.stderr_text = drain(pipe_fds[0], timeout_ms, child, status, reaped);
    close(pipe_fds[0]);
    // On timeout the child is killed and reaped, and the result is returned with only stderr_text
    // set by this call.
    if (!reaped) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return result;
    }
    result.exited = WIFEXITED(status);
    if (result.exited) result.exit_code = WEXITSTATUS(status);
    return result;
}

}  // namespace testsupport
