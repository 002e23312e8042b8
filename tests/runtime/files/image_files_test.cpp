// loadimage and saveimage: pictures saved and loaded back by name in every format we write, and
// every failure answered by its code with the image and the folder as they were.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "tests/host/ole/picture_fixtures.h"
#include "tests/runtime/files/image_files_fixture.h"

namespace {

using namespace filestest;

// One save-then-load case: the extension picks the format, width and height size the source, alpha
// asks for nonzero alpha bytes, and a tolerance above zero marks a lossy format that is compared
// byte by byte within it.
struct RoundTrip {
    const char* extension;
    int width;
    int height;
    bool alpha;     // some pixels carry a nonzero alpha byte
    int tolerance;  // per colour byte
};

// Gives each case a readable name such as "png_65x33_alpha". The instantiation below reuses it for
// test names, so no two cases may share extension, size and alpha.
void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << c.extension << "_" << c.width << "x" << c.height << (c.alpha ? "_alpha" : "");
}

class SaveThenLoad : public ImageFiles, public ::testing::WithParamInterface<RoundTrip> {};

// Lossless formats give back every word, alpha byte included; JPEG gives close colours with
// alpha 0, so its source is smooth, as photographs are.
TEST_P(SaveThenLoad, GivesThePixelsBack) {
    const RoundTrip& c = GetParam();
    PIMAGE source = newimage(c.width, c.height);
    // The tolerance alone decides lossiness: it picks the smooth source, the quality form of
    // saveimage and the looser comparison.
    const bool lossy = c.tolerance > 0;
    imagetest::fillwith(source, [&](int x, int y) {
        // A gradient: x=2, y=1 gives red 46, green 93, blue 0x60, so 0x2E5D60. At 65x33 red peaks
        // at 232 and green at 186, both within a byte.
        if (lossy) return uint32_t((x * 3 + 40) << 16 | (y * 3 + 90) << 8 | 0x60);
        // Multiplying by large odd constants scatters neighbouring colours, so a swapped, shifted
        // or flipped pixel cannot match by chance. The mask keeps the alpha byte zero.
        const uint32_t colour = (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) & 0xFFFFFFu;
        // (x + y) % 3 * 0x7F puts 0, 0x7F or 0xFE in the alpha byte, so one picture mixes zero and
        // nonzero alpha.
        return c.alpha ? colour | uint32_t((x + y) % 3 * 0x7F) << 24 : colour;
    });
    const fs::path path = folder_ / (std::string("picture.") + c.extension);
    ASSERT_EQ(lossy ? saveimage(path.c_str(), 95, source) : saveimage(path.c_str(), source), 0);
    // Only the saved name is in the folder, so the save left no temporary file beside it.
    EXPECT_EQ(listing(folder_), std::set<std::string>{path.filename().string()});
    // image_ starts at the fixture's 5x3, so these size checks show the load took the file's size.
    ASSERT_EQ(image_->loadimage(path.c_str()), 0);
    ASSERT_EQ(image_->width, c.width);
    ASSERT_EQ(image_->height, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const uint32_t want = source->pixels[y * c.width + x];
            const uint32_t got = image_->pixels[y * c.width + x];
            if (!lossy) {
                ASSERT_EQ(got, want) << x << "," << y;
                continue;
            }
            ASSERT_EQ(got >> 24, 0u);
            for (int shift : {0, 8, 16})
                ASSERT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), c.tolerance)
                    << x << "," << y;
        }
    // Freed only when every assertion held; an early ASSERT returns before this line.
    freeimage(source);
}

// The cases cover a single pixel, odd widths and both axis orders. "PNG" checks that the extension
// matches in upper case, and "jpeg" checks the long spelling beside "jpg".
INSTANTIATE_TEST_SUITE_P(
    Formats, SaveThenLoad,
    ::testing::Values(RoundTrip{"png", 1, 1, false, 0}, RoundTrip{"png", 7, 3, false, 0},
                      RoundTrip{"png", 65, 33, true, 0}, RoundTrip{"PNG", 2, 9, true, 0},
                      RoundTrip{"bmp", 1, 1, false, 0}, RoundTrip{"bmp", 7, 3, false, 0},
                      RoundTrip{"bmp", 65, 33, true, 0}, RoundTrip{"jpg", 1, 1, false, 12},
                      RoundTrip{"jpeg", 7, 3, false, 12}, RoundTrip{"jpg", 65, 33, false, 12}),
    [](const auto& info) {
        std::ostringstream name;
        PrintTo(info.param, &name);
        return name.str();
    });

