// The fatal image errors, run in child processes: a record without its tag given to each
// checking method, and an image built before the runtime has any device context.
#include <cstdlib>
#include <new>
#include <string>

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

using FatalError = GraphFixture;

// Each case breaks the tag of one image and hands it to one checking method inside a child
// process. The child must then end with kExitStatus and print the ZOR banner and the broken
// record's address. It must also name the method after ". At function '". The "returned" line is
// printed only if the call comes back, so its absence shows that it never did.
TEST_F(FatalError, MethodsRefuseARecordWithoutItsTag) {
    SKIP_UNDER_WINE(kWineModalBox);
    struct Case {
        const char* method;
        // bad is the image whose tag was overwritten and good an intact one; the cases put bad in
        // different positions: receiver, source or destination.
        std::function<void(IMAGE*, IMAGE*)> call;
    };
    // Several cases share a name because the expected message names the method, not the overload,
    // so every putimage form, the free one included, must report as "IMAGE::putimage".
    const Case cases[] = {
        {"IMAGE::putimage", [](IMAGE* bad, IMAGE* good) { bad->putimage(good, 0, 0, SRCCOPY); }},
        {"IMAGE::putimage",
         [](IMAGE* bad, IMAGE* good) { bad->putimage(good, 0, 0, 1, 1, 0, 0, SRCCOPY); }},
        {"IMAGE::putimage",
         [](IMAGE* bad, IMAGE* good) { bad->putimage(good, 0, 0, 2, 2, 0, 0, 1, 1, SRCCOPY); }},
        {"IMAGE::putimage", [](IMAGE* bad, IMAGE*) { putimage(0, 0, bad, SRCCOPY); }},
        {"IMAGE::putimage_alphablend",
         [](IMAGE* bad, IMAGE* good) { bad->putimage_alphablend(good, 0, 0, 9, 0, 0, 0, 0); }},
        {"IMAGE::putimage_alphablend",
         [](IMAGE* bad, IMAGE* good) { bad->putimage_alphablend(good, 0, 0, good, 0, 0, 0, 0); }},
        {"IMAGE::putimage_alphablend",
         [](IMAGE* bad, IMAGE* good) { putimage_alphablend(good, bad, 0, 0, 9, 0, 0, 0, 0); }},
        {"IMAGE::createimage", [](IMAGE* bad, IMAGE*) { bad->createimage(5, 5); }},
        {"IMAGE::copyimage", [](IMAGE* bad, IMAGE* good) { bad->copyimage(good); }},
    };
    for (const Case& c : cases) {
        // Both images are made in the parent before the child starts, so the parent still holds
        // them to restore and free once the child has ended.
        PIMAGE good = newimage(4, 4);
        PIMAGE bad = newimage(4, 4);
        // Any value other than IMAGE_TYPE_TAG fails the check, and the address the child prints
        // must then be exactly this record's.
        bad->type_tag = 0x12345678;
        const testsupport::ChildResult result = testsupport::run_in_child([&] {
            c.call(bad, good);
            std::fputs("returned\n", stderr);
        });
        EXPECT_TRUE(result.exited) << c.method;
        EXPECT_EQ(result.exit_code, kExitStatus) << c.method;
        const std::string tail = std::string(". At function '") + c.method + "'";
        EXPECT_NE(result.stderr_text.find("ZOR ERROR message"), std::string::npos) << c.method;
        EXPECT_NE(result.stderr_text.find("Fatal error: read/write at 0x"), std::string::npos)
            << result.stderr_text;
        EXPECT_NE(result.stderr_text.find(tail), std::string::npos) << result.stderr_text;
        // printedaddress parses the hex digits after "read/write at 0x", so this compares the
        // whole pointer, not a truncated part of it.
        EXPECT_EQ(printedaddress(result.stderr_text), reinterpret_cast<uintptr_t>(bad))
            << result.stderr_text;
        EXPECT_EQ(result.stderr_text.find("returned"), std::string::npos) << c.method;
        // The tag is put back before freeing, because freeimage also checks it and would otherwise
        // take the fatal path in the parent.
        bad->type_tag = IMAGE_TYPE_TAG;
        freeimage(bad);
        freeimage(good);
    }
}

// Zeroing the whole graph context in the child leaves it with no device context. newimage must
// then end the child with the plain "ERROR message" banner, without the ZOR prefix. It must also
// print a nonzero address and the hint to construct PIMAGE after initgraph.
TEST_F(FatalError, ImageBuiltBeforeInitgraphEndsTheProgram) {
    SKIP_UNDER_WINE(kWineModalBox);
    IMAGE* built = nullptr;
    const testsupport::ChildResult result = testsupport::run_in_child([&] {
        // Only the child's copy is wiped, so the fixture's TearDown in the parent still finds its
        // pages.
        std::memset(static_cast<void*>(zorcontext), 0, sizeof(GraphContext));
        built = newimage();
        std::fputs("returned\n", stderr);
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, kExitStatus);
    const std::string& text = result.stderr_text;
    EXPECT_NE(text.find("ERROR message"), std::string::npos) << text;
    EXPECT_EQ(text.find("ZOR ERROR message"), std::string::npos) << text;
    EXPECT_NE(text.find("Fatal error: read/write at 0x"), std::string::npos) << text;
    EXPECT_NE(text.find(". At function 'newimage', construct PIMAGE before 'initgraph'?"),
              std::string::npos)
        << text;
    EXPECT_NE(printedaddress(text), 0u) << text;
    EXPECT_EQ(text.find("returned"), std::string::npos) << text;
    EXPECT_EQ(built, nullptr);  // the parent never sees the child's image
}

// The record's address is printed whole, also where pointers are wider than eight hex digits.
TEST_F(FatalError, ImageBuiltBeforeInitgraphNamesTheRecordsAddress) {
    SKIP_UNDER_WINE(kWineModalBox);
    // Raw storage lets the child run the IMAGE constructor at an address the parent knows
    // beforehand and can compare with the printed one. The parent releases it with operator delete
    // because no IMAGE was ever built there on its side.
    void* record = ::operator new(sizeof(IMAGE));
    const testsupport::ChildResult result = testsupport::run_in_child([&] {
        std::memset(static_cast<void*>(zorcontext), 0, sizeof(GraphContext));
        new (record) IMAGE();
    });
    EXPECT_EQ(result.exit_code, kExitStatus);
    EXPECT_EQ(printedaddress(result.stderr_text), reinterpret_cast<uintptr_t>(record))
        << result.stderr_text;
    ::operator delete(record);
}

// Control case: with an intact tag the same four methods run to the end, and the child exits with
// 0 and prints no fatal message.
TEST_F(FatalError, ImagesWithTheTagPassTheCheck) {
    SKIP_UNDER_WINE(kWineModalBox);
    PIMAGE good = newimage(4, 4);
    const testsupport::ChildResult result = testsupport::run_in_child([&] {
        // page(0) is the fixture's first page, so every call here has a real destination or
        // source.
        good->putimage(page(0), 0, 0, SRCCOPY);
        good->putimage_alphablend(page(0), 0, 0, 9, 0, 0, 0, 0);
        good->createimage(5, 5);
        good->copyimage(page(0));
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.stderr_text.find("Fatal error"), std::string::npos) << result.stderr_text;
    freeimage(good);
}

}  // namespace
}  // namespace imagetest
