// The folder and image that the image file tests work in, and the file helpers they share.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "tests/runtime/image/graph_fixture.h"
#include "tests/support/child_process.h"

namespace filestest {

namespace fs = std::filesystem;
using imagetest::GraphFixture;

inline std::string readfile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void writefile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The result of check (0 when it held) run with the rights of a plain user: when this process
// has root's, which pass over permissions, in a child that has given them up.
inline int asplainuser(const std::function<int()>& check) {
    if (::geteuid() != 0) return check();
    constexpr uid_t kNobody = 65534;
    const testsupport::ChildResult child = testsupport::run_in_child([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(90);
        std::_Exit(check());
    });
    return child.exited ? child.exit_code : -1;
}

class ImageFiles : public GraphFixture {
  protected:
    void SetUp() override {
        GraphFixture::SetUp();
        char pattern[] = "/tmp/zor_files_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        image_ = newimage(5, 3);
        imagetest::fillwith(image_, [](int x, int y) { return 0x102030u * (x + 1) + y; });
        before_ = imagetest::pixelsof(image_);
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            ::chmod(entry.path().c_str(), 0700);
        ::chmod(folder_.c_str(), 0700);
        fs::remove_all(folder_);
        freeimage(image_);
        GraphFixture::TearDown();
    }

    std::set<std::string> listing(const fs::path& where) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(where))
            names.insert(entry.path().filename().string());
        return names;
    }
    void expect_image_unchanged() const {
        EXPECT_EQ(image_->width, 5);
        EXPECT_EQ(image_->height, 3);
        EXPECT_EQ(imagetest::pixelsof(image_), before_);
    }

    fs::path folder_;
    PIMAGE image_ = nullptr;
    std::vector<uint32_t> before_;
};

}  // namespace filestest
