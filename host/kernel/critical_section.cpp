// Critical sections: a recursive pthread mutex behind CRITICAL_SECTION::impl. A section that was
// never initialised or is already deleted has no mutex, and entering it does nothing.
#include <pthread.h>

#include <new>

#include "host/kernel/kernel_api.h"

namespace {

pthread_mutex_t* mutex_of(LPCRITICAL_SECTION section) {
    return section != nullptr ? static_cast<pthread_mutex_t*>(section->impl) : nullptr;
}

}  // namespace

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION section) {
    if (section == nullptr) return;
    auto* mutex = new (std::nothrow) pthread_mutex_t;
    if (mutex != nullptr) {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }
    section->impl = mutex;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION section) {
    if (pthread_mutex_t* mutex = mutex_of(section)) pthread_mutex_lock(mutex);
}

// A recursive mutex refuses to be unlocked by a thread that does not own it.
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION section) {
    if (pthread_mutex_t* mutex = mutex_of(section)) pthread_mutex_unlock(mutex);
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION section) {
    pthread_mutex_t* mutex = mutex_of(section);
    if (mutex == nullptr) return;
    pthread_mutex_destroy(mutex);
    delete mutex;
    section->impl = nullptr;
}
