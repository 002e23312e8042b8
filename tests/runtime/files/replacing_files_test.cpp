// saveimage over a file that is already there: racing saves, the replaced file's mode and links,
// and names as long as the system takes.
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/runtime/files/image_files_fixture.h"

namespace {

using namespace filestest;

mode_t modeof(const fs::path& path) {
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// A barrier that threads of several processes meet at, in memory they share.
class SharedBarrier {
  public:
    explicit SharedBarrier(unsigned count)
        : barrier_(static_cast<pthread_barrier_t*>(::mmap(nullptr, sizeof(pthread_barrier_t),
                                                          PROT_READ | PROT_WRITE,
                                                          MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        pthread_barrierattr_t shared;
        pthread_barrierattr_init(&shared);
        pthread_barrierattr_setpshared(&shared, PTHREAD_PROCESS_SHARED);
        pthread_barrier_init(barrier_, &shared, count);
        pthread_barrierattr_destroy(&shared);
    }
    ~SharedBarrier() { ::munmap(barrier_, sizeof(pthread_barrier_t)); }
    SharedBarrier(const SharedBarrier&) = delete;
    SharedBarrier& operator=(const SharedBarrier&) = delete;
    void wait() { pthread_barrier_wait(barrier_); }

  private:
    pthread_barrier_t* barrier_;
};

// Each of its own threads saves its own picture in rounds that start together with the other
// savers' rounds; the process ends with the number of saves that failed.
[[noreturn]] void saveinrounds(SharedBarrier& rounds, const std::string& path,
                               const std::vector<PIMAGE>& pictures, int count) {
    std::atomic<int> failed = 0;
    std::vector<std::thread> threads;
    for (PIMAGE picture : pictures)
        threads.emplace_back([&, picture] {
            for (int n = 0; n < count; ++n) {
                rounds.wait();
                if (saveimage(path.c_str(), picture) != 0) ++failed;
            }
        });
    for (std::thread& thread : threads) thread.join();
    std::_Exit(failed.load() > 100 ? 100 : failed.load());
}

// Two processes of two threads each save their own picture to one name in rounds, all at once,
// while this process loads it: every save succeeds, every load finds one whole picture, and no
// temporary file stays. The processes start with the same state, as forked programs do.
TEST_F(ImageFiles, RacingSavesToOneNameEachPutAWholePictureInPlace) {
    constexpr int kProcesses = 2;
    constexpr int kThreads = 2;
    constexpr int kRounds = 500;
    const std::string path = (folder_ / "shared.png").string();
    std::vector<PIMAGE> pictures;
    std::vector<std::vector<uint32_t>> words;
    for (int i = 0; i < kProcesses * kThreads; ++i) {
        pictures.push_back(newimage(16, 16));
        imagetest::fillwith(pictures.back(),
                            [i](int x, int y) { return uint32_t(i * 0x3F2E1D ^ (x + 16 * y)); });
        words.push_back(imagetest::pixelsof(pictures.back()));
    }
    SharedBarrier rounds(kProcesses * kThreads);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        if (child == 0)
            saveinrounds(rounds, path,
                         {pictures.begin() + p * kThreads, pictures.begin() + (p + 1) * kThreads},
                         kRounds);
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    int loads = 0;
    std::vector<std::string> wrong;
    std::vector<int> status(children.size(), -1);
    size_t running = children.size();
    // Only a guard against a hang: a child still running then is killed and fails below.
    const auto giveup = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (running > 0 && std::chrono::steady_clock::now() < giveup) {
        const int result = image_->loadimage(path.c_str());
        if (result == 0) {
            ++loads;
            if (std::find(words.begin(), words.end(), imagetest::pixelsof(image_)) == words.end())
                wrong.push_back("a picture none of the savers wrote");
        } else if (result != IMAGE_FILE_UNREADABLE || loads > 0) {
            wrong.push_back("load result " + std::to_string(result));
        }
        for (size_t i = 0; i < children.size(); ++i) {
            int ended = 0;
            if (status[i] != -1 || ::waitpid(children[i], &ended, WNOHANG) != children[i]) continue;
            status[i] = ended;
            --running;
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        if (status[i] != -1) continue;
        ::kill(children[i], SIGKILL);
        ::waitpid(children[i], &status[i], 0);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_TRUE(WIFEXITED(status[i])) << "saving process " << i << " did not end";
        EXPECT_EQ(WEXITSTATUS(status[i]), 0) << "saves that failed in process " << i;
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << loads << " loads, first: " << wrong[0];
    ASSERT_EQ(image_->loadimage(path.c_str()), 0);
    EXPECT_NE(std::find(words.begin(), words.end(), imagetest::pixelsof(image_)), words.end());
    EXPECT_EQ(listing(folder_), std::set<std::string>{"shared.png"});
    for (PIMAGE picture : pictures) freeimage(picture);
}

// The replaced file's permission bits stay; its name then holds a new file, so another hard
// link to the old one keeps the old bytes.
TEST_F(ImageFiles, ReplacingAFileKeepsItsModeButNotItsOtherLinks) {
    const fs::path path = folder_ / "kept.bmp";
    for (const mode_t mode : {0600, 0640, 0644, 0700, 0755}) {
        writefile(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_EQ(saveimage(path.c_str(), image_), 0);
        EXPECT_EQ(modeof(path), mode) << std::oct << mode;
        fs::remove(path);
    }
    writefile(path, "old");
    ASSERT_EQ(::link(path.c_str(), (folder_ / "other.bmp").c_str()), 0);
    ASSERT_EQ(saveimage(path.c_str(), image_), 0);
    EXPECT_EQ(readfile(folder_ / "other.bmp"), "old");
    EXPECT_EQ(fs::hard_link_count(path), 1u);
    PIMAGE loaded = newimage(1, 1);
    ASSERT_EQ(loadimage(path.c_str(), loaded), 0);
    EXPECT_EQ(imagetest::pixelsof(loaded), before_);
    freeimage(loaded);
    EXPECT_EQ(listing(folder_), (std::set<std::string>{"kept.bmp", "other.bmp"}));
}

// A name as long as the folder's file system takes saves and loads back; one byte more fails
// cleanly.
TEST_F(ImageFiles, NamesUpToTheSystemsLimitSaveAndLoadBack) {
    const long limit = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
    ASSERT_GE(limit, 238);
    std::set<std::string> saved;
    for (const long length : {238L, limit}) {
        const std::string name = std::string(size_t(length) - 4, char('a' + length % 26)) + ".png";
        const std::string path = (folder_ / name).string();
        ASSERT_EQ(saveimage(path.c_str(), image_), 0) << length;
        PIMAGE loaded = newimage(1, 1);
        ASSERT_EQ(loadimage(path.c_str(), loaded), 0) << length;
        EXPECT_EQ(imagetest::pixelsof(loaded), before_) << length;
        freeimage(loaded);
        saved.insert(name);
    }
    const std::string toolong = (folder_ / (std::string(size_t(limit) - 3, 'z') + ".png")).string();
    EXPECT_EQ(saveimage(toolong.c_str(), image_), IMAGE_FILE_WRITE_FAILED);
    EXPECT_EQ(listing(folder_), saved);
}

}  // namespace
