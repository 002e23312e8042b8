// The box and ray points the GDI arc calls take for an arc given as a centre, two angles in
// degrees (counterclockwise from three o'clock) and two radii.
#pragma once

struct ArcCorners {
    int left, top, right, bottom;
    int x_start, y_start, x_end, y_end;
};

ArcCorners arccorners(int x, int y, int start, int end, int rx, int ry);
