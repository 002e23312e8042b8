// Base types, records and constants of the Win32 subset that the runtime is written against.
// Sizes follow the platform: LONG and DWORD are 32 bits, handles and *_PTR types pointer-sized.
#pragma once

#include <cstddef>
#include <cstdint>

// BOOL is an int, not bool: any nonzero value means true, so test results against FALSE rather
// than TRUE.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
// Fixed-width types keep DWORD and LONG at 32 bits on hosts where long is 64 bits.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t UINT;
typedef int INT;
typedef int64_t LONGLONG;
// A 16-bit value, as class atoms are.
typedef uint16_t ATOM;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
// LONG_PTR is pointer-sized, so a pointer round-trips through it, for example through a window's
// user data.
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;
// WPARAM is unsigned and LPARAM signed; both are pointer-sized, so a message can carry a pointer
// in either.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
// HRESULT is signed, so failure codes, which have the top bit set, are negative; SUCCEEDED and
// FAILED test that sign.
typedef LONG HRESULT;
typedef DWORD COLORREF;
// WCHAR follows the compiler's wchar_t, which is 16 bits on Windows and commonly 32 bits
// elsewhere.
typedef wchar_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;

#define WINAPI
#define CALLBACK
#define TRUE 1
#define FALSE 0

// Handles are opaque pointers to host objects; each kind is its own type, as on the platform.
#define ZOR_DECLARE_HANDLE(name) \
    struct name##__;             \
    typedef struct name##__* name
// HANDLE and HGDIOBJ are untyped, so any typed GDI handle converts to HGDIOBJ implicitly.
typedef void* HANDLE;
typedef void* HGDIOBJ;
typedef HANDLE HGLOBAL;
// Each handle kind is a pointer to its own incomplete struct, so passing an HDC where an HWND is
// expected does not compile.
ZOR_DECLARE_HANDLE(HWND);
ZOR_DECLARE_HANDLE(HINSTANCE);
ZOR_DECLARE_HANDLE(HDC);
ZOR_DECLARE_HANDLE(HBITMAP);
ZOR_DECLARE_HANDLE(HPEN);
ZOR_DECLARE_HANDLE(HBRUSH);
ZOR_DECLARE_HANDLE(HFONT);
ZOR_DECLARE_HANDLE(HRGN);
ZOR_DECLARE_HANDLE(HICON);
ZOR_DECLARE_HANDLE(HMENU);
ZOR_DECLARE_HANDLE(HIMC);
// HMODULE is the same type as HINSTANCE, and HCURSOR the same as HICON, so calls taking one accept
// the other.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
#undef ZOR_DECLARE_HANDLE

// ---- kernel ----

typedef union _LARGE_INTEGER {
    // QuadPart shares storage with the pair; on a little-endian host, LowPart is its low 32 bits
    // and HighPart its signed high 32 bits.
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
} LARGE_INTEGER;

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID);

// A re-entrant lock; the host keeps its state behind the pointer.
typedef struct _CRITICAL_SECTION {
    // The section's state lives behind impl; callers only pass its address.
    void* impl;
} CRITICAL_SECTION, *LPCRITICAL_SECTION;

typedef BOOL(CALLBACK* ENUMRESNAMEPROCW)(HMODULE, LPCWSTR, LPWSTR, LONG_PTR);

// Truncates to 16 bits and makes a pointer of the number, so MAKEINTRESOURCEW(3) is the pointer
// value 3, not a string.
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
// True when no bits above the low 16 are set, that is, for values below 0x10000. This is how a
// numeric resource ID such as RT_ICON is told from a string pointer.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_ANIICON MAKEINTRESOURCEW(22)

#define CREATE_SUSPENDED 0x00000004u
// INFINITE and WAIT_FAILED share the all-ones pattern; one is a timeout passed in, the other a
// result returned.
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
// Allocation flags combine with OR; GMEM_FIXED is 0, so it just means GMEM_MOVEABLE is absent.
#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u

// Zero means no error; SetWindowLongPtrW stores it so that a 0 result can be checked.
#define ERROR_SUCCESS 0u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813u
#define ERROR_INVALID_WINDOW_HANDLE 1400u
#define ERROR_CANNOT_FIND_WND_CLASS 1407u
#define ERROR_CLASS_ALREADY_EXISTS 1410u
#define ERROR_TLW_WITH_WSCHILD 1406u
#define ERROR_NOT_ENOUGH_QUOTA 1816u
#define ERROR_INVALID_BITMAP 1008u

