// The rows of a filled ellipse: each row from the leftmost to the rightmost pixel of the thin
// ring in it, so the fill and the one-pixel outline of the same box meet without a gap.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gdi/arc_geometry.h"

namespace host::gdi {

class FilledEllipse {
  public:
    explicit FilledEllipse(const ArcGeometry& arc);

    int64_t top() const { return top_; }
    int64_t bottom() const { return top_ + static_cast<int64_t>(left_.size()); }  // exclusive
    // Columns [left(y), right(y)) of row y, top() <= y < bottom().
    int64_t left(int64_t y) const { return left_[static_cast<size_t>(y - top_)]; }
    int64_t right(int64_t y) const { return right_[static_cast<size_t>(y - top_)]; }

  private:
    // Takes in the ring points from (from_x, y) to (to_x, y), from_x <= to_x (doubled, y-up, from
    // the centre).
    void widen(const ArcGeometry& arc, int64_t y, int64_t from_x, int64_t to_x);

    int64_t top_ = 0;
    std::vector<int64_t> left_;
    std::vector<int64_t> right_;
};

}  // namespace host::gdi