TEST_F(ImageFiles, LoadFailuresGiveTheirCodeAndLeaveImageAndFolderAsTheyWere) {
    writefile(folder_ / "garbage.png", std::string(64, 'x'));
    writefile(folder_ / "empty.jpg", "");
    const std::string png = [] {
        const fixtures::Bytes b = fixtures::encode_png(fixtures::six_blocks());
        return std::string(b.begin(), b.end());
    }();
    writefile(folder_ / "truncated.png", png.substr(0, png.size() / 2));
    writefile(folder_ / "locked.png", png);
    ::chmod((folder_ / "locked.png").c_str(), 0);
    fs::create_directory(folder_ / "folder.png");
    const std::set<std::string> before = listing(folder_);
    struct Case {
        std::string path;
        int code;
    };
    // A name that opens no readable file (missing, under a missing folder, a directory, empty)
    // gives UNREADABLE. A file that opens but holds no whole picture gives UNKNOWN_FORMAT.
    std::vector<Case> cases = {
        {(folder_ / "missing.png").string(), IMAGE_FILE_UNREADABLE},
        {(folder_ / "no_folder" / "x.png").string(), IMAGE_FILE_UNREADABLE},
        {(folder_ / "folder.png").string(), IMAGE_FILE_UNREADABLE},
        {"", IMAGE_FILE_UNREADABLE},
        {(folder_ / "garbage.png").string(), IMAGE_FILE_UNKNOWN_FORMAT},
        {(folder_ / "empty.jpg").string(), IMAGE_FILE_UNKNOWN_FORMAT},
        {(folder_ / "truncated.png").string(), IMAGE_FILE_UNKNOWN_FORMAT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image_->loadimage(c.path.c_str()), c.code) << c.path;
        // The free form on an explicit image must answer exactly as the member form does.
        EXPECT_EQ(loadimage(c.path.c_str(), image_), c.code) << c.path;
        expect_image_unchanged();
    }
    // A null name counts as unreadable.
    EXPECT_EQ(image_->loadimage(nullptr), IMAGE_FILE_UNREADABLE);
    expect_image_unchanged();
    // A file its owner may not read.
    ::chmod(folder_.c_str(), 0755);
    const std::string locked = (folder_ / "locked.png").string();
    EXPECT_EQ(
        asplainuser([&] {
            const bool refused = image_->loadimage(locked.c_str()) == IMAGE_FILE_UNREADABLE;
            return refused && image_->width == 5 && imagetest::pixelsof(image_) == before_ ? 0 : 1;
        }),
        0);
    // No load created, removed or renamed anything in the folder.
    EXPECT_EQ(listing(folder_), before);
}

// A name whose open or read would wait for a writer (a pipe) or never end (a device) names no
// picture file and is refused at once. The loads run in a child process, so one that hangs
// fails the test instead of holding it.
TEST_F(ImageFiles, PipesAndDevicesAreRefusedWithoutWaiting) {
    const std::string fifo = (folder_ / "pipe.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const testsupport::ChildResult child = testsupport::run_in_child(
        [&] {
            int wrong = 0;
            const auto refused = [&](const std::string& path, const char* why) {
                const int result = image_->loadimage(path.c_str());
                if (result == IMAGE_FILE_UNREADABLE) return;
                std::fprintf(stderr, "%s (%s): %d\n", path.c_str(), why, result);
                ++wrong;
            };
            refused(fifo, "no writer: a blocking open waits for one");
            // O_NONBLOCK lets this open return at once. Holding a writer end means a reader's open
            // no longer waits, though its read would.
            const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            refused(fifo, "a writer that never writes: reading waits");
            ::close(writer);
            refused("/dev/zero", "bytes without end");
            refused("/dev/null", "a device");
            // The failed loads also must not have touched the image.
            if (image_->width != 5 || imagetest::pixelsof(image_) != before_) ++wrong;
            std::_Exit(wrong);
        },
        10000);
    EXPECT_TRUE(child.exited) << "a load did not return";
    EXPECT_EQ(child.exit_code, 0) << child.stderr_text;
    EXPECT_EQ(listing(folder_), std::set<std::string>{"pipe.png"});
}

TEST_F(ImageFiles, SaveFailuresGiveTheirCodeAndLeaveNoFileBehind) {
    fs::create_directory(folder_ / "folder.png");
    fs::create_directory(folder_ / "read_only");
    ::chmod((folder_ / "read_only").c_str(), 0500);
    const std::set<std::string> before = listing(folder_);
    struct Case {
        std::string path;
        int code;
    };
    // An extension with no writer (gif), no extension at all, and a bare "png" without a dot are
    // all refused before any file is opened. Unwritable places give WRITE_FAILED.
    std::vector<Case> cases = {
        {(folder_ / "picture.gif").string(), IMAGE_FILE_UNKNOWN_FORMAT},
        {(folder_ / "picture").string(), IMAGE_FILE_UNKNOWN_FORMAT},
        {(folder_ / "png").string(), IMAGE_FILE_UNKNOWN_FORMAT},
        {(folder_ / "no_folder" / "x.png").string(), IMAGE_FILE_WRITE_FAILED},
        {(folder_ / "folder.png").string(), IMAGE_FILE_WRITE_FAILED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saveimage(c.path.c_str(), image_), c.code) << c.path;
        // The quality form takes the same path to the same codes.
        EXPECT_EQ(image_->saveimage(c.path.c_str(), 50), c.code) << c.path;
    }
    // A null name on save reads as an unknown format, not as unreadable as on load.
    EXPECT_EQ(saveimage(nullptr, image_), IMAGE_FILE_UNKNOWN_FORMAT);
    // A folder its owner may not write in.
    ::chmod(folder_.c_str(), 0755);
    const std::string read_only = (folder_ / "read_only" / "x.bmp").string();
    EXPECT_EQ(asplainuser([&] {
                  return saveimage(read_only.c_str(), image_) == IMAGE_FILE_WRITE_FAILED ? 0 : 1;
              }),
              0);
    EXPECT_EQ(listing(folder_), before);
    EXPECT_TRUE(listing(folder_ / "read_only").empty());
    // The directory at the picture's name survives: a failed save replaced nothing.
    EXPECT_TRUE(fs::is_directory(folder_ / "folder.png"));
    expect_image_unchanged();
}