// ---- user ----

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *LPPOINT;

// right and bottom are exclusive, so the width is right - left; outer_rect_at builds rectangles
// this way.
typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

// time and pt record when and where the message was posted.
typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// cbSize holds sizeof(WNDCLASSEXW).
typedef struct tagWNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXW;

typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// With dwStyle CFS_POINT, only ptCurrentPos is used.
typedef struct tagCOMPOSITIONFORM {
    DWORD dwStyle;
    POINT ptCurrentPos;
    RECT rcArea;
} COMPOSITIONFORM, *LPCOMPOSITIONFORM;

// Window styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
// Window::visible_flag tests this bit alone; ancestors are checked by shown_on_screen.
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_MAXIMIZE 0x01000000u
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000 = 0x00C00000), so testing for a
// caption needs (style & WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
// tracks_size limits a window with this frame whatever its other style bits.
#define WS_THICKFRAME 0x00040000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
// 0x00C00000 caption + 0x00080000 system menu + 0x00040000 sizing frame + 0x00020000 minimize box
// + 0x00010000 maximize box = 0x00CF0000.
#define WS_OVERLAPPEDWINDOW 0x00CF0000u
// An extended style: it lives in ex_style, not style.
#define WS_EX_TOPMOST 0x00000008u

#define CS_VREDRAW 0x0001u
#define CS_HREDRAW 0x0002u
#define CS_DBLCLKS 0x0008u

// The lowest int. initial_outer_rect compares x and width against it to choose a default.
#define CW_USEDEFAULT ((int)0x80000000)

// Messages.
#define WM_NULL 0x0000u
#define WM_CREATE 0x0001u
#define WM_DESTROY 0x0002u
#define WM_MOVE 0x0003u
#define WM_ACTIVATE 0x0006u
#define WM_SIZE 0x0005u
#define WM_SETFOCUS 0x0007u
#define WM_KILLFOCUS 0x0008u
#define WM_PAINT 0x000Fu
#define WM_CLOSE 0x0010u
#define WM_QUIT 0x0012u
#define WM_ERASEBKGND 0x0014u
#define WM_SHOWWINDOW 0x0018u
#define WM_SETCURSOR 0x0020u
#define WM_NCCREATE 0x0081u
#define WM_NCDESTROY 0x0082u
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_SYSKEYDOWN 0x0104u
#define WM_SYSKEYUP 0x0105u
#define WM_SYSCHAR 0x0106u
#define WM_SYSCOMMAND 0x0112u
#define WM_TIMER 0x0113u
#define WM_CTLCOLOREDIT 0x0133u
#define WM_MOUSEMOVE 0x0200u
#define WM_LBUTTONDOWN 0x0201u
#define WM_LBUTTONUP 0x0202u
#define WM_LBUTTONDBLCLK 0x0203u
#define WM_RBUTTONDOWN 0x0204u
#define WM_RBUTTONUP 0x0205u
#define WM_RBUTTONDBLCLK 0x0206u
#define WM_MBUTTONDOWN 0x0207u
#define WM_MBUTTONUP 0x0208u
#define WM_MBUTTONDBLCLK 0x0209u
#define WM_MOUSEWHEEL 0x020Au
#define WM_IME_CONTROL 0x0283u
// Messages from here up are free for a window class's own use.
#define WM_USER 0x0400u

#define SC_CLOSE 0xF060u

#define MK_LBUTTON 0x0001u
#define MK_RBUTTON 0x0002u
#define MK_SHIFT 0x0004u
#define MK_CONTROL 0x0008u
#define MK_MBUTTON 0x0010u
// One notch of the wheel; a delta of 240 is two notches away from the user.
#define WHEEL_DELTA 120

// WM_ACTIVATE's low word of wParam.
#define WA_INACTIVE 0
// WA_CLICKACTIVE tells a click apart from other kinds of activation.
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// show_locked treats only SW_HIDE as hiding; SW_SHOWNA shows without activating.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWNA 8

// Each flag is its own bit, so they combine with OR and SetWindowPos tests each one separately.
#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOACTIVATE 0x0010u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u
#define SWP_NOOWNERZORDER 0x0200u
// HWND_TOP is null, so a null insert_after means the top.
#define HWND_TOP ((HWND)0)
// HWND_TOPMOST and HWND_NOTOPMOST are the pointers -1 and -2, which restack compares by value
// before any handle lookup.
#define HWND_TOPMOST ((HWND)(LONG_PTR)-1)
#define HWND_NOTOPMOST ((HWND)(LONG_PTR)-2)

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
// limit_outer_size caps framed and overlapped windows at these two metrics.
#define SM_CXMAXTRACK 59
#define SM_CYMAXTRACK 60
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79

