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
    // A picture file by UTF-8 name (JPEG, PNG, GIF, BMP); the image takes its size.
    int loadimage(const char* path);
    // The image to a file by UTF-8 name, the format from the extension (.png, .bmp, .jpg,
    // .jpeg); quality 0..100 for JPEG.
    int saveimage(const char* path);
    int saveimage(const char* path, int quality);

    void putimage(IMAGE* dst, int x, int y, uint32_t rop);
    void putimage(IMAGE* dst, int x, int y, int w, int h, int sx, int sy, uint32_t rop);
    void putimage(IMAGE* dst, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs,
                  uint32_t rop);
    int putimage_alphablend(IMAGE* dst, int dx, int dy, unsigned char alpha, int sx, int sy, int w,
                            int h);
    int putimage_alphablend(IMAGE* dst, int dx, int dy, IMAGE* alpha_image, int sx, int sy, int w,
                            int h);
    int putimage_smooth(IMAGE* dst, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs,
                        uint32_t rop);
    int putimage_srcalpha(IMAGE* dst, int dx, int dy, unsigned char alpha, int sx, int sy, int w,
                          int h);
    int putimage_srcalpha(IMAGE* dst, int xd, int yd, int wd, int hd, int xs, int ys, int ws,
                          int hs, unsigned char alpha, bool smooth);
    int putimage_transparent(IMAGE* dst, int dx, int dy, uint32_t key, int sx, int sy, int w,
                             int h);
    int putimage_transparent(IMAGE* dst, int xd, int yd, int wd, int hd, int xs, int ys, int ws,
                             int hs, uint32_t key);
};
typedef IMAGE* PIMAGE;

// The tag of every live image.
constexpr uint32_t IMAGE_TYPE_TAG = 0x20100916;

PIMAGE newimage();
PIMAGE newimage(int width, int height);
void freeimage(PIMAGE pimg);
int imagewidth(PIMAGE pimg = nullptr);
int imageheight(PIMAGE pimg = nullptr);

// ---- image files ----

// Results of loadimage and saveimage besides 0 (and getimage's 20 and 21 when memory runs out).
constexpr int IMAGE_FILE_UNREADABLE = -30;      // missing, a folder, not readable
constexpr int IMAGE_FILE_UNKNOWN_FORMAT = -12;  // no picture we decode; no extension we write
constexpr int IMAGE_FILE_WRITE_FAILED = -31;    // the file could not be written or put in place
constexpr int IMAGE_FILE_BAD_IMAGE = -32;       // no image to save into or from
constexpr int IMAGE_FILE_JPEG_QUALITY = 90;     // saveimage's quality when none is given

int loadimage(const char* path, PIMAGE pimg = nullptr);
int saveimage(const char* path, PIMAGE pimg = nullptr);
int saveimage(const char* path, int quality, PIMAGE pimg = nullptr);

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
// Sprites: the source's own premultiplied alpha, a transparent colour key, smooth stretching.
// Results: 0, or one of these.
constexpr int SPRITE_NO_IMAGE = -1;  // the source or the destination names no image
constexpr int SPRITE_BAD_SIZE = -2;  // a negative width or height
constexpr int SPRITE_REFUSED = -3;   // the platform refused, e.g. overlapping blocks of one image
int putimage_smooth(PIMAGE dst, int xd, int yd, int wd, int hd, PIMAGE src, int xs, int ys, int ws,
                    int hs, uint32_t rop);
int putimage_srcalpha(PIMAGE dst, PIMAGE src, int dx, int dy, unsigned char alpha, int sx, int sy,
                      int w, int h);
int putimage_srcalpha(PIMAGE dst, int xd, int yd, int wd, int hd, PIMAGE src, int xs, int ys,
                      int ws, int hs, unsigned char alpha, bool smooth);
int putimage_transparent(PIMAGE dst, PIMAGE src, int dx, int dy, uint32_t key, int sx, int sy,
                         int w, int h);
int putimage_transparent(PIMAGE dst, int xd, int yd, int wd, int hd, PIMAGE src, int xs, int ys,
                         int ws, int hs, uint32_t key);
int premultiplyalpha(PIMAGE pimg = nullptr);

// ---- pages, targets and window view ----

void setdrawpage(int n);
void setshowpage(int n);
int setdrawtarget(PIMAGE pimg);
PIMAGE getdrawtarget();
void setwindowview(int left, int top, int right, int bottom);

// ---- text ----

// Styles of settextfont, combined with |.
constexpr int TEXT_BOLD = 1;
constexpr int TEXT_ITALIC = 2;
constexpr int TEXT_UNDERLINE = 4;
// Anchors of settextanchor(h, v): which point of the text's box (x, y) of drawtext names. A new
// image has (TEXT_LEFT, TEXT_TOP); other values act as those.
constexpr int TEXT_LEFT = 0;
constexpr int TEXT_CENTER = 1;
constexpr int TEXT_RIGHT = 2;
constexpr int TEXT_BOTTOM = 0;
constexpr int TEXT_MIDDLE = 1;
constexpr int TEXT_TOP = 2;
constexpr int TEXT_BASELINE = 3;
// Failures of the text operations.
constexpr int TEXT_NO_IMAGE = -1;      // the image argument names no image with a device context
constexpr int TEXT_BAD_ARGUMENT = -2;  // a null string, a height or style out of range
constexpr int TEXT_FAILED = -3;        // the platform refused (no usable font)

