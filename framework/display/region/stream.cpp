// Saving and loading regions. All three forms hold the same sequence of tags and numbers:
//
//   magic, [size]   "RGHD", [size], the header's ten values, the number of polygons, their counts
//                   "RGPT", [size], x and y of every point
//
// "RGBN" has four bytes an item, least significant first. "NBGR" is the same with numbers and
// section tags reversed. "RGAS" has a line an item, and no sizes.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/exception.h"
#include "framework/display/region/axis.h"
#include "framework/display/region/engine.h"
#include "platform/byte_order.h"

namespace {

constexpr size_t kItemBytes = 4;
constexpr size_t kLongestLine = 64;

constexpr std::array kHeaderFields{&wRGNHEADER::nXOffset,     &wRGNHEADER::nYOffset,
                                   &wRGNHEADER::nWidth,       &wRGNHEADER::nHeight,
                                   &wRGNHEADER::nXScaleNumer, &wRGNHEADER::nXScaleDenom,
                                   &wRGNHEADER::nYScaleNumer, &wRGNHEADER::nYScaleDenom,
                                   &wRGNHEADER::bInverted,    &wRGNHEADER::bFillWinding};

struct Form {
  std::string_view magic;
  std::string_view headerTag;
  std::string_view pointsTag;
  int16_t ioMode;
};

constexpr Form kTextForm{"RGAS", "RGHD", "RGPT", kIOText};
constexpr Form kBinaryForm{"RGBN", "RGHD", "RGPT", kIOBinary};
constexpr Form kReversedForm{"NBGR", "DHGR", "TPGR", kIOBinary | kIOReversed};

bool IsBinary(int16_t ioMode) { return (ioMode & kIOBinary) != 0; }

const Form& FormOf(int16_t ioMode) {
  if (!IsBinary(ioMode)) return kTextForm;
  return (ioMode & kIOReversed) != 0 ? kReversedForm : kBinaryForm;
}

std::endian OrderOf(int16_t ioMode, bool bigEndianHost) {
  return ((ioMode & kIOReversed) != 0) != bigEndianHost ? std::endian::big : std::endian::little;
}

/// One call of the callback an item, and none after its first error.
class ItemWriter {
 public:
  ItemWriter(const wWriteFn& write, int16_t ioMode, bool bigEndianHost)
      : mWrite(write), mIOMode(ioMode), mOrder(OrderOf(ioMode, bigEndianHost)) {}

  void Number(int32_t value) {
    if (!IsBinary(mIOMode)) return Text(std::to_string(value));
    Put(platform::ByteWriter(mOrder).Write<int32_t>(value).Bytes());
  }

  void Section(std::string_view tag, size_t size) {
    if (!IsBinary(mIOMode)) return Text(std::string(tag));
    Put(platform::AsBytes(tag));
    Number(static_cast<int32_t>(size));
  }

  wResult Result() const { return mResult; }

 private:
  void Text(std::string line) {
    if ((mIOMode & kIOCarriageReturn) != 0) line += '\r';
    if ((mIOMode & kIOLineFeed) != 0) line += '\n';
    Put(platform::AsBytes(line));
  }

  void Put(std::span<const uint8_t> bytes) {
    if (mResult == kRgnDone) mResult = mWrite(bytes);
  }

  const wWriteFn& mWrite;
  int16_t mIOMode;
  std::endian mOrder;
  wResult mResult = kRgnDone;
};

/// After its first failure it reads no more and yields zeros, so Ok() can be tested at the end.
class ItemReader {
 public:
  /// Reads up to the header's first value.
  ItemReader(const wReadFn& read, bool bigEndianHost) : mRead(read) {
    const Item magic = Raw();
    for (const Form& form : {kTextForm, kBinaryForm, kReversedForm}) {
      if (platform::AsText(magic) == form.magic) mIOMode = form.ioMode;
    }
    Require(mIOMode != 0);
    mOrder = OrderOf(mIOMode, bigEndianHost);
    if (IsBinary(mIOMode)) {
      Raw();
      SkipSection();
    } else if (Line().empty()) {
      // That was only what the magic had left of its line.
      SkipSection();
    }
  }

