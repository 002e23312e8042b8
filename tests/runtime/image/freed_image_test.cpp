// Freed images: a stale or doubly freed PIMAGE ends the program as a damaged record instead of
// reaching the image that was made after it, and freed records keep their addresses for a while.
#include <cstdlib>
#include <set>
#include <string>

#include "runtime/image/image_quarantine.h"
#include "tests/runtime/image/fatal_report.h"
#include "tests/runtime/image/graph_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/wine.h"

namespace imagetest {
namespace {

// Why the tests below are left out under Wine.
constexpr const char* kWineModalBox =
    "the fatal path's message box is modal and waits for a user on Windows and Wine; our "
    "layer's box does not wait when nobody can answer";

using FreedImage = GraphFixture;

// Each case: a freed image, an image made right after it, and a call that names the freed one.
TEST_F(FreedImage, StaleImageEndsTheProgramAsADamagedRecord) {
    SKIP_UNDER_WINE(kWineModalBox);
    struct Case {
        const char* function;
        std::function<void(PIMAGE stale, PIMAGE fresh)> call;
    };
    const Case cases[] = {
        {"freeimage", [](PIMAGE stale, PIMAGE) { freeimage(stale); }},
        {"setbackcolor", [](PIMAGE stale, PIMAGE) { setbackcolor(0x00FF0000, stale); }},
        {"setpencolor", [](PIMAGE stale, PIMAGE) { setpencolor(0x00FF0000, stale); }},
        {"drawarc", [](PIMAGE stale, PIMAGE) { drawcircle(5, 5, 4, stale); }},
        {"clearimage", [](PIMAGE stale, PIMAGE) { clearimage(stale); }},
        {"pixelat", [](PIMAGE stale, PIMAGE) { pixelat(0, 0, stale); }},
        {"imagewidth", [](PIMAGE stale, PIMAGE) { imagewidth(stale); }},
        {"copyimage", [](PIMAGE stale, PIMAGE fresh) { fresh->copyimage(stale); }},
        {"IMAGE::putimage", [](PIMAGE stale, PIMAGE) { putimage(0, 0, stale, SRCCOPY); }},
        {"IMAGE::putimage_alphablend",
         [](PIMAGE stale, PIMAGE fresh) {
             fresh->putimage_alphablend(page(0), 0, 0, stale, 0, 0, 4, 4);
         }},
        // A freed image left as the draw target is stale too.
        {"drawarc",
         [](PIMAGE stale, PIMAGE) {
             setdrawtarget(stale);
             drawcircle(5, 5, 4);
         }},
    };
    for (const Case& c : cases) {
        PIMAGE stale = nullptr;
        const testsupport::ChildResult result = testsupport::run_in_child([&] {
            stale = newimage(50, 50);
            freeimage(stale);
            PIMAGE fresh = newimage(50, 50);
            c.call(stale, fresh);
            std::fputs("returned\n", stderr);
        });
        EXPECT_TRUE(result.exited) << c.function;
        EXPECT_EQ(result.exit_code, kExitStatus) << c.function << ": " << result.stderr_text;
        const std::string tail = std::string(". At function '") + c.function + "'";
        EXPECT_NE(result.stderr_text.find(tail), std::string::npos) << result.stderr_text;
        EXPECT_EQ(result.stderr_text.find("returned"), std::string::npos) << c.function;
    }
}

// The printed address is the freed record's, and the image made after it is untouched.
TEST_F(FreedImage, StaleCallNamesTheFreedRecordAndSparesTheNewImage) {
    SKIP_UNDER_WINE(kWineModalBox);
    PIMAGE stale = newimage(50, 50);
    freeimage(stale);
    PIMAGE fresh = newimage(50, 50);
    const testsupport::ChildResult result =
        testsupport::run_in_child([&] { setbackcolor(0x00FF0000, stale); });
    EXPECT_EQ(result.exit_code, kExitStatus);
    EXPECT_EQ(printedaddress(result.stderr_text), reinterpret_cast<uintptr_t>(stale))
        << result.stderr_text;
    EXPECT_NE(fresh, stale);
    EXPECT_EQ(fresh->back_color, 0u);
    EXPECT_EQ(fresh->type_tag, IMAGE_TYPE_TAG);
    freeimage(fresh);
}

// Construction only borrows the target's device context: a freed target leaves it to the page.
TEST_F(FreedImage, ImagesCanStillBeMadeAfterTheDrawTargetWasFreed) {
    SKIP_UNDER_WINE(kWineModalBox);
    PIMAGE target = newimage(8, 8);
    setdrawtarget(target);
    freeimage(target);
    PIMAGE made = newimage(6, 6);
    EXPECT_NE(made->hdc, nullptr);
    EXPECT_EQ(made->createimage(7, 7), 0);
    EXPECT_EQ(imagewidth(made), 7);
    setdrawtarget(nullptr);
    freeimage(made);
}

TEST_F(FreedImage, NewImagesDoNotTakeTheAddressesOfRecentlyFreedOnes) {
    SKIP_UNDER_WINE(kWineModalBox);
    std::set<PIMAGE> freed;
    PIMAGE image = newimage(50, 50);
    for (size_t cycle = 0; cycle < kFreedImagesHeld; ++cycle) {
        freeimage(image);
        freed.insert(image);
        image = newimage(50, 50);
        ASSERT_EQ(freed.count(image), 0u) << "cycle " << cycle;
    }
    freeimage(image);
}

}  // namespace
}  // namespace imagetest
