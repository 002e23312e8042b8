// Attaching and detaching children, their z-order, and the containers that hold them.
#include <algorithm>
#include <memory>
#include <vector>

#include "tests/runtime/controls/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::Probe;
using controltest::Recorder;
using controltest::stacking;
using zor::ChildTree;
using zor::zorControlBase;

// The containers agree: same controls in tree and array, each with the owner as parent, and
// the array ascending in z-order.
void expectConsistent(const zorControlBase& owner) {
    // ASSERT failures end only this helper; the checks that follow need the containers to exist
    // and agree in size.
    ASSERT_NE(owner.childTree, nullptr);
    const zor::ChildArray& array = *owner.childArray;
    ASSERT_EQ(zor::subtreeSize(owner.childTree->rootNode), static_cast<int32_t>(array.count));
    for (uint32_t slot = 0; slot < array.count; ++slot) {
        EXPECT_GE(ChildTree::indexOf(owner.childTree->rootNode, array.items[slot]), 0);
        EXPECT_EQ(array.items[slot]->parent, &owner);
        if (slot > 0) {
            // Neighbours must be strictly ascending under zOrderLess, so ties are broken and no
            // two children compare equal.
            EXPECT_TRUE(zor::zOrderLess(array.items[slot - 1], array.items[slot]));
        }
    }
    EXPECT_GT(owner.nextZOrder, 0);
    for (uint32_t slot = 0; slot < array.count; ++slot) {
        // Every child's zOrder stays below the owner's next one to hand out.
        EXPECT_LT(array.items[slot]->zOrder, owner.nextZOrder);
    }
}

// Records whether each notification saw the child in the owner's containers.
class PlacementProbe : public Probe {
  public:
    using Probe::Probe;
    // Records, at the moment of the call, whether the child already has this as parent and sits in
    // both containers.
    void handleChildAttached(zorControlBase* child) override {
        attachedInPlace = child->parent == this && isInContainers(child);
    }
    void handleChildDetached(zorControlBase* child) override {
        detachedStillInPlace = child->parent == this && isInContainers(child);
    }
    bool isInContainers(const zorControlBase* child) const {
        const zor::ChildArray& array = *childArray;
        return ChildTree::indexOf(childTree->rootNode, child) >= 0 &&
               std::find(array.items, array.items + array.count, child) !=
                   array.items + array.count;
    }
    bool attachedInPlace = false;
    bool detachedStillInPlace = false;
};

using ChildContainer = ControlTest;

// attachChild returns 0 on success and detachChild returns 1 when it removed the child; the attach
// notification sees the child already placed, the detach notification sees it still placed.
TEST_F(ChildContainer, NotificationsSeeTheChildInPlace) {
    PlacementProbe owner(recorder, "owner");
    Probe child(recorder, "child");
    EXPECT_EQ(owner.attachChild(&child), 0);
    EXPECT_TRUE(owner.attachedInPlace);
    EXPECT_EQ(owner.detachChild(&child), 1);
    EXPECT_TRUE(owner.detachedStillInPlace);
    EXPECT_EQ(child.parent, nullptr);
}

// Probes made without a parent sit under root, so attaching A to B first detaches it from root,
// then notifies B, in that order.
TEST_F(ChildContainer, AttachTakesTheChildFromItsOldParentFirst) {
    Probe a(recorder, "A");
    Probe b(recorder, "B");
    log().clear();
    EXPECT_EQ(b.attachChild(&a), 0);
    EXPECT_EQ(log(), (std::vector<std::string>{"root.detached A", "B.attached A"}));
    EXPECT_EQ(a.parent, &b);
    EXPECT_EQ(stacking(recorder, *root), std::vector<std::string>{"B"});
    expectConsistent(*root);
    expectConsistent(b);
}

