#pragma once

#include "LandFile.hpp"

#include <vector>

namespace ui::map {

// A bin's piece of a shoreline: either a ring within the bin or a run from one side of it to a side,
// with the land on its left as GSHHG orients its shorelines.
struct ShorePiece {
    BinRing points;
    bool closed = false;
};

// The land of one bin as rings that fill it under the even-odd rule: each run is closed by the
// bin's sides, counter-clockwise from where it leaves to where the next run enters, and rings
// within the bin are islands. A bin no run crosses is land or water throughout, as `landAtCorners`
// says.
BinLand landRings(const std::vector<ShorePiece>& pieces, bool landAtCorners);

// The land of a bin for views from further away: its outlines strayed from by at most `tolerance`
// (in 1/65535 of the side) between the points on the bin's sides, which stay so that neighbouring
// bins still meet; islands within that tolerance are left out.
BinLand simplified(const BinLand& land, double tolerance);

} // namespace ui::map
