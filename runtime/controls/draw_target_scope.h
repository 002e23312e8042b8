// Redirects drawing through null image arguments to a control's surface for the length of one
// handler call, and restores the previous explicit target on every way out, exceptions too.
#pragma once

#include "runtime/graphics.h"

namespace zor {

class DrawTargetScope {
  public:
    explicit DrawTargetScope(IMAGE* target) : saved(getdrawtarget()) { setdrawtarget(target); }
    DrawTargetScope(const DrawTargetScope&) = delete;
    DrawTargetScope& operator=(const DrawTargetScope&) = delete;
    ~DrawTargetScope() { setdrawtarget(saved); }

  private:
    IMAGE* saved;
};

}  // namespace zor
