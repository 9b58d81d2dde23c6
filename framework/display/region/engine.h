// The engine's region: a set of polygons of 16-bit points, stored relative to the region's own
// origin, and a header that places and scales them. Programs use it through ZRRegion (region.h).
//
// A region is closed, or open while it records points. Unless a call says otherwise, it fails an
// assertion on an open region. A call that fails leaves its regions as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "framework/display/region/package.h"
#include "platform/handle.h"

// The form in which a region saves itself: text lines with these ends, unless it is binary.
inline constexpr int16_t kIOBinary = 0x1;
/// Binary numbers have their most significant byte first.
inline constexpr int16_t kIOReversed = 0x2;
inline constexpr int16_t kIOCarriageReturn = 0x4;
inline constexpr int16_t kIOLineFeed = 0x8;
inline constexpr int16_t kIOText = kIOCarriageReturn | kIOLineFeed;

/// A stored x appears on the device at x * nXScaleNumer / nXScaleDenom + nXOffset, and y likewise.
struct wRGNHEADER {
  int16_t nXOffset = 0;
  int16_t nYOffset = 0;
  /// On the device.
  int16_t nWidth = 0;
  int16_t nHeight = 0;
  int16_t nXScaleNumer = 0;
  int16_t nXScaleDenom = 0;
  int16_t nYScaleNumer = 0;
  int16_t nYScaleDenom = 0;
  int16_t bInverted = 0;
  /// Otherwise the fill is alternate.
  int16_t bFillWinding = 0;

  bool operator==(const wRGNHEADER&) const = default;
};

/// Writes all of the bytes.
using wWriteFn = std::function<wResult(std::span<const uint8_t> bytes)>;
/// Binary: reads up to data.size() bytes and says how many in `got`. Otherwise reads one line, with
/// or without its end, and puts a zero byte after it.
using wReadFn = std::function<wResult(std::span<uint8_t> data, int32_t& got, bool binary)>;

struct tagsemcontext;

class wRGN {
 public:
  struct Deleter {
    void operator()(wRGN* region) const { region->Free(); }
  };
  using Ptr = std::unique_ptr<wRGN, Deleter>;

  // The makers answer null on failure, and the package must be ready. Those that are given points
  // go through its scratch, which ends a recording that is under way.
  static Ptr NewThis(wRGNHELPER& package);
  static Ptr Init(wRGNHELPER& package) { return NewThis(package); }
  /// Any two opposite corners; both belong to the outline.
  static Ptr InitRect(wRGNHELPER& package, tagwpoint corner1, tagwpoint corner2);
  static Ptr InitPoly(wRGNHELPER& package, std::span<const tagwpoint> points);
  static Ptr InitPolys(wRGNHELPER& package, std::span<const tagwpoint> points,
                       std::span<const int16_t> counts);
  /// Reads any of the three stream forms.
  static Ptr Load(wRGNHELPER& package, const wReadFn& read, bool bigEndianHost = false);

  wRGN(const wRGN&) = delete;
  wRGN& operator=(const wRGN&) = delete;

  /// Ends the region, open or not. A Ptr calls this.
  wResult Free();
  /// Drops the polygons and keeps the header.
  wResult Clear();
  /// Back to what Init made, open or not.
  void Zero();

  // Recording. Each step is refused out of turn, or when the scratch is full.
  wResult Open();
  wResult AddPoint(tagwpoint point);
  /// Ends one polygon and begins the next.
  wResult AddPolygon();
  /// After an allocation error the recording is still open.
  wResult Close();

  /// Takes the polygons of the scratch, in device coordinates.
  wResult MakeRgnFromHelper();
  /// Takes the polygons of the scratch as they are, under the given header.
  wResult MakeRgnFromFileAndHelper(const wRGNHEADER& header, int16_t ioMode);

  /// A platform region for the caller to free; the result is 1 when there is none. May be open.
  wResult GetHandle(platform::RegionHandle& out) const;
  static wResult FreeHandle(platform::RegionHandle handle);

