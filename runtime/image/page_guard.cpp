// The one lock between the UI thread's paint and the user thread's page changes.
#include "runtime/image/page_guard.h"

#include "host/win32.h"

namespace {

// Re-entrant, so a page operation may run inside another (the repeat initgraph selects pages).
// Never deleted: the UI thread may paint until the process ends.
struct PageSection {
    CRITICAL_SECTION section;
    PageSection() { InitializeCriticalSection(&section); }
};

CRITICAL_SECTION* pagesection() {
    static PageSection* const lock = new PageSection;
    return &lock->section;
}

}  // namespace

PageGuard::PageGuard() {
    EnterCriticalSection(pagesection());
}

PageGuard::~PageGuard() {
    LeaveCriticalSection(pagesection());
}
