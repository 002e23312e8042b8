// A pen or brush that draws nothing, selected into an image's device context for one call:
// how an outline leaves the inside alone and a fill goes without its outline.
#pragma once

#include "host/win32.h"

class HollowSelection {
  public:
    enum Kind { pen, brush };
    HollowSelection(HDC dc, Kind kind);
    ~HollowSelection();
    HollowSelection(const HollowSelection&) = delete;
    HollowSelection& operator=(const HollowSelection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ hollow_;
    HGDIOBJ previous_ = nullptr;
};
