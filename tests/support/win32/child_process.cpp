// run_in_child on Windows, which cannot fork: the test program runs again with only the current
// test selected, and that test's n-th call of run_in_child runs its body there and exits.
#include "tests/support/child_process.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace testsupport {
namespace {

constexpr wchar_t kChildCall[] = L"ZOR_CHILD_CALL";

// Which call of run_in_child the child runs (0 in the parent).
int child_call() {
    wchar_t value[16] = {};
    if (GetEnvironmentVariableW(kChildCall, value, 16) == 0) return 0;
    return _wtoi(value);
}

std::wstring current_test_filter() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    return L"--gtest_filter=" + std::wstring(name.begin(), name.end());
}

std::string read_all(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) text.append(buffer, n);
    return text;
}

}  // namespace

ChildResult run_in_child(const std::function<void()>& body, int timeout_ms) {
    static int calls = 0;
    int call = ++calls;
    ChildResult result;
    int wanted = child_call();
    if (wanted == call) {
        std::fflush(nullptr);
        body();
        std::fflush(nullptr);
        ExitProcess(0);
    }
    // In a child, the calls before the wanted one are not run again: they report a clean end,
    // so that the test goes on to the wanted call (what it checks there is not looked at).
    if (wanted != 0) {
        result.exited = true;
        result.exit_code = 0;
        return result;
    }

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return result;
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(program) + L"\" " + current_test_filter();
    SetEnvironmentVariableW(kChildCall, std::to_wstring(call).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = write_end;
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &startup, &process);
    SetEnvironmentVariableW(kChildCall, nullptr);
    CloseHandle(write_end);
    if (!started) {
        CloseHandle(read_end);
        return result;
    }
    // The pipe is read to its end while the child runs, so a talkative child never blocks.
    std::pair<HANDLE, std::string> io{read_end, {}};
    HANDLE reader = CreateThread(
        nullptr, 0,
        [](void* state) -> DWORD {
            auto* pipe_and_text = static_cast<std::pair<HANDLE, std::string>*>(state);
            pipe_and_text->second = read_all(pipe_and_text->first);
            return 0;
        },
        &io, 0, nullptr);
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout_ms)) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        result.exited = true;
        // As a POSIX system reports it: the low byte.
        result.exit_code = static_cast<int>(code & 0xFF);
    } else {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    WaitForSingleObject(reader, INFINITE);
    CloseHandle(reader);
    CloseHandle(read_end);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.stderr_text = io.second;
    return result;
}

}  // namespace testsupport
