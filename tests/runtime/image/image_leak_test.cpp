// Creating, re-creating and freeing images over and over leaves nothing behind: every device
// context and GDI object of a freed image is gone (the sanitizer build also checks the memory).
#include "tests/runtime/image/graph_fixture.h"
#include "tests/support/wine.h"

namespace imagetest {
namespace {

using ImageLeaks = GraphFixture;

TEST_F(ImageLeaks, FreeImageReleasesEverythingTheImageOwned) {
    SKIP_UNDER_WINE(
        "Windows reuses freed GDI handle values, so only our layer can refuse stale "
        "handles");
    PIMAGE witness = newimage(2, 2);
    for (int round = 0; round < 200; ++round) {
        PIMAGE img = newimage(1 + round % 50, 1 + round % 30);
        setpencolor(0x010203 * round, img);
        setpenstyle(round % 8, 0x0F0F, 1 + round % 3, img);
        setbrushstyle(round % 13, 0x332211, img);
        setbackcolor(0x00FFFFFF, img);
        setviewrect(1, 1, 5, 5, round % 2, img);
        drawcircle(10, 10, 5, img);
        img->createimage(3 + round % 40, 2 + round % 20);
        img->copyimage(page(0));
        const HDC dc = img->hdc;
        const HGDIOBJ bitmap = img->bitmap;
        const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
        const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
        freeimage(img);
        // Stale handles are refused once their objects are gone.
        ASSERT_EQ(GetBkMode(dc), 0) << "round " << round;
        ASSERT_EQ(SelectObject(witness->hdc, bitmap), nullptr) << "round " << round;
        ASSERT_EQ(SelectObject(witness->hdc, pen), nullptr) << "round " << round;
        ASSERT_EQ(SelectObject(witness->hdc, brush), nullptr) << "round " << round;
    }
    freeimage(witness);
}

}  // namespace
}  // namespace imagetest
