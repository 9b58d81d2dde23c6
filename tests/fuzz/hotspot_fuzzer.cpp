// The input is a hotspot file, whose areas are then tested for hits.
#include <limits>

#include "framework/media/hotspot_areas.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/support/hotspot_file.h"

namespace {

constexpr const char* kFile = "input.spt";

class HotspotFuzzer : public Fuzzer {
  std::vector<std::string> Seeds() override {
    // The leading number counts the areas, and each name is followed by its count of rectangles.
    // The last seed has areas with one, none and two.
    return {HotspotFile({0}), HotspotFile({1, "All", 1, 0, 0, 640, 480}),
            HotspotFile({3, "Door", 1, -5, -5, 4, 4, "", 0, "All", 2, 1, 2, 3, 4, 9, 9, 0, 0})};
  }

  bool Read(std::string_view input) override {
    drives.Write(kFile, input);
    TRectHotspot areas;
    const bool loaded = areas.LoadData(kFile, kF_None);

    using Limits = std::numeric_limits<int32_t>;
    // The extremes would expose an overflow in the arithmetic on a rectangle's edges.
    for (const int32_t at : {Limits::min(), -1, 2, Limits::max()}) {
      const bool inAny = areas.CheckHit({at, at}, std::nullopt);
      Check(inAny || !areas.CheckHit({at, at}, "All"), "a hit in one area is a hit in the file");
    }
    if (const TList<TRect>* rects = areas.GetRectList("All")) {
      for (const TRect& rect : *rects) {
        // An empty rectangle, such as the seed's 9, 9, 0, 0, does not contain even its own corner.
        Check(rect.IsEmpty() || areas.CheckHit(rect.GetLocation(), "All"), "a corner is a hit");
      }
    }
    // The checks above also run after a refused load.
    return loaded;
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<HotspotFuzzer>(); }