  wResult Offset(tagwpoint delta);
  /// Offset, open or not.
  wResult AddOffset(tagwpoint delta);
  /// Stretches the region over the rectangle.
  wResult MapRect(tagwpoint corner1, tagwpoint corner2);
  /// Stretches the region about its centre. The arguments are the new size, not a margin.
  wResult Inset(int16_t width, int16_t height);
  /// Both corners are inside.
  wResult GetBoundRect(tagwpoint& topLeft, tagwpoint& bottomRight) const;

  /// 1 when empty, 0 when not, kRgnRefused while open.
  wResult TestEmpty() const;
  // These answer 0 when they hold, and else 1. Identical regions share their memory; regions of
  // equal content have the same header and points, not merely the same shape.
  wResult TestIdentityEquivalence(const wRGN& other) const;
  wResult TestContentEquivalence(const wRGN& other) const;
  wResult TestEQ(const wRGN& other) const { return TestContentEquivalence(other); }
  wResult TestNE(const wRGN& other) const { return TestContentEquivalence(other) == 0 ? 1 : 0; }
  wResult TestSemanticEquivalence(const wRGN& /*other*/, tagsemcontext* /*context*/) const {
    return 0;
  }

  /// The source may be open.
  wResult DeepCopy(const wRGN& source);
  /// Shares the source's polygons. Either region may be changed or freed without harm to the other.
  wResult ShallowCopy(const wRGN& source);

  /// Moves the other's polygons into this region and zeroes the other. Refused beyond kMaxPolygons
  /// and for the region itself.
  wResult PolySetMerge(wRGN& other);
  /// The alternate fill turns merged polygons into holes, so this is right for a region inside.
  wResult Difference(wRGN& other) { return PolySetMerge(other); }

  // These need scan-line spans, which the engine does not have.
  wResult Union(const wRGN& /*other*/) { return kRgnRefused; }
  wResult Intersect(const wRGN& /*other*/) { return kRgnRefused; }
  wResult AND(const wRGN& /*other*/) { return kRgnRefused; }
  wResult OR(const wRGN& /*other*/) { return kRgnRefused; }
  wResult XOR(const wRGN& /*other*/) { return kRgnRefused; }
  wResult Invert() { return kRgnRefused; }
  wResult TestPoint(tagwpoint /*point*/) const { return kRgnRefused; }
  wResult TestRect(tagwpoint /*corner1*/, tagwpoint /*corner2*/) const { return kRgnRefused; }
  // Without spans there is nothing to convert, either way.
  wResult ExtractPolygons() { return kRgnDone; }
  wResult ConvertToSpans() { return kRgnDone; }

  /// In the form of the I/O mode. Stops at the callback's first error, and answers it.
  wResult Save(const wWriteFn& write, bool bigEndianHost = false);
  int16_t GetIOMode() const { return mContents.bIOMode; }
  void SetIOMode(int16_t mode) { mContents.bIOMode = mode; }

  const wRGNHEADER& GetHeader() const { return mContents.header; }
  /// The number of points of each polygon.
  std::span<const int16_t> GetCounts() const { return mContents.counts.Elements(); }
  /// The stored points, polygon after polygon.
  std::span<const tagwpoint> GetPoints() const { return mContents.points.Elements(); }

 private:
  /// Once a region has them, the blocks are never written to, since a shallow copy may share them.
  struct Contents {
    wBlock<int16_t> counts{};
    wBlock<tagwpoint> points{};
    wRGNHEADER header{};
    bool bPointsAreValid = false;
    int16_t bIOMode = kIOText;

    bool operator==(const Contents&) const = default;
  };

  explicit wRGN(wRGNHELPER& package) : pPackage(&package) {}
  ~wRGN() = default;

  bool IsRecording() const { return pPackage->pRecorder == this; }
  void StopRecording();
  /// Gives `contents` blocks of its own for so many polygons and points.
  wResult AllocRgn(Contents& contents, size_t polygons, size_t points) const;
  /// The same, filled with copies.
  wResult AllocRgn(Contents& contents, std::span<const int16_t> counts,
                   std::span<const tagwpoint> points) const;

  tagwmemthing rgnStore;
  wRGNHELPER* pPackage;
  Contents mContents;
  bool bOpened = false;
};
