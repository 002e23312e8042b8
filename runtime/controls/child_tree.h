// The order-statistic tree that holds a control's children keyed by address: a size-balanced
// search tree answering membership, rank and select in logarithmic time.
#pragma once

#include <cstdint>

namespace zor {

class zorControlBase;

struct ChildTreeNode {
    ChildTreeNode* left;
    ChildTreeNode* right;
    ChildTreeNode* parent;
    int32_t size;  // nodes in the subtree rooted here, this one included
    zorControlBase* control;
};

// Every operation works on nodes; a "link" is the pointer slot that holds a subtree (rootNode,
// or a node's left or right), so an operation can replace the subtree it was handed.
struct ChildTree {
    ChildTreeNode* rootNode = nullptr;

    ChildTree() = default;
    ChildTree(const ChildTree&) = delete;
    ChildTree& operator=(const ChildTree&) = delete;
    ~ChildTree();

    // The node of in-order index k within the subtree, or null.
    static ChildTreeNode* selectAt(ChildTreeNode* node, int32_t k);
    // The in-order index of key within the subtree, or -1.
    static int32_t indexOf(const ChildTreeNode* node, const zorControlBase* key);
    // Inserts key below link (whose owner is parentNode) and returns the new node.
    static ChildTreeNode* insertKey(ChildTreeNode* parentNode, ChildTreeNode*& link,
                                    zorControlBase* key);
    // Unlinks the node of index k below link without rebalancing and returns the node the
    // caller must free, or null. A node with two children takes its predecessor's key, and the
    // predecessor's node is the one returned.
    static ChildTreeNode* removeAt(ChildTreeNode*& link, int32_t k);
    // Rotate at x; the caller stores the result into the link that held x.
    static ChildTreeNode* rotateLeft(ChildTreeNode* x);
    static ChildTreeNode* rotateRight(ChildTreeNode* x);
    // Restores the size balance at t after its left (rightSide false) or right side grew, and
    // returns the subtree's new top node.
    static ChildTreeNode* maintain(ChildTreeNode* t, bool rightSide);
};

// The size of a subtree; 0 for an empty one.
inline int32_t subtreeSize(const ChildTreeNode* node) {
    return node ? node->size : 0;
}

}  // namespace zor
