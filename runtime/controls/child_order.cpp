// The z-order of siblings: the comparison, the sort, and the sequence of zOrder values.
#include <algorithm>

#include "runtime/controls/control_base.h"

namespace zor {

bool zOrderLess(const zorControlBase* a, const zorControlBase* b) {
    if (a->zLayer != b->zLayer) return a->zLayer < b->zLayer;
    if (a->zOrder != b->zOrder) return a->zOrder < b->zOrder;
    return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
}

void zorControlBase::sortChildren() {
    if (!childArray) return;
    std::sort(childArray->items, childArray->items + childArray->count, zOrderLess);
}

int32_t zorControlBase::takeZOrder() {
    // Renumbering keeps the values far from overflow however often children are raised.
    if (nextZOrder > 0x800000) renumberChildren();
    return nextZOrder++;
}

void zorControlBase::renumberChildren() {
    if (!childTree) return;
    for (uint32_t slot = 0; slot < childArray->count; ++slot) {
        childArray->items[slot]->zOrder = static_cast<int32_t>(slot + 1);
    }
    nextZOrder = static_cast<int32_t>(childArray->count + 1);
}

}  // namespace zor
