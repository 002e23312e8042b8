// The one switch between the fast pixel paths and their plain reference implementations.
#pragma once

namespace host::pixels {

// True unless ZOR_DISABLE_FAST=1 was in the environment at first use, or set_fast_paths(false).
bool fast_paths_enabled();
// Lets a test run the same operations both ways in one process.
void set_fast_paths(bool enabled);

}  // namespace host::pixels