#define GWL_USERDATA (-21)
// GWL_USERDATA and GWLP_USERDATA are the same index, so either name reaches Window::user_data.
#define GWLP_USERDATA (-21)

// IDC_ARROW and IDI_APPLICATION share a number and are told apart only by the resource kind they
// are loaded as.
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_WINLOGO MAKEINTRESOURCEW(32517)
#define IMAGE_BITMAP 0u
#define IMAGE_ICON 1u
#define IMAGE_CURSOR 2u
#define LR_DEFAULTSIZE 0x00000040u
#define COLOR_WINDOW 5

#define MB_OK 0x00000000u
#define MB_ICONERROR 0x00000010u
#define IDOK 1

// The platform's shortest timer interval, in milliseconds.
#define USER_TIMER_MINIMUM 0x0000000Au

#define CFS_POINT 0x0002u
#define IMC_SETSTATUSWINDOWPOS 0x0010u

// Virtual keys, with the platform's values. Letters and digits are their upper-case ASCII
// codes ('A'..'Z', '0'..'9') and have no names.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_XBUTTON1 0x05
#define VK_XBUTTON2 0x06
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_KANA 0x15
// Two keys share each of 0x15 (KANA and HANGUL) and 0x19 (HANJA and KANJI), so a switch can name
// only one of each pair.
#define VK_HANGUL 0x15
#define VK_IME_ON 0x16
#define VK_JUNJA 0x17
#define VK_FINAL 0x18
#define VK_HANJA 0x19
#define VK_KANJI 0x19
#define VK_IME_OFF 0x1A
#define VK_ESCAPE 0x1B
#define VK_CONVERT 0x1C
#define VK_NONCONVERT 0x1D
#define VK_ACCEPT 0x1E
#define VK_MODECHANGE 0x1F
// VK_SPACE equals the character ' '.
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_SLEEP 0x5F
// The numpad digits run in order: VK_NUMPAD0 + n is digit n, so VK_NUMPAD7 is 0x67.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
// F keys are consecutive: VK_F1 + n - 1 is Fn, so F10 is 0x70 + 9 = 0x79.
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_F13 0x7C
#define VK_F14 0x7D
#define VK_F15 0x7E
#define VK_F16 0x7F
#define VK_F17 0x80
#define VK_F18 0x81
#define VK_F19 0x82
#define VK_F20 0x83
#define VK_F21 0x84
#define VK_F22 0x85
#define VK_F23 0x86
#define VK_F24 0x87
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
// Left and right variants of Shift, Ctrl and Alt, next to the plain VK_SHIFT, VK_CONTROL and
// VK_MENU.
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_BROWSER_BACK 0xA6
#define VK_BROWSER_FORWARD 0xA7
#define VK_BROWSER_REFRESH 0xA8
#define VK_BROWSER_STOP 0xA9
#define VK_BROWSER_SEARCH 0xAA
#define VK_BROWSER_FAVORITES 0xAB
#define VK_BROWSER_HOME 0xAC
#define VK_VOLUME_MUTE 0xAD
#define VK_VOLUME_DOWN 0xAE
#define VK_VOLUME_UP 0xAF
#define VK_MEDIA_NEXT_TRACK 0xB0
#define VK_MEDIA_PREV_TRACK 0xB1
#define VK_MEDIA_STOP 0xB2
#define VK_MEDIA_PLAY_PAUSE 0xB3
#define VK_LAUNCH_MAIL 0xB4
#define VK_LAUNCH_MEDIA_SELECT 0xB5
#define VK_LAUNCH_APP1 0xB6
#define VK_LAUNCH_APP2 0xB7
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_8 0xDF
#define VK_OEM_102 0xE2
#define VK_PROCESSKEY 0xE5
#define VK_PACKET 0xE7
#define VK_ATTN 0xF6
#define VK_CRSEL 0xF7
#define VK_EXSEL 0xF8
#define VK_EREOF 0xF9
#define VK_PLAY 0xFA
#define VK_ZOOM 0xFB
#define VK_NONAME 0xFC
#define VK_PA1 0xFD
#define VK_OEM_CLEAR 0xFE

