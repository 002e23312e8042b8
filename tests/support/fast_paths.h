// Running code through the fast pixel paths or through the plain reference implementations,
// and both ways for a comparison. The switch is the whole process's: host/gdi and runtime/image.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "host/pixels/fast_paths.h"

namespace testsupport {

// Sets the fast paths on or off for its lifetime and then puts back what it found.
class ScopedFastPaths {
  public:
    explicit ScopedFastPaths(bool enabled) : before_(host::pixels::fast_paths_enabled()) {
        host::pixels::set_fast_paths(enabled);
    }
    ~ScopedFastPaths() { host::pixels::set_fast_paths(before_); }
    ScopedFastPaths(const ScopedFastPaths&) = delete;
    ScopedFastPaths& operator=(const ScopedFastPaths&) = delete;

  private:
    bool before_;
};

template <class Result>
struct BothWays {
    Result fast;
    Result reference;
};

// run() once with the fast paths on, then once with them off.
template <class Run>
auto both_ways(Run run) -> BothWays<decltype(run())> {
    auto through = [&run](bool fast) {
        ScopedFastPaths fast_paths(fast);
        return run();
    };
    auto fast = through(true);
    auto reference = through(false);
    return {std::move(fast), std::move(reference)};
}

// A fixture run once each way: the parameter is true for the fast paths.
class FastOrReference : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { scope_.emplace(GetParam()); }
    void TearDown() override { scope_.reset(); }

  private:
    std::optional<ScopedFastPaths> scope_;
};

}  // namespace testsupport
