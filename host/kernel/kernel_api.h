// The kernel services of the host layer: threads, locks, events, timers, clocks, memory,
// module and resources, process exit, errors.
#pragma once

#include "host/win32_types.h"

#define ERROR_MOD_NOT_FOUND 126u
// GlobalUnlock's error when the block's lock count is already zero.
#define ERROR_NOT_LOCKED 158u

HANDLE WINAPI CreateThread(void* security, SIZE_T stack_size, LPTHREAD_START_ROUTINE start,
                           LPVOID parameter, DWORD flags, LPDWORD thread_id);
DWORD WINAPI ResumeThread(HANDLE thread);
HANDLE WINAPI GetCurrentThread();
DWORD WINAPI GetCurrentThreadId();
DWORD WINAPI GetCurrentProcessId();
DWORD_PTR WINAPI SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask);
// Deletes the handle's shell; state still held by a call in progress lives until that call ends,
// and a closed thread handle's thread keeps running.
BOOL WINAPI CloseHandle(HANDLE handle);

// Files by wide name.

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
// CreateFileW needs at least one of these bits; both open the file for reading and writing.
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u
// The only dispositions CreateFileW accepts; CREATE_NEW on an existing file fails with
// ERROR_FILE_EXISTS, and OPEN_EXISTING never creates one.
#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
// Without this flag, MoveFileExW fails with ERROR_ALREADY_EXISTS when the target exists.
#define MOVEFILE_REPLACE_EXISTING 0x00000001u
// ReplaceFileW accepts these bits and rejects any other with ERROR_INVALID_PARAMETER; none of them
// changes what it does.
#define REPLACEFILE_WRITE_THROUGH 0x00000001u
#define REPLACEFILE_IGNORE_MERGE_ERRORS 0x00000002u
#define REPLACEFILE_IGNORE_ACL_ERRORS 0x00000004u
// GetFileType also returns this for a bad handle or a failed fstat.
#define FILE_TYPE_UNKNOWN 0x0000u
#define FILE_TYPE_DISK 0x0001u
#define FILE_TYPE_CHAR 0x0002u
#define FILE_TYPE_PIPE 0x0003u
#define CP_UTF8 65001u
#define MB_ERR_INVALID_CHARS 0x00000008u
// For a/b.txt that is missing, ERROR_FILE_NOT_FOUND when folder a exists and ERROR_PATH_NOT_FOUND
// when it does not; a bare name checks the current folder.
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_ACCESS_DENIED 5u
// WriteFile reports ERROR_DISK_FULL instead when space or quota runs out, and sets the written
// count to the bytes already put.
#define ERROR_WRITE_FAULT 29u
#define ERROR_READ_FAULT 30u
#define ERROR_FILE_EXISTS 80u
#define ERROR_DISK_FULL 112u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_NO_UNICODE_TRANSLATION 1113u
#define ERROR_INVALID_FLAGS 1004u

typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
// ReadFile and WriteFile ignore this argument and block until their transfer ends or fails.
typedef struct _OVERLAPPED* LPOVERLAPPED;

HANDLE WINAPI CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD flags, HANDLE template_file);
BOOL WINAPI GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
DWORD WINAPI GetFileType(HANDLE file);
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read,
                     LPOVERLAPPED overlapped);
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written,
                      LPOVERLAPPED overlapped);
BOOL WINAPI MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags);
BOOL WINAPI ReplaceFileW(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags,
                         LPVOID exclude, LPVOID reserved);
BOOL WINAPI DeleteFileW(LPCWSTR name);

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
// Clears the section's mutex, so deleting it twice or entering it afterwards does nothing.
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION section);

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID WINAPI GlobalLock(HGLOBAL memory);
BOOL WINAPI GlobalUnlock(HGLOBAL memory);
// Null on success; for a handle it does not know, the same handle back with ERROR_INVALID_HANDLE.
HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
SIZE_T WINAPI GlobalSize(HGLOBAL memory);

HMODULE WINAPI GetModuleHandleW(LPCWSTR module_name);
// Never calls the callback and always returns FALSE: ERROR_RESOURCE_TYPE_NOT_FOUND for a null or
// program module, ERROR_INVALID_HANDLE for any other.
BOOL WINAPI EnumResourceNamesW(HMODULE module, LPCWSTR type, ENUMRESNAMEPROCW callback,
                               LONG_PTR parameter);

[[noreturn]] void WINAPI ExitProcess(UINT exit_code);

// Each thread starts with ERROR_SUCCESS.
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD error);

int WINAPI MulDiv(int number, int numerator, int denominator);
// Formats like the platform's: %d %i %u %x %X %08x %p %s (wide) %c %%, widths and zero fill.
int WINAPI wsprintfW(LPWSTR buffer, LPCWSTR format, ...);

// Only CP_UTF8: ill-formed input becomes U+FFFD, one for each maximal invalid part, unless
// MB_ERR_INVALID_CHARS refuses it. Wide characters are UTF-32 here.
int WINAPI MultiByteToWideChar(UINT code_page, DWORD flags, const char* text, int bytes,
                               LPWSTR wide, int wide_count);
