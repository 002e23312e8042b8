// A fixture for the GDI tests that run once through the fast paths and once through the plain
// reference implementations: the parameter says which, and every test ends with the fast paths on.
#pragma once

#include <gtest/gtest.h>

#include "host/gdi/fast_paths.h"

namespace gditest {

class FastOrReference : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { host::gdi::set_fast_paths(GetParam()); }
    void TearDown() override { host::gdi::set_fast_paths(true); }
};

}  // namespace gditest