// The file being replaced stays whole when the new one cannot be written to its end: here the
// process may not write files past 100 bytes.
TEST_F(ImageFiles, AFailedSaveLeavesTheOldFileIntact) {
    const fs::path path = folder_ / "kept.png";
    const std::string old_bytes = "the old file, which must survive";
    writefile(path, old_bytes);
    PIMAGE large = newimage(200, 200);
    imagetest::fillwith(large, [](int x, int y) { return uint32_t(x * 7919 ^ y * 104729); });
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit before_limit = {};
    ::getrlimit(RLIMIT_FSIZE, &before_limit);
    rlimit small = before_limit;
    small.rlim_cur = 100;
    // 100 bytes holds the 32-byte old file but not a 200x200 picture of scattered colours.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = saveimage(path.c_str(), large);
    ::setrlimit(RLIMIT_FSIZE, &before_limit);
    EXPECT_EQ(result, IMAGE_FILE_WRITE_FAILED);
    EXPECT_EQ(readfile(path), old_bytes);
    // The partial new file did not stay under any name.
    EXPECT_EQ(listing(folder_), std::set<std::string>{"kept.png"});
    // Without the limit the same save replaces it.
    ASSERT_EQ(saveimage(path.c_str(), large), 0);
    EXPECT_NE(readfile(path), old_bytes);
    EXPECT_EQ(listing(folder_), std::set<std::string>{"kept.png"});
    freeimage(large);
}

TEST_F(ImageFiles, NamesAreUtf8AndJpegQualityChangesTheFile) {
    PIMAGE photo = newimage(64, 64);
    imagetest::fillwith(photo,
                        [](int x, int y) { return uint32_t(x * 4 << 16 | y * 4 << 8 | (x ^ y)); });
    const fs::path rough = folder_ / "grün_10.jpg";
    const fs::path fine = folder_ / "grün_95.jpg";
    ASSERT_EQ(photo->saveimage(rough.c_str(), 10), 0);
    ASSERT_EQ(photo->saveimage(fine.c_str(), 95), 0);
    // u8path builds the expected name from UTF-8, so this shows the bytes given to saveimage
    // became the file's name unchanged.
    EXPECT_TRUE(fs::exists(fs::u8path("/tmp") / folder_.filename() / fs::u8path("grün_10.jpg")));
    // Quality 10 must give a smaller file than quality 95 from the same pixels.
    EXPECT_LT(fs::file_size(rough), fs::file_size(fine));
    ASSERT_EQ(image_->loadimage(fine.c_str()), 0);
    EXPECT_EQ(image_->width, 64);
    freeimage(photo);
}

// The free forms follow the image argument rule: null is the current target; loading into it
// lowers the update mark, saving it does not.
TEST_F(ImageFiles, FreeFormsResolveTheImageArgument) {
    const fs::path path = folder_ / "target.bmp";
    imagetest::fillwith(page(0), [](int x, int y) { return uint32_t(x + 1000 * y); });
    // The one-argument form saves the current target, page 0 here.
    ASSERT_EQ(saveimage(path.c_str()), 0);
    // Saving the target does not lower the mark.
    EXPECT_EQ(mark(), 255);
    ASSERT_EQ(image_->loadimage(path.c_str()), 0);
    EXPECT_EQ(imagetest::pixelsof(image_), imagetest::pixelsof(page(0)));
    ASSERT_EQ(saveimage(path.c_str(), image_), 0);
    ASSERT_EQ(loadimage(path.c_str()), 0);
    // Loading into the target lowers the mark.
    EXPECT_LT(mark(), 255);
    EXPECT_EQ(imagetest::pixelsof(page(0)), imagetest::pixelsof(image_));
    // A pointer to no image record is answered with BAD_IMAGE by both free forms instead of being
    // used.
    EXPECT_EQ(loadimage(path.c_str(), reinterpret_cast<PIMAGE>(7)), IMAGE_FILE_BAD_IMAGE);
    EXPECT_EQ(saveimage(path.c_str(), reinterpret_cast<PIMAGE>(7)), IMAGE_FILE_BAD_IMAGE);
}

}  // namespace