  /// Neither a section's tag nor its size is checked.
  void SkipSection() {
    if (IsBinary(mIOMode)) {
      Raw();
      Raw();
    } else {
      Line();
    }
  }

  int16_t Number() {
    if (IsBinary(mIOMode)) return Low16(platform::ByteReader(Raw(), mOrder).Read<int32_t>());
    const std::string line = Line();
    const char* const start = line.data() + (line.starts_with('+') ? 1 : 0);
    int64_t value = 0;
    Require(std::from_chars(start, line.data() + line.size(), value).ec == std::errc());
    return Low16(value);
  }

  /// A number from 0 to `most`.
  int16_t Count(int32_t most) {
    const int16_t count = Number();
    Require(count >= 0 && count <= most);
    return mOk ? count : int16_t{0};
  }

  void Require(bool holds) { mOk = mOk && holds; }
  bool Ok() const { return mOk; }
  int16_t IOMode() const { return mIOMode; }

 private:
  using Item = std::array<uint8_t, kItemBytes>;

  Item Raw() {
    Item item{};
    int32_t got = 0;
    mOk = mOk && mRead(item, got, true) == kRgnDone && got == std::ssize(item);
    return item;
  }

  /// Without its end, and without blanks in front.
  std::string Line() {
    std::array<uint8_t, kLongestLine + 1> bytes{};
    int32_t got = 0;
    mOk = mOk && mRead(bytes, got, false) == kRgnDone;
    std::string_view line = platform::AsText(bytes);
    line = line.substr(0, line.find('\0'));
    line.remove_prefix(std::min(line.find_first_not_of(" \t\r\n"), line.size()));
    return std::string(line.substr(0, line.find_first_of("\r\n")));
  }

  const wReadFn& mRead;
  int16_t mIOMode = 0;
  std::endian mOrder = std::endian::little;
  bool mOk = true;
};

}  // namespace

wResult wRGN::Save(const wWriteFn& write, bool bigEndianHost) {
  Assert(!bOpened && write != nullptr);
  if (!mContents.bPointsAreValid) {
    if (const wResult error = ExtractPolygons()) return error;
  }
  const size_t headerSize = kItemBytes * (kHeaderFields.size() + 1 + GetCounts().size());
  const size_t pointsSize = kItemBytes * 2 * GetPoints().size();
  constexpr size_t kSectionStart = 2 * kItemBytes;
  const Form& form = FormOf(GetIOMode());

  ItemWriter out(write, GetIOMode(), bigEndianHost);
  out.Section(form.magic, kSectionStart + headerSize + kSectionStart + pointsSize);
  out.Section(form.headerTag, headerSize);
  for (const auto field : kHeaderFields) out.Number(GetHeader().*field);
  out.Number(static_cast<int32_t>(GetCounts().size()));
  for (const int16_t count : GetCounts()) out.Number(count);
  out.Section(form.pointsTag, pointsSize);
  for (const tagwpoint point : GetPoints()) {
    out.Number(point.x);
    out.Number(point.y);
  }
  return out.Result();
}

wRGN::Ptr wRGN::Load(wRGNHELPER& package, const wReadFn& read, bool bigEndianHost) {
  Assert(read != nullptr);
  Ptr region = NewThis(package);
  if (region == nullptr) return nullptr;

  ItemReader in(read, bigEndianHost);
  wRGNHEADER header;
  for (const auto field : kHeaderFields) header.*field = in.Number();
  std::vector<int16_t> counts(in.Count(kMaxPolygons));
  int32_t total = 0;
  for (int16_t& count : counts) {
    count = in.Count(package.GetMaxPoints() - 1 - total);
    total += count;
  }
  // Only an empty region has no scale.
  in.Require(counts.empty() || (header.nXScaleDenom != 0 && header.nYScaleDenom != 0));
  in.SkipSection();
  std::vector<tagwpoint> points(total);
  for (tagwpoint& point : points) point = {in.Number(), in.Number()};
  if (!in.Ok()) return nullptr;

  package.FillScratch(points, counts);
  if (region->MakeRgnFromFileAndHelper(header, in.IOMode()) != kRgnDone) return nullptr;
  return region;
}
