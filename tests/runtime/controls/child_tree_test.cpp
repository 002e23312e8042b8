// The children's order-statistic tree: balance under ordered inserts, select and rank, and
// removal without rebalancing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "runtime/controls/child_tree.h"

namespace {

using zor::ChildTree;
using zor::ChildTreeNode;
using zor::subtreeSize;
using zor::zorControlBase;

// Keys are only compared, never followed, so addresses inside one buffer serve as controls.
struct KeySpace {
    // The buffer holds 1024 slots 16 bytes apart, and the tests use key(0) through key(1000), so
    // every key is a distinct address inside it.
    alignas(16) char bytes[16 * 1024];
    // Addresses grow with i, so key(i) < key(j) exactly when i < j. The sorted key list is
    // therefore just key(0), key(1), and so on up to key(n-1).
    zorControlBase* key(int i) { return reinterpret_cast<zorControlBase*>(bytes + 16 * i); }
};

// Gives the tests insert, remove-by-rank and a count over one tree; every insert here passes
// nullptr as the first argument of insertKey.
struct Tree {
    ChildTree tree;
    void insert(zorControlBase* key) { ChildTree::insertKey(nullptr, tree.rootNode, key); }
    // removeAt returns the node it unlinked, which can differ from the node whose key disappeared
    // (see the two-child test), so that node is what gets freed.
    void remove(int32_t index) { delete ChildTree::removeAt(tree.rootNode, index); }
    // The random-removal test expects this to be 0 once the last key is gone and the root is null.
    int32_t size() const { return subtreeSize(tree.rootNode); }
};

// Checks sizes, parent links and key order below node; returns the subtree height.
int checkLinks(const ChildTreeNode* node, const ChildTreeNode* parent) {
    // An empty subtree has height 0, so a lone leaf reports height 1.
    if (!node) return 0;
    EXPECT_EQ(node->parent, parent);
    // Every node counts itself plus both subtrees. For example, a leaf must hold 0 + 0 + 1 = 1.
    EXPECT_EQ(node->size, subtreeSize(node->left) + subtreeSize(node->right) + 1);
    if (node->left) {
        // Keys are compared as raw pointers, so an in-order walk must visit them in ascending
        // address order.
        EXPECT_LT(node->left->control, node->control);
    }
    if (node->right) {
        EXPECT_GT(node->right->control, node->control);
    }
    // Both sides are always walked, even after an expectation has failed, so one run reports every
    // broken link.
    return 1 + std::max(checkLinks(node->left, node), checkLinks(node->right, node));
}

// The size-balanced bounds: each subtree is at least as large as either child of its sibling.
void checkBalance(const ChildTreeNode* node) {
    if (!node) return;
    int32_t left = subtreeSize(node->left);
    int32_t right = subtreeSize(node->right);
    if (node->left) {
        // Example: if the left child has subtrees of sizes 3 and 2, the right subtree must hold at
        // least 3 nodes.
        EXPECT_GE(right, subtreeSize(node->left->left));
        EXPECT_GE(right, subtreeSize(node->left->right));
    }
    if (node->right) {
        EXPECT_GE(left, subtreeSize(node->right->left));
        EXPECT_GE(left, subtreeSize(node->right->right));
    }
    checkBalance(node->left);
    checkBalance(node->right);
}

// Checks that selectAt and indexOf are inverses over every rank 0..size-1 and that the ranks
// follow the expected sorted order.
void checkSelectAndRank(const Tree& t, const std::vector<zorControlBase*>& sortedKeys) {
    ASSERT_EQ(t.size(), static_cast<int32_t>(sortedKeys.size()));
    for (int32_t i = 0; i < t.size(); ++i) {
        ChildTreeNode* node = ChildTree::selectAt(t.tree.rootNode, i);
        ASSERT_NE(node, nullptr) << i;
        EXPECT_EQ(node->control, sortedKeys[i]) << i;
        EXPECT_EQ(ChildTree::indexOf(t.tree.rootNode, sortedKeys[i]), i);
    }
    // Both ends just outside the valid range, -1 and size, must select nothing.
    EXPECT_EQ(ChildTree::selectAt(t.tree.rootNode, -1), nullptr);
    EXPECT_EQ(ChildTree::selectAt(t.tree.rootNode, t.size()), nullptr);
}

// name becomes the suffix of the instantiated test's name. indices returns a permutation of
// 0..count-1 that gives the insertion order.
struct InsertOrder {
    const char* name;
    std::vector<int> (*indices)(int count);
};

std::vector<int> ascending(int count) {
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    return order;
}

std::vector<int> descending(int count) {
    std::vector<int> order = ascending(count);
    std::reverse(order.begin(), order.end());
    return order;
}

std::vector<int> shuffled(int count) {
    std::vector<int> order = ascending(count);
    // The fixed seed 7 gives the same shuffle on every run, so a failing order can be reproduced.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    return order;
}

class ChildTreeInserts : public ::testing::TestWithParam<InsertOrder> {};

TEST_P(ChildTreeInserts, ThousandKeysStaySizeBalancedWithSelectAndIndexOfInverse) {
    // Static storage keeps the 16 KiB buffer out of the test's stack frame; only its addresses
    // matter.
    static KeySpace space;
    Tree t;
    for (int i : GetParam().indices(1000)) t.insert(space.key(i));

    int height = checkLinks(t.tree.rootNode, nullptr);
    checkBalance(t.tree.rootNode);
    // ceil(log2(1001)) is 10, so the tree may be at most 20 levels deep after 1000 inserts.
    EXPECT_LE(height, 2 * static_cast<int>(std::ceil(std::log2(1001.0))));
    std::vector<zorControlBase*> sorted;
    for (int i = 0; i < 1000; ++i) sorted.push_back(space.key(i));
    checkSelectAndRank(t, sorted);
    // key(1000) lies inside the buffer but was never inserted. nullptr compares below every key.
    // Both must report -1.
    EXPECT_EQ(ChildTree::indexOf(t.tree.rootNode, space.key(1000)), -1);
    EXPECT_EQ(ChildTree::indexOf(t.tree.rootNode, nullptr), -1);
}

// The lambda turns each InsertOrder's name into the test's parameter suffix, e.g. ".../ascending".
INSTANTIATE_TEST_SUITE_P(Orders, ChildTreeInserts,
                         ::testing::Values(InsertOrder{"ascending", ascending},
                                           InsertOrder{"descending", descending},
                                           InsertOrder{"shuffled", shuffled}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChildTree, EmptyTreeSelectsNothingAndKnowsNoKey) {
    KeySpace space;
    EXPECT_EQ(ChildTree::selectAt(nullptr, 0), nullptr);
    EXPECT_EQ(ChildTree::indexOf(nullptr, space.key(0)), -1);
}

TEST(ChildTree, RemovingATwoChildTopCopiesThePredecessorKeyAndReturnsItsNode) {
    static KeySpace space;
    Tree t;
    // Ascending inserts make key(i) sit at rank i, which the expected list at the end relies on.
    for (int i = 0; i < 1000; ++i) t.insert(space.key(i));
    ChildTreeNode* top = t.tree.rootNode;
    ASSERT_NE(top->left, nullptr);
    ASSERT_NE(top->right, nullptr);
    // The top node's rank equals its left subtree's size. Rank index-1 is then its in-order
    // predecessor, the largest key on the left.
    int32_t index = subtreeSize(top->left);
    zorControlBase* predecessorKey = ChildTree::selectAt(t.tree.rootNode, index - 1)->control;
    ChildTreeNode* predecessorNode = ChildTree::selectAt(t.tree.rootNode, index - 1);

    // The test expects the top node to stay in place and take over the predecessor's key, while
    // the predecessor's own node is unlinked and returned.
    ChildTreeNode* freed = ChildTree::removeAt(t.tree.rootNode, index);

    EXPECT_EQ(freed, predecessorNode);
    EXPECT_EQ(freed->control, predecessorKey);
    EXPECT_EQ(t.tree.rootNode, top);
    EXPECT_EQ(top->control, predecessorKey);
    // 999 shows that the size was decremented on the way down to the unlinked node.
    EXPECT_EQ(top->size, 999);
    // The node is freed only after its control field was checked above.
    delete freed;
    checkLinks(t.tree.rootNode, nullptr);
    std::vector<zorControlBase*> sorted;
    for (int i = 0; i < 1000; ++i) {
        // The rank `index` held key(index) before removal, so that is the key that must be absent.
        if (i != index) sorted.push_back(space.key(i));
    }
    checkSelectAndRank(t, sorted);
}

TEST(ChildTree, RemovingANodeWithOneChildLiftsThatChild) {
    KeySpace space;
    Tree t;
    // key(1) goes in first and becomes the top; key(0) becomes its left child, as the assertions
    // below confirm.
    t.insert(space.key(1));
    t.insert(space.key(0));
    ChildTreeNode* top = t.tree.rootNode;
    ChildTreeNode* lower = top->left;
    ASSERT_EQ(top->control, space.key(1));
    ASSERT_NE(lower, nullptr);

    // Rank 1 is key(1), the top node with only a left child. The node itself is returned, and the
    // child is lifted with its parent cleared.
    ChildTreeNode* freed = ChildTree::removeAt(t.tree.rootNode, 1);

    EXPECT_EQ(freed, top);
    EXPECT_EQ(t.tree.rootNode, lower);
    EXPECT_EQ(lower->parent, nullptr);
    delete freed;
}

TEST(ChildTree, RemovingEveryKeyInRandomOrderKeepsRankAndOrder) {
    static KeySpace space;
    Tree t;
    std::vector<zorControlBase*> model;
    for (int i = 0; i < 300; ++i) {
        t.insert(space.key(i));
        model.push_back(space.key(i));
    }
    std::mt19937 random(11);
    while (!model.empty()) {
        // The index is drawn from the current count. The model vector erases the same rank, so the
        // two stay in step.
        int32_t index = static_cast<int32_t>(random() % model.size());
        t.remove(index);
        model.erase(model.begin() + index);
        checkLinks(t.tree.rootNode, nullptr);
        checkSelectAndRank(t, model);
        // Stops at the first failing step so that a broken tree does not produce hundreds of
        // follow-on failures.
        if (::testing::Test::HasFailure()) return;
    }
    // Removing every key must leave no root at all.
    EXPECT_EQ(t.tree.rootNode, nullptr);
}

TEST(ChildTree, RemovingAnIndexOutsideTheTreeReturnsNull) {
    KeySpace space;
    Tree t;
    t.insert(space.key(0));
    // An index equal to the size is out of range; nothing is removed and the count stays 1.
    EXPECT_EQ(ChildTree::removeAt(t.tree.rootNode, 1), nullptr);
    EXPECT_EQ(t.size(), 1);
}

}  // namespace
