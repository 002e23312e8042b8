// The kernel services of the host layer: threads, locks, events, timers, clocks, memory,
// module and resources, process exit, errors.
#pragma once

#include "host/win32_types.h"

#define ERROR_MOD_NOT_FOUND 126u
#define ERROR_NOT_LOCKED 158u

HANDLE WINAPI CreateThread(void* security, SIZE_T stack_size, LPTHREAD_START_ROUTINE start,
                           LPVOID parameter, DWORD flags, LPDWORD thread_id);
DWORD WINAPI ResumeThread(HANDLE thread);
HANDLE WINAPI GetCurrentThread();
DWORD WINAPI GetCurrentThreadId();
DWORD_PTR WINAPI SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask);
BOOL WINAPI CloseHandle(HANDLE handle);

void WINAPI Sleep(DWORD milliseconds);
DWORD WINAPI GetTickCount();
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);

HANDLE WINAPI CreateWaitableTimerW(void* security, BOOL manual_reset, LPCWSTR name);
BOOL WINAPI SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* due_time, LONG period,
                             void* completion_routine, LPVOID argument, BOOL resume);
HANDLE WINAPI CreateEventW(void* security, BOOL manual_reset, BOOL initial_state, LPCWSTR name);
BOOL WINAPI SetEvent(HANDLE event);
BOOL WINAPI ResetEvent(HANDLE event);
DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds);

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION section);
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION section);
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION section);
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION section);

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID WINAPI GlobalLock(HGLOBAL memory);
BOOL WINAPI GlobalUnlock(HGLOBAL memory);
HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
SIZE_T WINAPI GlobalSize(HGLOBAL memory);

HMODULE WINAPI GetModuleHandleW(LPCWSTR module_name);
BOOL WINAPI EnumResourceNamesW(HMODULE module, LPCWSTR type, ENUMRESNAMEPROCW callback,
                               LONG_PTR parameter);

[[noreturn]] void WINAPI ExitProcess(UINT exit_code);

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD error);

int WINAPI MulDiv(int number, int numerator, int denominator);
// Formats like the platform's: %d %i %u %x %X %08x %p %s (wide) %c %%, widths and zero fill.
int WINAPI wsprintfW(LPWSTR buffer, LPCWSTR format, ...);

// Only CP_UTF8: ill-formed input becomes U+FFFD, one for each maximal invalid part, unless
// MB_ERR_INVALID_CHARS refuses it. Wide characters are UTF-32 here.
int WINAPI MultiByteToWideChar(UINT code_page, DWORD flags, const char* text, int bytes,
                               LPWSTR wide, int wide_count);
