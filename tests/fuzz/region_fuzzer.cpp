// The input is a region stream in any of its three forms. The region is then saved, drawn, tested,
// stretched and merged.
#include <algorithm>
#include <array>

#include "framework/base/file.h"
#include "framework/display/canvas.h"
#include "framework/display/region/program_package.h"
#include "framework/display/region/region.h"
#include "tests/fuzz/fuzzer.h"

namespace {

constexpr const char* kFile = "input.rgn";
constexpr std::array<int16_t, 3> kForms{kIOBinary, kIOBinary | kIOReversed, kIOText};

wRGN::Ptr Load(std::string_view stream) {
  // Each call takes its share from the front of stream, which is this function's own view, so the
  // lambda may hold it by reference until Load returns.
  return wRGN::Load(GetRegionPackage(), [&](std::span<uint8_t> data, int32_t& got, bool binary) {
    if (stream.empty()) return kRgnRefused;
    // A line counts with its line break: "ab\ncd" gives 3. Where there is no break, find answers
    // npos, and adding 1 to that would give 0; the smaller size() gives one too many, which substr
    // cuts off.
    const size_t lineLength = std::min(stream.find('\n'), stream.size()) + 1;
    const std::string_view taken =
        stream.substr(0, binary ? data.size() : std::min(lineLength, data.size() - 1));
    std::ranges::copy(taken, data.begin());
    if (!binary) data[taken.size()] = 0;
    got = static_cast<int32_t>(taken.size());
    stream.remove_prefix(taken.size());
    return kRgnDone;
  });
}

std::string Save(wRGN& region, int16_t form) {
  std::string stream;
  region.SetIOMode(form);
  region.Save([&](std::span<const uint8_t> bytes) {
    stream += platform::AsText(bytes);
    return kRgnDone;
  });
  return stream;
}

void DrawAndHit(const ZRRegion& region) {
  TCanvas canvas;
  canvas.CreateSurface(16, 16);
  canvas.DrawRegion(region, {}, 0, kPenNone, ColorOf('W'), kBrushSolid);
  // 15 is the last row and column of the canvas. Points outside the region count as well: they
  // must be neither drawn nor hit.
  for (const int32_t at : {0, 5, 15}) {
    Check(region.CheckHit(at, at) == (PixelAt(canvas, at, at) != 0), "what is drawn is hit");
  }
  // The region's own corner may lie off the canvas, so there is no pixel to compare and the answer
  // is not used.
  region.CheckHit(region.GetBounds().GetLocation());
}

void Use(const ZRRegion& loaded) {
  DrawAndHit(loaded);
  ZRRegion changed(loaded);
  Check(changed == loaded, "a copy is equal");
  changed.Offset(3, -2);
  changed -= loaded;
  changed.Inset(7, 0);
  changed -= ZRRegion(2, 2, 9, 9);
  changed.MapRect({1, 1, 12, 12});
  DrawAndHit(changed);

  ZRRegion frame(0, 0, 14, 14);
  // What is left is the square without the loaded region, so holes of that region within the
  // square become filled parts.
  DrawAndHit(frame -= loaded);
}

class RegionFuzzer : public Fuzzer {
  std::vector<std::string> Seeds() override {
    const std::array<tagwpoint, 7> corners{
        {{1, 1}, {14, 1}, {14, 12}, {1, 12}, {4, 3}, {9, 5}, {3, 9}}};
    const wRGN::Ptr region = wRGN::InitPolys(GetRegionPackage(), corners, {{4, 3}});
    std::vector<std::string> seeds{Save(*wRGN::Init(GetRegionPackage()), kIOBinary)};
    for (const int16_t form : kForms) seeds.push_back(Save(*region, form));
    return seeds;
  }

  bool Read(std::string_view input) override {
    const wRGN::Ptr loaded = Load(input);
    // Starts as a region that is not empty, so that a refusal which cleared it would show.
    ZRRegion region(0, 0, 1, 1);
    // Asked before Save, which sets the region's form anew: after it, GetIOMode would no longer
    // tell how the input was written.
    const bool isText = loaded != nullptr && loaded->GetIOMode() == kIOText;
    // Files hold the binary forms only, so text goes into one after a conversion.
    drives.Write(kFile, isText ? Save(*loaded, kIOBinary) : input);
    TFile file(kFile);
    Check(region.Read(file) == (loaded != nullptr), "the engine and the wrapper agree");
    if (loaded == nullptr) {
      Check(region == ZRRegion(0, 0, 1, 1), "a refusal changes nothing");
      return false;
    }

    for (const int16_t form : kForms) {
      const wRGN::Ptr again = Load(Save(*loaded, form));
      Check(again != nullptr && again->TestEQ(*loaded) == 0, "a saved region loads as it was");
    }
    Use(region);
    return true;
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<RegionFuzzer>(); }
