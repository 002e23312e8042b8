// The variants of one pixel operation: its portable reference and the versions for wider
// instruction sets, of which the runtime uses the widest the processor has and the tests run
// every one.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "host/pixels/fast_paths.h"
#include "host/pixels/instruction_sets.h"

namespace host::pixels {

template <class Operation>
struct Variant {
    InstructionSet set;
    Operation operation;
};

template <class Operation>
class Variants {
  public:
    // Every variant built in, the reference (portable) first and the widest last; those the
    // processor cannot run are left out.
    Variants(std::initializer_list<Variant<Operation>> built) {
        for (const Variant<Operation>& v : built)
            if (processor_has(v.set)) available_.push_back(v);
    }
    std::span<const Variant<Operation>> available() const { return available_; }
    const Operation& reference() const { return available_.front().operation; }
    const Operation& widest() const { return available_.back().operation; }
    // The widest, or the reference while the fast paths are off.
    const Operation& chosen() const { return fast_paths_enabled() ? widest() : reference(); }

  private:
    std::vector<Variant<Operation>> available_;
};

}  // namespace host::pixels
