// The public header of the ZOR graphics runtime: initialisation and window, images and drawing,
// pages and targets, keyboard, timing, controls.
#pragma once

#include <cstdint>

#include "host/win32.h"

// ---- images ----

// An object an image may own (see IMAGE::attached_object); deleted through its destructor.
struct ImageAttachment {
    virtual ~ImageAttachment() = default;
};

// An off-screen 32-bit top-down picture with its own memory device context. Programs read
// and write `pixels` word by word (0xAARRGGBB, `width` words per row).
struct IMAGE {
    uint32_t type_tag;
    HDC hdc;
    HBITMAP bitmap;
    int32_t width;
    int32_t height;
    uint32_t* pixels;
    uint32_t pen_color;
    uint32_t fill_color;
    uint8_t option_flag;
    int32_t view_left;
    int32_t view_top;
    int32_t view_right;
    int32_t view_bottom;
    int32_t view_clip;
    int32_t text_anchor_h;
    int32_t text_anchor_v;
    int32_t pen_style;
    uint16_t pen_pattern;
    int32_t pen_thickness;
    float pen_thickness_f;
    uint32_t back_color;
    ImageAttachment* attached_object;
    int32_t attached_kind;
    ImageAttachment* owned_object;

    IMAGE();
    IMAGE(int width, int height);

    int createimage(int width, int height);
    void copyimage(IMAGE* src);
    int buildimage(HDC reference_dc, int width, int height);
    int getimage(const void* data, unsigned size);

    void putimage(IMAGE* dst, int x, int y, uint32_t rop);
    void putimage(IMAGE* dst, int x, int y, int w, int h, int sx, int sy, uint32_t rop);
    void putimage(IMAGE* dst, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs,
                  uint32_t rop);
    int putimage_alphablend(IMAGE* dst, int dx, int dy, unsigned char alpha, int sx, int sy, int w,
                            int h);
    int putimage_alphablend(IMAGE* dst, int dx, int dy, IMAGE* alpha_image, int sx, int sy, int w,
                            int h);
};
typedef IMAGE* PIMAGE;

// The tag of every live image.
constexpr uint32_t IMAGE_TYPE_TAG = 0x20100916;

PIMAGE newimage();
PIMAGE newimage(int width, int height);
void freeimage(PIMAGE pimg);
int imagewidth(PIMAGE pimg = nullptr);
int imageheight(PIMAGE pimg = nullptr);

// ---- drawing state ----

void setpencolor(uint32_t color, PIMAGE pimg = nullptr);
void setpenstyle(int style, uint16_t pattern, int thickness, PIMAGE pimg = nullptr);
void setbrushstyle(int pattern, uint32_t color, PIMAGE pimg = nullptr);
void setbackcolor(uint32_t color, PIMAGE pimg = nullptr);
void setbackcolorraw(uint32_t color, PIMAGE pimg = nullptr);
void setviewrect(int left, int top, int right, int bottom, int clip, PIMAGE pimg = nullptr);
void settextanchor(int h, int v, PIMAGE pimg = nullptr);
void setoptionflag(uint8_t flag, PIMAGE pimg = nullptr);

// ---- primitives ----

void clearimage(PIMAGE pimg = nullptr);
uint32_t pixelat(int x, int y, PIMAGE pimg = nullptr);
void drawarc(int x, int y, int start, int end, int rx, int ry, PIMAGE pimg = nullptr);
void drawcircle(int x, int y, int r, PIMAGE pimg = nullptr);
// Pixels, lines and shapes: draw* outline with the pen, fill* paint with the brush and no
// outline, solid* do both. Boxes exclude their right and bottom edges. Calls that take points
// return 0, or -1 without an image to draw on, -2 for points or a start they refuse.
void putpixelat(int x, int y, uint32_t color, PIMAGE pimg = nullptr);
void drawline(int x1, int y1, int x2, int y2, PIMAGE pimg = nullptr);
int drawpolyline(const POINT* points, int n, PIMAGE pimg = nullptr);
void drawrect(int left, int top, int right, int bottom, PIMAGE pimg = nullptr);
void fillrect(int left, int top, int right, int bottom, PIMAGE pimg = nullptr);
void solidrect(int left, int top, int right, int bottom, PIMAGE pimg = nullptr);
void drawellipse(int left, int top, int right, int bottom, PIMAGE pimg = nullptr);
void fillellipse(int left, int top, int right, int bottom, PIMAGE pimg = nullptr);
void solidellipse(int left, int top, int right, int bottom, PIMAGE pimg = nullptr);
void fillcircle(int x, int y, int r, PIMAGE pimg = nullptr);
void solidcircle(int x, int y, int r, PIMAGE pimg = nullptr);
void drawpie(int x, int y, int start, int end, int rx, int ry, PIMAGE pimg = nullptr);
void fillpie(int x, int y, int start, int end, int rx, int ry, PIMAGE pimg = nullptr);
void solidpie(int x, int y, int start, int end, int rx, int ry, PIMAGE pimg = nullptr);
int drawpolygon(const POINT* points, int n, PIMAGE pimg = nullptr);
int fillpolygon(const POINT* points, int n, bool winding, PIMAGE pimg = nullptr);
int solidpolygon(const POINT* points, int n, bool winding, PIMAGE pimg = nullptr);
int floodfill(int x, int y, uint32_t border_color, PIMAGE pimg = nullptr);

// ---- blits and blends ----

void putimage(int x, int y, PIMAGE pimg, uint32_t rop);
void putimage(PIMAGE dst, int xd, int yd, int wd, int hd, PIMAGE src, int xs, int ys, int ws,
              int hs, uint32_t rop);
int putimage_alphablend(PIMAGE dst, PIMAGE src, int dx, int dy, unsigned char alpha, int sx, int sy,
                        int w, int h);

// ---- pages, targets and window view ----

void setdrawpage(int n);
void setshowpage(int n);
int setdrawtarget(PIMAGE pimg);
PIMAGE getdrawtarget();
void setwindowview(int left, int top, int right, int bottom);

// ---- initialisation and window ----

void initgraph(int width, int height, int flags);
void initgraph(int* driver, int* mode, const char* path);
void setopenmode(int flags, int x, int y);
void hidegraph();
HWND getwindowhandle();
HINSTANCE getinstancehandle();
int setclosehandler(void (*handler)());

// ---- keyboard ----

struct KeyEvent {
    uint32_t key;
    int32_t kind;
    uint32_t modifiers;
};

int readkeycode();
int peekkey();
int peekkeyfiltered(int filter);
int waitkeyfiltered(int filter);
int waitkey();
KeyEvent readkeyevent();

// ---- timing ----

double clockseconds();
void precisesleep(int ms);
float countframe(int kind);
void waitms(int ms);
void waitfps(double fps);
void waitfps(int fps);
void setrefreshmode(int mode);

// ---- logo ----

const unsigned char* logodata();
unsigned logosize();
