// A panel of three overlapping cards made of controls. A click lights a card up or down, gives
// it the focus and raises it above the others; Tab moves the focus on, Space lights the focused
// card, Escape ends the program. The focused card wears a white frame. A control accepts the
// focus unless its handleFocusRequest says otherwise; key presses go to the focused one.
#include "runtime/controls/control_base.h"
#include "runtime/graphics.h"

struct Panel;

// Fills a block of an image with its brush: a PATCOPY blit reads no source pixels.
static void fillblock(PIMAGE image, int x, int y, int w, int h, uint32_t colour) {
    setbrushstyle(1, colour, image);
    image->putimage(image, x, y, w, h, 0, 0, PATCOPY);
}

class Card final : public zor::zorControlBase {
  public:
    Card(Panel* panel, int x, int y, uint32_t colour) : panel_(panel), colour_(colour) {
        this->x = x, this->y = y;
        width = 120, height = 150;  // the rectangle that takes the mouse
        canvas->createimage(width, height);
    }

    // Takes the focus from the card that has it and comes up on top.
    void takefocus();

    bool lit = false;

  private:
    int32_t handleMouse(int32_t, int32_t, int32_t flags) override;
    int32_t handleKeyPress(int32_t key, int32_t) override;
    void handleDraw(IMAGE*) override {
        uint32_t face = lit ? colour_ : (colour_ >> 2) & 0x3F3F3F;
        fillblock(canvas, 0, 0, width, height, focused ? 0xFFFFFF : 0x000000);
        fillblock(canvas, 4, 4, width - 8, height - 8, face);
        setpencolor(lit ? 0xFFFFFF : colour_, canvas);
        drawcircle(width / 2, height / 2, 30, canvas);
    }

    Panel* panel_;
    uint32_t colour_;
};

struct Panel {
    Card* cards[3];
    Card* focus = nullptr;
    bool tabbed = false;
    bool done = false;
};

void Card::takefocus() {
    if (panel_->focus != nullptr && panel_->focus != this) panel_->focus->focused = 0;
    panel_->focus = this;
    focused = 1;
    zOrder = parent->takeZOrder();
    parent->sortChildren();
}

int32_t Card::handleMouse(int32_t, int32_t, int32_t flags) {
    if (flags & zor::MOUSE_PRESS) {  // the press has already given this card the focus
        takefocus();
        lit = !lit;
    }
    return 1;
}

int32_t Card::handleKeyPress(int32_t key, int32_t) {
    if (key == VK_ESCAPE) panel_->done = true;
    if (key == VK_SPACE) lit = !lit;
    if (key == VK_TAB) panel_->tabbed = true;  // moved after the walk, which would meet it again
    return 1;
}

int main() {
    // Set-up: the cards, children of the root control; the first one has the focus.
    initgraph(400, 300, 0);
    setbackcolor(0x283040, nullptr);
    Panel panel;
    const uint32_t colours[] = {0xFF5050, 0x50E050, 0x5080FF};
    for (int i = 0; i < 3; ++i)
        panel.cards[i] = new Card(&panel, 40 + i * 100, 60 + i * 20, colours[i]);
    panel.cards[0]->takefocus();

    // Loop: waitfps lets the controls draw, presents, and hands them the input.
    while (!panel.done) {
        clearimage(nullptr);
        waitfps(60);
        if (panel.tabbed) {
            int next = 0;
            while (panel.cards[next] != panel.focus) ++next;
            panel.cards[(next + 1) % 3]->takefocus();
            panel.tabbed = false;
        }
    }

    // End: a control is deleted through its own type.
    for (Card* card : panel.cards) delete card;
    return 0;
}