// These take the two 16-bit halves of the low 32 bits: for 0x0002FFFF, LOWORD is 0xFFFF and HIWORD
// is 2.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
// Packs two 16-bit halves: MAKELPARAM(-1, 2) is 0x0002FFFF. The sign is lost until GET_X_LPARAM or
// GET_Y_LPARAM restores it.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)(((WORD)(l)) | (((DWORD)(WORD)(h)) << 16)))
// Going through short sign-extends, so a low word of 0xFFFF gives -1 where LOWORD gives 65535.
// This matters for points left of or above a client area.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// ---- gdi ----

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A negative biHeight marks a top-down bitmap, with its first row at the top.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER;

// Stored blue first, the reverse of COLORREF's byte order.
typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // The first entry of a color table that goes on past the struct; a color table needs the
    // header plus all its entries allocated.
    RGBQUAD bmiColors[1];
} BITMAPINFO;

typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
} LOGBRUSH;

// Red goes in the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412, and GetRValue reads back 0x12.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((WORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

#define BI_RGB 0u
#define BI_BITFIELDS 3u
#define DIB_RGB_COLORS 0u

#define OBJ_PEN 1u
#define OBJ_BRUSH 2u
#define OBJ_DC 3u
#define OBJ_REGION 8u
#define OBJ_BITMAP 7u
#define OBJ_FONT 6u
#define OBJ_MEMDC 10u
#define OBJ_EXTPEN 11u

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
// Style, end cap, join and type each have their own nibble: PS_GEOMETRIC | PS_DASH |
// PS_ENDCAP_FLAT is 0x00010201, and masking it with PS_STYLE_MASK gives PS_DASH, with
// PS_ENDCAP_MASK PS_ENDCAP_FLAT.
#define PS_STYLE_MASK 0x0000000F
// Round caps, round joins and cosmetic pens are 0, so they apply whenever their field is empty.
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

#define BS_SOLID 0
#define BS_NULL 1
// Hollow and null brushes are the same style.
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

#define TRANSPARENT 1
#define OPAQUE 2

// Polygon fill modes: ALTERNATE fills by even-odd crossings, WINDING fills every area the outline
// winds around.
#define ALTERNATE 1
#define WINDING 2
#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1

#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

// AlphaBlend (msimg32): source over destination, with one constant opacity and, under
// AC_SRC_ALPHA, the source's own premultiplied alpha.
typedef struct _BLENDFUNCTION {
    // With AC_SRC_ALPHA and SourceConstantAlpha 255, the source's own per-pixel alpha alone
    // decides coverage.
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
} BLENDFUNCTION;
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01

#define RGN_ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
// HGDI_ERROR is the pointer -1, which keeps it distinct from a null handle.
#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)
// RGB leaves the high byte zero, so the all-ones CLR_INVALID never equals a real color.
#define CLR_INVALID 0xFFFFFFFFu

#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Text: fonts, alignment, extents and metrics.
#define LF_FACESIZE 32
typedef struct tagLOGFONTW {
    // A negative lfHeight asks for a character height and a positive one for a cell height;
    // lfFaceName holds up to 31 units plus the terminator.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW;

typedef struct tagTEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICW, *LPTEXTMETRICW;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *LPSIZE;

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
// TA_CENTER (6) contains TA_RIGHT's bit 2, and TA_BASELINE (24) contains TA_BOTTOM's bit 8.
// Alignment is therefore read by masking and comparing, such as (align & TA_CENTER) == TA_RIGHT,
// never by testing single bits.
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define GDI_ERROR 0xFFFFFFFFu

#define CP_UTF8 65001u
// With MB_ERR_INVALID_CHARS, malformed input fails with ERROR_NO_UNICODE_TRANSLATION instead of
// being replaced.
#define MB_ERR_INVALID_CHARS 0x00000008u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_NO_UNICODE_TRANSLATION 1113u
#define ERROR_INVALID_FLAGS 1004u

// ---- ole ----

typedef struct _GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID, IID;
// REFIID is a C++ reference here.
typedef const IID& REFIID;

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define CTL_E_INVALIDPICTURE ((HRESULT)0x800A01E1L)
// Only the sign matters, so S_FALSE (1) counts as success, and every code with the top bit set,
// such as E_FAIL, counts as failure.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// HIMETRIC units are hundredths of a millimetre.
typedef LONG OLE_XPOS_HIMETRIC;
typedef LONG OLE_YPOS_HIMETRIC;
typedef LONG OLE_XSIZE_HIMETRIC;
typedef LONG OLE_YSIZE_HIMETRIC;
