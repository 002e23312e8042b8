// zor::zorControlBase, the base class of on-screen controls: a rectangle with its own canvas
// and mask, placed in a tree of controls that draws itself and receives queued input.
#pragma once

#include <cstdint>

#include "runtime/graphics.h"
#include "runtime/controls/child_array.h"
#include "runtime/controls/child_tree.h"

namespace zor {

// Bits of the mouse flag word handed to dispatchMouse and handleMouse.
constexpr int32_t MOUSE_LEFT = 0x01;
constexpr int32_t MOUSE_RIGHT = 0x02;
constexpr int32_t MOUSE_PRESS = 0x10;
constexpr int32_t MOUSE_RELEASE = 0x20;
constexpr int32_t MOUSE_MOVE = 0x40;

// What attachChild answers when the attachment would make a cycle (or names no control).
constexpr int32_t ATTACH_REFUSED = 1;

// The first control constructed becomes the root (GraphContext root_control); every later one
// is a child of the parent given, or of the root. Controls are used from the user thread only,
// except handleWindowMessage. The destructor is deliberately not virtual: delete a control
// through its own type.
class zorControlBase {
  public:
    explicit zorControlBase(zorControlBase* parent = nullptr);
    zorControlBase(const zorControlBase&) = delete;
    zorControlBase& operator=(const zorControlBase&) = delete;
    ~zorControlBase();

    // Called by the window procedure on the UI thread for windows whose user data is this
    // control; the result becomes the window procedure's result.
    virtual LRESULT handleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Non-zero means consumed: the children are not asked.
    virtual int32_t handleMouse(int32_t x, int32_t y, int32_t flags);
    // Non-zero means consumed: the children are not asked.
    virtual int32_t handleKeyPress(int32_t key, int32_t flags);
    virtual int32_t handleKeyRelease(int32_t key, int32_t flags);
    virtual int32_t handleCharInput(int32_t key, int32_t flags);
    virtual int32_t handleUpdate();
    // 0 accepts the focus, non-zero refuses it.
    virtual int32_t handleFocusRequest();
    virtual void handleFocusLoss();
    virtual void spareHookA(int32_t a, int32_t b);
    virtual void spareHookB(int32_t a, int32_t b);
    // target is the surface to draw on; null means the current drawing target.
    virtual void handleDraw(IMAGE* target);
    // Leaves every mask pixel 0.
    virtual void clearMask();
    virtual void handleChildAttached(zorControlBase* child);
    virtual void handleChildDetached(zorControlBase* child);
    virtual void spareHookC();

    // Makes child this control's topmost child of its layer, taking it from any previous
    // parent; 0, or ATTACH_REFUSED (and nothing changed) for a null child, this control
    // itself or one of its ancestors.
    int32_t attachChild(zorControlBase* child);
    // 1 if child was a child of this control and is now detached, 0 otherwise.
    int32_t detachChild(zorControlBase* child);
    void sortChildren();
    int32_t takeZOrder();
    void renumberChildren();

    void dispatchKeyPress(int32_t key, int32_t flags);
    void dispatchKeyRelease(int32_t key, int32_t flags);
    void dispatchCharInput(int32_t key, int32_t flags);
    // (x, y) in the coordinates of this control's parent; client coordinates for the root.
    void dispatchMouse(int32_t x, int32_t y, int32_t flags);

    // dest is the surface this control's parent draws on; null is the current drawing target.
    void drawPass(IMAGE* dest);
    void updatePass();

    IMAGE* canvas;
    IMAGE* mask;
    int32_t visible;
    int32_t enabled;
    int32_t spareFlag;
    int32_t focused;
    int32_t spareValue;
    int32_t capturesMouse;
    int32_t zLayer;
    int32_t zOrder;
    uint32_t spareWord;
    int32_t nextZOrder;
    zorControlBase* parent;
    ChildTree* childTree;
    ChildArray* childArray;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint32_t rop;
    int32_t blendMode;
    int32_t directDraw;

  private:
    bool isSelfOrAncestor(const zorControlBase* control) const;
    void handChildrenTo(zorControlBase* heir);
    void releaseFocus();
    void moveFocusTo(zorControlBase* child);
};

// The sibling order: layer, then z-order, then address.
bool zOrderLess(const zorControlBase* a, const zorControlBase* b);

}  // namespace zor
