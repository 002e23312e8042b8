// Arc length along an ellipse, counterclockwise from a starting parameter, by table.
#pragma once

#include <vector>

namespace host::gdi {

// The ellipse (a cos u, b sin u); offsets are parameter angles from the start, in [0, 2 pi].
class ArcLength {
  public:
    ArcLength(double a, double b, double start);

    double at(double offset) const;
    double offset_at(double length) const;
    double full_turn() const { return table_.back(); }

  private:
    std::vector<double> table_;  // length at offsets 0, step, 2 step, ... 2 pi
    double step_;
};

}  // namespace host::gdi