int drawtext(int x, int y, const char* utf8, PIMAGE pimg = nullptr);
int drawtext(int x, int y, const wchar_t* text, PIMAGE pimg = nullptr);
int settextfont(int height, const char* face, int flags = 0, PIMAGE pimg = nullptr);
int settextcolor(uint32_t color, PIMAGE pimg = nullptr);
int settextbackground(bool opaque, PIMAGE pimg = nullptr);
int textwidth(const char* utf8, PIMAGE pimg = nullptr);
int textwidth(const wchar_t* text, PIMAGE pimg = nullptr);
int textheight(const char* utf8, PIMAGE pimg = nullptr);
int textheight(const wchar_t* text, PIMAGE pimg = nullptr);

// ---- initialisation and window ----

void initgraph(int width, int height, int flags);
void initgraph(int* driver, int* mode, const char* path);
void setopenmode(int flags, int x, int y);
void hidegraph();
HWND getwindowhandle();
HINSTANCE getinstancehandle();
int setclosehandler(void (*handler)());

// Mode flags of initgraph and setopenmode, combined with |.
constexpr int INIT_BORDERLESS = 0x001;     // a window without caption or frame
constexpr int INIT_CHILD = 0x002;          // with INIT_BORDERLESS: a child-window style
constexpr int INIT_TOPMOST = 0x004;        // stays above other windows
constexpr int INIT_MANUALREFRESH = 0x008;  // the program presents; no timer refresh
constexpr int INIT_CLOSEREQUEST = 0x010;   // the close box only sets the close request
constexpr int INIT_LOGO = 0x100;           // the first initgraph plays the start-up logo

// The window's title; 0, or -1 before initgraph, -2 for text that is null or not UTF-8, -3
// when the platform refuses.
int settitle(const char* utf8);
int settitle(const wchar_t* text);
// 1 once the close box was pressed while only a request is recorded (INIT_CLOSEREQUEST);
// a later initgraph clears it.
int closerequested();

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

// The bits of a key code (readkeycode, peekkeyfiltered, waitkeyfiltered); the low 16 bits
// hold the virtual key or the character.
constexpr int KEY_DOWN = 0x10000;
constexpr int KEY_UP = 0x20000;
constexpr int KEY_CHAR = 0x40000;
constexpr int KEY_FIRSTPRESS = 0x80000;  // with KEY_DOWN: a fresh press, not an auto-repeat
// Filters of peekkeyfiltered and waitkeyfiltered.
constexpr int KEYFILTER_KEYS = 1;
constexpr int KEYFILTER_CHARS = 2;
// KeyEvent::kind and KeyEvent::modifiers (also MouseEvent::modifiers).
constexpr int KEYEVENT_DOWN = 1;
constexpr int KEYEVENT_UP = 2;
constexpr int KEYEVENT_CHAR = 4;
constexpr uint32_t KEYMOD_SHIFT = 0x100;
constexpr uint32_t KEYMOD_CTRL = 0x200;

// 1 while the key (a virtual-key code, 0..255) is held down as the window saw it; keys
// released while the window had no focus read up. 0 for codes outside 0..255.
int keyisdown(int virtual_key);

// ---- mouse ----

// Bits of mousebuttons() and MouseEvent::buttons; MouseEvent::button is one of them.
constexpr uint32_t MOUSE_LEFT = 1;
constexpr uint32_t MOUSE_RIGHT = 2;
constexpr uint32_t MOUSE_MIDDLE = 4;
// MouseEvent::kind; 0 is the empty record.
constexpr int MOUSE_MOVE = 1;
constexpr int MOUSE_PRESS = 2;
constexpr int MOUSE_RELEASE = 3;
constexpr int MOUSE_WHEEL = 4;
constexpr int MOUSE_DOUBLECLICK = 5;

struct MouseEvent {
    int32_t x;  // page pixel: client position plus the window view's origin, held to int
    int32_t y;
    int32_t kind;        // MOUSE_MOVE ... MOUSE_DOUBLECLICK, 0 when there was none
    uint32_t button;     // the button pressed or released; 0 for moves and the wheel
    uint32_t buttons;    // the buttons held after the event
    int32_t wheel;       // wheel turn, multiples of 120, positive away from the user
    uint32_t modifiers;  // KEYMOD_SHIFT, KEYMOD_CTRL
};

// The page pixel under the pointer as the window last saw it; either pointer may be null.
int mousepos(int* x, int* y);
uint32_t mousebuttons();
// The oldest mouse event not yet read, left in place / taken; each event once, in arrival
// order, whether or not controls also received it.
MouseEvent peekmouseevent();
MouseEvent readmouseevent();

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
