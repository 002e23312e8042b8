// Files by wide name: open or create, size, type, read, write, rename, replace and delete, with
// the platform's error codes. Share modes are accepted and not enforced: POSIX has no mandatory
// sharing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "host/kernel/file_handle.h"
#include "host/kernel/kernel_api.h"
#include "host/unicode/conversions.h"

namespace {

std::string native_name(LPCWSTR name) {
    return host::unicode::utf8_from_wide(name);
}

bool folder_exists(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat info = {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The platform's code for a failed call on `path`: a missing file in an existing folder is
// ERROR_FILE_NOT_FOUND, a missing folder on the way ERROR_PATH_NOT_FOUND.
DWORD error_for(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            return folder_exists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return ERROR_ACCESS_DENIED;
    }
}

// Opened without waiting: a pipe's open would otherwise wait for its other end, which the
// platform's never does. No terminal becomes the process's controlling one.
int open_flags(DWORD access, DWORD disposition) {
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const bool reads = (access & GENERIC_READ) != 0;
    const bool writes = (access & GENERIC_WRITE) != 0;
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    if (disposition == CREATE_NEW) flags |= O_CREAT | O_EXCL;
    if (disposition == CREATE_ALWAYS) flags |= O_CREAT | O_TRUNC;
    return flags;
}

// Permission bits that give the group no more than others.
mode_t without_group_rights(mode_t mode) {
    return (mode & 0707) | ((mode & 07) << 3);
}

// The replaced file's owner and group as far as the caller may set them, then its permission
// bits; false when the replacement cannot take them.
bool take_over_attributes(const std::string& replacement, const struct stat& replaced) {
    const bool group_kept =
        ::chown(replacement.c_str(), replaced.st_uid, replaced.st_gid) == 0 ||
        ::chown(replacement.c_str(), static_cast<uid_t>(-1), replaced.st_gid) == 0;
    const mode_t bits = replaced.st_mode & 0777;
    return ::chmod(replacement.c_str(), group_kept ? bits : without_group_rights(bits)) == 0;
}

// Held by the caller for the call, so a concurrent CloseHandle cannot close it underneath.
std::shared_ptr<host::OpenFile> open_file(HANDLE handle) {
    auto state = host::share_state<host::FileHandle>(handle);
    if (state == nullptr) SetLastError(ERROR_INVALID_HANDLE);
    return state;
}

}  // namespace

// CREATE_NEW, CREATE_ALWAYS and OPEN_EXISTING; a folder cannot be opened as a file.
HANDLE WINAPI CreateFileW(LPCWSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES,
                          DWORD disposition, DWORD, HANDLE) {
    const bool known =
        disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_EXISTING;
    if (name == nullptr || !known || (access & (GENERIC_READ | GENERIC_WRITE)) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string path = native_name(name);
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = ::open(path.c_str(), open_flags(access, disposition), 0666);
    if (fd < 0) {
        SetLastError(error_for(errno, path));
        return INVALID_HANDLE_VALUE;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // Reads and writes wait, as on the platform's handles opened without overlapped input.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto* handle = host::create_handle<host::FileHandle>(fd);
    if (handle == nullptr) {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(disposition == CREATE_ALWAYS && info.st_size != 0 ? ERROR_ALREADY_EXISTS
                                                                   : ERROR_SUCCESS);
    return handle;
}

BOOL WINAPI GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
    const auto open = open_file(file);
    if (open == nullptr) return FALSE;
    struct stat info = {};
    if (size == nullptr || ::fstat(open->fd, &info) != 0) {
        SetLastError(size == nullptr ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    size->QuadPart = info.st_size;
    return TRUE;
}

// Regular files and block devices are disks, pipes and sockets are pipes, other devices are
// characters.
DWORD WINAPI GetFileType(HANDLE file) {
    const auto open = open_file(file);
    if (open == nullptr) return FILE_TYPE_UNKNOWN;
    struct stat info = {};
    if (::fstat(open->fd, &info) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FILE_TYPE_UNKNOWN;
    }
    if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode)) return FILE_TYPE_DISK;
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return FILE_TYPE_PIPE;
    if (S_ISCHR(info.st_mode)) return FILE_TYPE_CHAR;
    SetLastError(ERROR_SUCCESS);
    return FILE_TYPE_UNKNOWN;
}

// Reads until `to_read` bytes or the end of the file; reaching the end is no failure.
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read, LPOVERLAPPED) {
    if (read != nullptr) *read = 0;
    const auto open = open_file(file);
    if (open == nullptr) return FALSE;
    auto* at = static_cast<char*>(buffer);
    DWORD done = 0;
    while (done < to_read) {
        const ssize_t got = ::read(open->fd, at + done, to_read - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            SetLastError(errno == EISDIR ? ERROR_ACCESS_DENIED : ERROR_READ_FAULT);
            return FALSE;
        }
        if (got == 0) break;
        done += static_cast<DWORD>(got);
    }
    if (read != nullptr) *read = done;
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written, LPOVERLAPPED) {
    if (written != nullptr) *written = 0;
    const auto open = open_file(file);
    if (open == nullptr) return FALSE;
    const auto* at = static_cast<const char*>(buffer);
    DWORD done = 0;
    while (done < to_write) {
        const ssize_t put = ::write(open->fd, at + done, to_write - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            SetLastError(put < 0 && (errno == ENOSPC || errno == EDQUOT) ? ERROR_DISK_FULL
                                                                         : ERROR_WRITE_FAULT);
            if (written != nullptr) *written = done;
            return FALSE;
        }
        done += static_cast<DWORD>(put);
    }
    if (written != nullptr) *written = done;
    return TRUE;
}

// Renames a file, over an existing file only with MOVEFILE_REPLACE_EXISTING; never over a folder.
BOOL WINAPI MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags) {
    if (existing == nullptr || replacement == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string from = native_name(existing);
    const std::string to = native_name(replacement);
    struct stat info = {};
    if (::lstat(to.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetLastError(error_for(errno, errno == ENOENT ? from : to));
        return FALSE;
    }
    return TRUE;
}

// The replaced file's name, permission bits and, as far as the caller may set them, owner and
// group go to the replacement, which is renamed over it: other hard links to the replaced file
// keep its old content. No backup name is taken. Owner and group are kept where the system lets
// the caller, whatever the flags; a group it may not keep gets no more rights than others, so no
// one outside the old group gains any.
BOOL WINAPI ReplaceFileW(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags,
                         LPVOID exclude, LPVOID reserved) {
    constexpr DWORD kKnownFlags =
        REPLACEFILE_WRITE_THROUGH | REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS;
    if (replaced == nullptr || replacement == nullptr || backup != nullptr ||
        (flags & ~kKnownFlags) != 0 || exclude != nullptr || reserved != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string to = native_name(replaced);
    const std::string from = native_name(replacement);
    struct stat kept = {};
    struct stat moved = {};
    if (::stat(to.c_str(), &kept) != 0) {
        SetLastError(error_for(errno, to));
        return FALSE;
    }
    if (::lstat(from.c_str(), &moved) != 0) {
        SetLastError(error_for(errno, from));
        return FALSE;
    }
    if (S_ISDIR(kept.st_mode) || S_ISDIR(moved.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!take_over_attributes(from, kept) || ::rename(from.c_str(), to.c_str()) != 0) {
        SetLastError(error_for(errno, to));
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI DeleteFileW(LPCWSTR name) {
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string path = native_name(name);
    struct stat info = {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(path.c_str()) != 0) {
        SetLastError(error_for(errno, path));
        return FALSE;
    }
    return TRUE;
}
