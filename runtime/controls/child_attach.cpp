// Attaching and detaching children: the only operations that change parenthood.
#include "runtime/controls/control_base.h"

namespace zor {

bool zorControlBase::isSelfOrAncestor(const zorControlBase* control) const {
    for (const zorControlBase* walk = this; walk; walk = walk->parent) {
        if (walk == control) return true;
    }
    return false;
}

int32_t zorControlBase::attachChild(zorControlBase* child) {
    // The passes walk the tree recursively and cannot handle a cycle.
    if (!child || isSelfOrAncestor(child)) return ATTACH_REFUSED;
    if (!childTree) {
        childTree = new ChildTree;
        childArray = new ChildArray;
    }
    // Also for this control itself: re-attaching moves the child to the top of its layer.
    if (child->parent) child->parent->detachChild(child);
    if (ChildTree::indexOf(childTree->rootNode, child) == -1) {
        ChildTree::insertKey(nullptr, childTree->rootNode, child);
    }
    childArray->append(child);
    child->parent = this;
    child->zOrder = takeZOrder();
    sortChildren();
    handleChildAttached(child);
    return 0;
}

int32_t zorControlBase::detachChild(zorControlBase* child) {
    if (!childTree) return 0;
    int32_t index = ChildTree::indexOf(childTree->rootNode, child);
    if (index == -1) return 0;
    handleChildDetached(child);
    // The handler may have changed the children: look the child up again, and leave it alone
    // if the handler has already taken it out.
    index = ChildTree::indexOf(childTree->rootNode, child);
    if (index == -1) return 1;
    delete ChildTree::removeAt(childTree->rootNode, index);
    child->parent = nullptr;
    if (childArray->remove(child)) sortChildren();
    return 1;
}

}  // namespace zor
