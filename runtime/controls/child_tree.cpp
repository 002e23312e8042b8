// The size-balanced order-statistic tree of a control's children.
#include "runtime/controls/child_tree.h"

#include <vector>

namespace zor {

namespace {

// Keys are ordered as unsigned addresses.
uintptr_t addressOf(const zorControlBase* control) {
    return reinterpret_cast<uintptr_t>(control);
}

}  // namespace

ChildTree::~ChildTree() {
    // Removal does not rebalance, so the depth is not bounded: free without recursion.
    std::vector<ChildTreeNode*> pending;
    if (rootNode) pending.push_back(rootNode);
    while (!pending.empty()) {
        ChildTreeNode* node = pending.back();
        pending.pop_back();
        if (node->left) pending.push_back(node->left);
        if (node->right) pending.push_back(node->right);
        delete node;
    }
}

ChildTreeNode* ChildTree::selectAt(ChildTreeNode* node, int32_t k) {
    while (node) {
        // A k at or past this subtree's size is out of range. When going right, k loses the left
        // subtree and the node itself: with left size 2 and k 4, the search goes on at the right
        // child with k 1.
        if (node->size <= k) return nullptr;
        int32_t leftSize = subtreeSize(node->left);
        if (leftSize == k) return node;
        if (leftSize > k) {
            node = node->left;
        } else {
            k -= leftSize + 1;
            node = node->right;
        }
    }
    return nullptr;
}

int32_t ChildTree::indexOf(const ChildTreeNode* node, const zorControlBase* key) {
    while (node) {
        // Equality is tested before the address comparison because insertKey sends equal addresses
        // right. The right branch recurses so that a miss there gives -1 rather than an offset
        // index.
        if (key == node->control) return subtreeSize(node->left);
        if (addressOf(key) > addressOf(node->control)) {
            int32_t rightIndex = indexOf(node->right, key);
            return rightIndex < 0 ? -1 : subtreeSize(node->left) + rightIndex + 1;
        }
        node = node->left;
    }
    return -1;
}

ChildTreeNode* ChildTree::insertKey(ChildTreeNode* parentNode, ChildTreeNode*& link,
                                    zorControlBase* key) {
    if (!link) {
        // A new leaf records parentNode as its parent and starts with size 1.
        link = new ChildTreeNode{nullptr, nullptr, parentNode, 1, key};
        return link;
    }
    ChildTreeNode* node = link;
    // Equal addresses go right, matching the search in indexOf.
    bool goesRight = addressOf(key) >= addressOf(node->control);
    ChildTreeNode* inserted = insertKey(node, goesRight ? node->right : node->left, key);
    // The size grows after the recursive insert and before maintain, because the rotations copy
    // this size into the new top node.
    node->size += 1;
    link = maintain(node, goesRight);
    return inserted;
}

ChildTreeNode* ChildTree::removeAt(ChildTreeNode*& link, int32_t k) {
    ChildTreeNode** slot = &link;
    int32_t leftSize = 0;
    for (;;) {
        ChildTreeNode* node = *slot;
        // Only the first pass can return here: a k below a node's size stays below the size of the
        // subtree chosen next. Sizes along the path drop on the way down because exactly one node
        // beneath will be unlinked.
        if (!node || node->size <= k) return nullptr;
        leftSize = subtreeSize(node->left);
        node->size -= 1;
        if (leftSize == k) break;
        if (leftSize > k) {
            slot = &node->left;
        } else {
            k -= leftSize + 1;
            slot = &node->right;
        }
    }
    ChildTreeNode* node = *slot;
    if (node->left && node->right) {
        // With two children, the in-order predecessor is the last node of the left subtree, at
        // index leftSize - 1. It has no right child, so removing it takes the simple splice path;
        // its key moves up here.
        ChildTreeNode* predecessor = removeAt(node->left, leftSize - 1);
        node->control = predecessor->control;
        return predecessor;
    }
    // With at most one child, the node is spliced out by pointing its slot at that child.
    ChildTreeNode* onlyChild = node->left ? node->left : node->right;
    *slot = onlyChild;
    if (onlyChild) onlyChild->parent = node->parent;
    return node;
}

ChildTreeNode* ChildTree::rotateLeft(ChildTreeNode* x) {
    ChildTreeNode* y = x->right;
    x->right = y->left;
    if (x->right) x->right->parent = x;
    y->left = x;
    y->parent = x->parent;
    // y takes over x's whole subtree and so inherits its size. x's size is then rebuilt from its
    // new children.
    y->size = x->size;
    x->parent = y;
    x->size = subtreeSize(x->left) + subtreeSize(x->right) + 1;
    return y;
}

ChildTreeNode* ChildTree::rotateRight(ChildTreeNode* x) {
    ChildTreeNode* y = x->left;
    x->left = y->right;
    if (x->left) x->left->parent = x;
    y->right = x;
    y->parent = x->parent;
    y->size = x->size;
    x->parent = y;
    x->size = subtreeSize(x->left) + subtreeSize(x->right) + 1;
    return y;
}

ChildTreeNode* ChildTree::maintain(ChildTreeNode* t, bool rightSide) {
    if (!t) return nullptr;
    if (!rightSide) {
        if (!t->left) return t;
        // Balance requires each child subtree to be at least as large as either grandchild on the
        // other side. A heavy left-left grandchild needs one right rotation; a heavy left-right
        // grandchild needs a rotation at the left child first.
        if (subtreeSize(t->left->left) > subtreeSize(t->right)) {
            t = rotateRight(t);
        } else if (subtreeSize(t->left->right) > subtreeSize(t->right)) {
            t->left = rotateLeft(t->left);
            t = rotateRight(t);
        } else {
            return t;
        }
    } else {
        if (!t->right) return t;
        if (subtreeSize(t->right->right) > subtreeSize(t->left)) {
            t = rotateLeft(t);
        } else if (subtreeSize(t->right->left) > subtreeSize(t->left)) {
            t->right = rotateRight(t->right);
            t = rotateLeft(t);
        } else {
            return t;
        }
    }
    // A rotation can unbalance the moved children and the new top, so both children are rechecked
    // and then the top on each side.
    t->left = maintain(t->left, false);
    t->right = maintain(t->right, true);
    t = maintain(t, false);
    t = maintain(t, true);
    return t;
}

}  // namespace zor
