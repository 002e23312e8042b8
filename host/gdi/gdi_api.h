// The graphics device interface of the host layer: device contexts drawing into 32-bit
// top-down DIB memory, pens, brushes, regions, colours, viewport and the rasterisers.
#pragma once

#include "host/win32_types.h"

HDC WINAPI CreateCompatibleDC(HDC reference);
BOOL WINAPI DeleteDC(HDC dc);
// The host's own callers use create_dib_section instead, which takes an InitialPixels choice for
// the bitmap's memory in place of the section offset.
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD offset);
// Handles resolve through find_object_of, which yields null for a handle that is not a live object
// of the asked-for kind.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
// Each object carries a stock flag and a count of the device contexts that have it selected.
BOOL WINAPI DeleteObject(HGDIOBJ object);
int WINAPI GetDeviceCaps(HDC dc, int index);

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin);
// A Region holds a single Box, so regions here are rectangles.
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
int WINAPI SelectClipRgn(HDC dc, HRGN region);
int WINAPI GetClipBox(HDC dc, LPRECT rect);

HPEN WINAPI CreatePenIndirect(const LOGPEN* pen);
// The resulting Pen keeps a width of at least 1, a cap, and dash lengths that alternate on and off
// starting with on.
HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD style_count,
                         const DWORD* style_array);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);

// Ellipse, Pie and Chord draw their curved outline with the same thin and wide arc rasterisers
// that Arc names.
BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                int x_end, int y_end);
BOOL WINAPI BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                   DWORD rop);
int WINAPI SetStretchBltMode(HDC dc, int mode);
BOOL WINAPI StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                       int src_width, int src_height, DWORD rop);

// Sprites (msimg32 on the platform): source-alpha blending and colour-keyed copies, both
// stretching when the two sizes differ.
BOOL WINAPI AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                       int src_width, int src_height, BLENDFUNCTION blend);
BOOL WINAPI TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x,
                           int src_y, int src_width, int src_height, UINT transparent);

// Text: fonts found by fontconfig, shaped by HarfBuzz, drawn anti-aliased by FreeType.
HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font);
UINT WINAPI SetTextAlign(HDC dc, UINT align);
UINT WINAPI GetTextAlign(HDC dc);
BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
// Lines, pixels, shapes, fills: the pen outlines, the brush fills.
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI LineTo(HDC dc, int x, int y);
BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Ellipse, Pie and Chord fail with ERROR_INVALID_PARAMETER if a point does not map to device space
// or a box side exceeds kLargestBoxSide. They succeed without drawing on an empty box.
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                int x_end, int y_end);
BOOL WINAPI Chord(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                  int x_end, int y_end);
int WINAPI SetPolyFillMode(HDC dc, int mode);
int WINAPI GetPolyFillMode(HDC dc);
BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
// Returns FALSE with ERROR_INVALID_PARAMETER for any type other than the two flood modes. It also
// returns FALSE, with nothing filled, when the start lies outside the clip or is not fillable. The
// fill never leaves the clip.
BOOL WINAPI ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type);