// Attaching to the same parent still goes through detach and attach, and the new zOrder lifts A
// above C.
TEST_F(ChildContainer, ReattachingToTheSameParentMovesTheChildToTheTop) {
    Probe a(recorder, "A");
    Probe b(recorder, "B");
    Probe c(recorder, "C");
    ASSERT_EQ(stacking(recorder, *root), (std::vector<std::string>{"A", "B", "C"}));
    log().clear();
    EXPECT_EQ(root->attachChild(&a), 0);
    EXPECT_EQ(log(), (std::vector<std::string>{"root.detached A", "root.attached A"}));
    EXPECT_EQ(stacking(recorder, *root), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_GT(a.zOrder, c.zOrder);
    expectConsistent(*root);
}

// A grandchild, an owner with no containers and a null child all return 0, with no notification
// and no change of parent.
TEST_F(ChildContainer, DetachingANonChildReturnsZeroAndCallsNothing) {
    Probe a(recorder, "A");
    Probe a1(recorder, "A1", &a);
    Probe b(recorder, "B");
    log().clear();
    EXPECT_EQ(root->detachChild(&a1), 0);  // a grandchild
    EXPECT_EQ(b.detachChild(&a), 0);       // b has no containers
    EXPECT_EQ(a.detachChild(nullptr), 0);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(a1.parent, &a);
    EXPECT_EQ(a.parent, root.get());
}

// Takes the child out itself from inside the notification, once.
class EagerDetacher : public Probe {
  public:
    using Probe::Probe;
    // The inside flag stops a second nested detach; the nested call does the removal and returns
    // 1.
    void handleChildDetached(zorControlBase* child) override {
        if (inside) return;
        inside = true;
        innerResult = detachChild(child);
    }
    bool inside = false;
    int32_t innerResult = -1;
};

TEST_F(ChildContainer, ANotificationThatDetachesTheChildItselfLeavesConsistentContainers) {
    EagerDetacher owner(recorder, "owner");
    Probe a(recorder, "A", &owner);
    Probe b(recorder, "B", &owner);
    // The outer call still returns 1, and only B remains in consistent containers.
    EXPECT_EQ(owner.detachChild(&a), 1);
    EXPECT_EQ(owner.innerResult, 1);
    EXPECT_EQ(a.parent, nullptr);
    EXPECT_EQ(stacking(recorder, owner), std::vector<std::string>{"B"});
    expectConsistent(owner);
}

// Removing the last child keeps both containers: the tree root is null, the count 0 and the
// capacity still 8.
TEST_F(ChildContainer, DetachingTheLastChildKeepsEmptyContainers) {
    Probe a(recorder, "A");
    Probe a1(recorder, "A1", &a);
    EXPECT_EQ(a.detachChild(&a1), 1);
    ASSERT_NE(a.childTree, nullptr);
    ASSERT_NE(a.childArray, nullptr);
    EXPECT_EQ(a.childTree->rootNode, nullptr);
    EXPECT_EQ(a.childArray->count, 0u);
    EXPECT_EQ(a.childArray->capacity, 8u);
    EXPECT_EQ(a1.parent, nullptr);
}

// Self, a parent under its child, a grandparent under its grandchild, root under A11 and a null
// child are all refused with a nonzero result, no notification and no change; A11 still has no
// tree.
TEST_F(ChildContainer, AttachmentsThatWouldMakeACycleAreRefusedWithoutChange) {
    Probe a(recorder, "A");
    Probe a1(recorder, "A1", &a);
    Probe a11(recorder, "A11", &a1);
    log().clear();
    struct Case {
        zorControlBase* owner;
        zorControlBase* child;
    };
    for (Case c :
         {Case{&a, &a}, Case{&a1, &a}, Case{&a11, &a}, Case{&a11, root.get()}, Case{&a, nullptr}}) {
        EXPECT_NE(c.owner->attachChild(c.child), 0);
    }
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(a.parent, root.get());
    EXPECT_EQ(a1.parent, &a);
    EXPECT_EQ(a11.parent, &a1);
    EXPECT_EQ(a11.childTree, nullptr);
    EXPECT_EQ(stacking(recorder, a), std::vector<std::string>{"A1"});
}

// The same 8, 16, 32 growth happens when children attach by construction with an owner.
TEST_F(ChildContainer, TheSlotArrayGrowsOnTheNinthAndSeventeenthChild) {
    Probe owner(recorder, "owner");
    std::vector<std::unique_ptr<Probe>> children;
    std::vector<std::pair<size_t, uint32_t>> capacityAfter = {
        {1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}};
    for (auto [count, capacity] : capacityAfter) {
        while (children.size() < count) {
            children.push_back(
                std::make_unique<Probe>(recorder, "c" + std::to_string(children.size()), &owner));
        }
        EXPECT_EQ(owner.childArray->capacity, capacity) << count << " children";
        EXPECT_EQ(owner.childArray->count, count);
    }
    expectConsistent(owner);
}

// After low's layer is set to -1 and the children are re-sorted, low keeps its zOrder between B
// and C but sorts first, because the layer is compared before the order.
TEST_F(ChildContainer, NewChildrenGetRisingZOrderAndTheLowerLayerStaysBelow) {
    Probe a(recorder, "A");
    Probe b(recorder, "B");
    Probe low(recorder, "low");
    low.zLayer = -1;
    root->sortChildren();
    Probe c(recorder, "C");
    EXPECT_LT(a.zOrder, b.zOrder);
    EXPECT_LT(b.zOrder, low.zOrder);
    EXPECT_LT(low.zOrder, c.zOrder);
    EXPECT_EQ(stacking(recorder, *root), (std::vector<std::string>{"low", "A", "B", "C"}));
    expectConsistent(*root);
}

// std::less gives a total order over the two addresses; the cases show layer first, then zOrder,
// then address when both are equal, negative values included.
TEST_F(ChildContainer, ZOrderComparesLayerThenOrderThenAddress) {
    Probe first(recorder, "first");
    Probe second(recorder, "second");
    zorControlBase* lowAddress = std::min<zorControlBase*>(&first, &second, std::less<>());
    zorControlBase* highAddress = lowAddress == &first ? &second : &first;
    struct Case {
        int32_t layerLow, orderLow, layerHigh, orderHigh;
        bool lowBeforeHigh, highBeforeLow;
    };
    const Case cases[] = {
        {-1, 100, 0, 1, true, false},  // the layer decides before the order
        {0, 1, -1, 100, false, true},  {2, 1, 2, 2, true, false},  // same layer: the order decides
        {2, 7, 2, 3, false, true},     {0, 5, 0, 5, true, false},  // all equal: the address decides
        {-3, -2, -3, -2, true, false},
    };
    for (const Case& c : cases) {
        lowAddress->zLayer = c.layerLow;
        lowAddress->zOrder = c.orderLow;
        highAddress->zLayer = c.layerHigh;
        highAddress->zOrder = c.orderHigh;
        EXPECT_EQ(zor::zOrderLess(lowAddress, highAddress), c.lowBeforeHigh)
            << c.layerLow << "/" << c.orderLow << " vs " << c.layerHigh << "/" << c.orderHigh;
        EXPECT_EQ(zor::zOrderLess(highAddress, lowAddress), c.highBeforeLow)
            << c.layerHigh << "/" << c.orderHigh << " vs " << c.layerLow << "/" << c.orderLow;
    }
}

// B's layer 1 puts it last, giving array order A, C, B; with nextZOrder at 0x800000 the first call
// returns that value unchanged, and the next one renumbers the children 1, 2, 3 in array order and
// returns 4, leaving 5.
TEST_F(ChildContainer, TakeZOrderHandsOutTheLimitThenRenumbers) {
    Probe owner(recorder, "owner");
    Probe a(recorder, "A", &owner);
    Probe b(recorder, "B", &owner);
    Probe c(recorder, "C", &owner);
    b.zLayer = 1;  // array order A, C, B
    owner.sortChildren();
    owner.nextZOrder = 0x800000;

    EXPECT_EQ(owner.takeZOrder(), 0x800000);
    EXPECT_EQ(a.zOrder, 1);  // not yet renumbered
    EXPECT_EQ(owner.takeZOrder(), 4);

    EXPECT_EQ(a.zOrder, 1);
    EXPECT_EQ(c.zOrder, 2);
    EXPECT_EQ(b.zOrder, 3);
    EXPECT_EQ(owner.nextZOrder, 5);
    EXPECT_EQ(stacking(recorder, owner), (std::vector<std::string>{"A", "C", "B"}));
}

// An owner with no children keeps nextZOrder at 42, and neither call allocates a child array.
TEST_F(ChildContainer, RenumberingWithoutChildrenChangesNothing) {
    Probe a(recorder, "A");
    a.nextZOrder = 42;
    a.renumberChildren();
    a.sortChildren();
    EXPECT_EQ(a.nextZOrder, 42);
    EXPECT_EQ(a.childArray, nullptr);
}

}  // namespace
