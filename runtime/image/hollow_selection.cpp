// Hollow pens and brushes for the length of a call.
#include "runtime/image/hollow_selection.h"

namespace {

HGDIOBJ createhollow(HollowSelection::Kind kind) {
    if (kind == HollowSelection::pen) {
        const LOGPEN description = {PS_NULL, {1, 0}, 0};
        return CreatePenIndirect(&description);
    }
    const LOGBRUSH description = {BS_NULL, 0, 0};
    return CreateBrushIndirect(&description);
}

}  // namespace

// previous_ is set only when the hollow object was created, so the destructor restores nothing
// otherwise.
HollowSelection::HollowSelection(HDC dc, Kind kind) : dc_(dc), hollow_(createhollow(kind)) {
    if (hollow_ != nullptr) previous_ = SelectObject(dc_, hollow_);
}

HollowSelection::~HollowSelection() {
    // The previous object is selected back first, so the hollow one is no longer in the context
    // when it is deleted.
    if (previous_ != nullptr) SelectObject(dc_, previous_);
    if (hollow_ != nullptr) DeleteObject(hollow_);
}
