// Memory streams, picture loading and the GDI+ start-up of the host layer.
#pragma once

#include "host/win32_types.h"

// Callers reach these methods by vtable slot, so declaration order is part of the ABI. The
// protected destructor forbids delete through the interface, and lifetime goes through Release.
struct IUnknown {
    virtual HRESULT WINAPI QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG WINAPI AddRef() = 0;
    virtual ULONG WINAPI Release() = 0;

  protected:
    ~IUnknown() = default;
};

struct IStream : IUnknown {
    // Read fills at most `bytes` and reports the count in *read. ole_picture.cpp treats fewer
    // bytes than asked as the end of the stream.
    virtual HRESULT WINAPI Read(void* buffer, ULONG bytes, ULONG* read) = 0;

  protected:
    ~IStream() = default;
};
typedef IStream* LPSTREAM;

struct IPicture : IUnknown {
    // Sizes are in HIMETRIC, hundredths of a millimetre.
    virtual HRESULT WINAPI get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT WINAPI get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
    // Destination is in device pixels, source in HIMETRIC. y_src counts from the bottom edge, so a
    // negative cy_src draws the picture upright.
    virtual HRESULT WINAPI Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC x_src,
                                  OLE_YPOS_HIMETRIC y_src, OLE_XSIZE_HIMETRIC cx_src,
                                  OLE_YSIZE_HIMETRIC cy_src, LPCRECT bounds) = 0;

  protected:
    ~IPicture() = default;
};
typedef IPicture* LPPICTURE;

extern const IID IID_IPicture;
extern const IID IID_IUnknown;
extern const IID IID_IStream;

HRESULT WINAPI CreateStreamOnHGlobal(HGLOBAL memory, BOOL delete_on_release, LPSTREAM* stream);
HRESULT WINAPI OleLoadPicture(LPSTREAM stream, LONG size, BOOL run_mode, REFIID iid,
                              LPVOID* picture);

typedef GUID CLSID;

namespace Gdiplus {
// The values keep GDI+'s numbering, so the gaps are codes not declared here.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    Win32Error = 7,
    FileNotFound = 10,
    AccessDenied = 12,
    UnknownImageFormat = 13,
};
typedef void(WINAPI* DebugEventProc)(int level, char* message);
// The member defaults make a plain GdiplusStartupInput a version-1 request with no debug callback.
struct GdiplusStartupInput {
    uint32_t GdiplusVersion = 1;
    DebugEventProc DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
// An incomplete type, so only a pointer to it can be passed.
struct GdiplusStartupOutput;
Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                             GdiplusStartupOutput* output);

// Saving a bitmap: a bitmap over the caller's pixels, written by the PNG, BMP or JPEG encoder.
typedef Status GpStatus;
typedef INT PixelFormat;
// 32bppRGB ignores the fourth byte, while 32bppARGB takes it as alpha.
#define PixelFormat32bppRGB 0x00022009
#define PixelFormat32bppARGB 0x0026200A
enum EncoderParameterValueType { EncoderParameterValueTypeLong = 4 };
struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    void* Value;
};
// Parameter[1] is the trailing-array idiom: Count says how many entries really follow.
struct EncoderParameters {
    UINT Count;
    EncoderParameter Parameter[1];
};
// Empty classes that serve only as handle types. GpBitmap derives from GpImage so that a bitmap
// can be passed to GdipSaveImageToFile and GdipDisposeImage.
class GpImage {};
class GpBitmap : public GpImage {};
namespace DllExports {
// scan0 is the caller's top row, and stride is the number of bytes from one row to the next.
GpStatus WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format,
                                          BYTE* scan0, GpBitmap** bitmap);
GpStatus WINAPI GdipSaveImageToFile(GpImage* image, const WCHAR* file_name, const CLSID* encoder,
                                    const EncoderParameters* parameters);
GpStatus WINAPI GdipDisposeImage(GpImage* image);
}  // namespace DllExports
}  // namespace Gdiplus
