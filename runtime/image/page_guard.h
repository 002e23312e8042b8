// Keeps the UI thread's paint out of the pages, the paint buffer and the window view while the
// user thread creates, replaces or re-selects them, and orders the paint's copy and blit against
// the user thread's presentation. Drawing into a page's pixels does not take it: a refresh may
// show a frame in the middle of being drawn, but never a freed surface nor an older frame last.
#pragma once

class PageGuard {
  public:
    PageGuard();
    ~PageGuard();
    PageGuard(const PageGuard&) = delete;
    PageGuard& operator=(const PageGuard&) = delete;
};
