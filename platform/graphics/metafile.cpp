/*
 * Plays a recorded picture onto a device context by reading its records in turn and making the
 * drawing calls they stand for. SetMetaFileBits checks the header and cuts it off; PlayMetaFile
 * then has PlayRecords hand the fields of one record after another to a Player. The Player carries
 * the window, text alignment and object table from record to record, and sets colours, modes and
 * position directly in the device context. Points are mapped to the viewport as they are read,
 * pens and fonts when they are selected. The drawing state is put back at the end.
 */
#include "platform/graphics/metafile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "platform/byte_order.h"
#include "platform/graphics/device_context.h"

namespace platform {
namespace {

/// Lengths in a metafile count 16-bit words.
constexpr size_t kWord = 2;
// A 32-bit size and a 16-bit function number. The size a record states includes these six bytes.
constexpr size_t kRecordHeadSize = 6;

// A number that is not listed is passed over without spoiling the result. Functions that create
// objects have to be listed even when the object is not played, or later places would shift.
enum class Function : uint16_t {
  kEnd = 0x0000,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetBkMode = 0x0102,
  kSetPolyFillMode = 0x0106,
  kSetTextAlign = 0x012E,
  kCreatePen = 0x02FA,
  kCreateFont = 0x02FB,
  kCreateBrush = 0x02FC,
  kCreatePalette = 0x00F7,
  kCreateDibPatternBrush = 0x0142,
  kCreatePatternBrush = 0x01F9,
  kCreateRegion = 0x06FF,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kPolyPolygon = 0x0538,
  kTextOut = 0x0521,
  kExtTextOut = 0x0A32,
};

// Any other style is played as a solid brush.
enum BrushStyle : uint16_t { kHollowBrush = 1, kHatchedBrush = 2 };

/// Centre and baseline each include the bit of the value before them.
enum TextAlignment : uint16_t {
  kAtPosition = 0x01,
  kAlignRight = 0x02,
  kAlignCenter = 0x06,
  kAlignBottom = 0x08,
  kAlignBaseline = 0x18,
};

enum TextOption : uint16_t { kFillBox = 0x02, kClipToBox = 0x04 };

/// A kind of object that is not played. It takes its place in the table like any other.
struct Unplayed {};

/// Sizes are the picture's own until the object is selected.
using Object = std::variant<Unplayed, Pen, Brush, LogFont>;

/// Records name an object by its place, and a new object takes the lowest place that is free.
class ObjectPlaces {
 public:
  bool Add(Object object) {
    if (!mFree.empty()) {
      // The set is ordered, so its first entry is the lowest free place. After places 0, 1 and 2
      // are filled and 1 is deleted, the next object goes to 1 and the one after it to 3.
      mObjects[mFree.extract(mFree.begin()).value()] = std::move(object);
      return true;
    }
    // Records name places in 16 bits, so an object beyond place 65535 could never be reached.
    if (!std::in_range<uint16_t>(mObjects.size())) return false;
    mObjects.push_back(std::move(object));
    return true;
  }

  // The pointer holds until the next Add, which may move or replace the objects.
  const Object* Find(uint16_t place) const {
    return place < mObjects.size() && !mFree.contains(place) ? &mObjects[place] : nullptr;
  }

  // The object stays in the vector until its place is reused; Find hides it meanwhile, so a second
  // delete answers false.
  bool Delete(uint16_t place) { return Find(place) != nullptr && mFree.insert(place).second; }

 private:
  std::vector<Object> mObjects;
  std::set<uint16_t> mFree;
};

// The braces fix the order of the two reads, which the arguments of an ordinary call would not.
Point ReadXY(ByteReader& fields) { return {fields.Read<int16_t>(), fields.Read<int16_t>()}; }

/// A call's own arguments are stored last one first.
Point ReadYX(ByteReader& fields) {
  const Point swapped = ReadXY(fields);
  return {swapped.y, swapped.x};
}

Pen ReadPen(ByteReader& fields) {
  constexpr uint16_t kStyleBits = 0x0F;
  const auto style = fields.Read<uint16_t>() & kStyleBits;
  // Higher style bits are masked off, and a style past PS_NULL becomes solid. The width is stored
  // as a point of which x alone counts, but both halves must be read to reach the colour.
  return {.style = style <= PS_NULL ? static_cast<PenStyle>(style) : PS_SOLID,
          .width = ReadXY(fields).x,
          .color = fields.Read<ColorRef>()};
}

Brush ReadBrush(ByteReader& fields) {
  const auto style = fields.Read<uint16_t>();
  Brush brush{.hollow = style == kHollowBrush, .color = fields.Read<ColorRef>()};
  const auto hatch = fields.Read<uint16_t>();
  // A hatched brush with an unknown hatch falls back to a solid one.
  if (style == kHatchedBrush && hatch <= HS_DIAGCROSS) brush.hatch = static_cast<HatchStyle>(hatch);
  return brush;
}

LogFont ReadFont(ByteReader& fields) {
  constexpr size_t kMaxFaceName = 32;
  LogFont font;
  font.height = fields.Read<int16_t>();
  fields.Skip(3 * kWord);  // Width, escapement and orientation.
  font.weight = fields.Read<int16_t>();
  font.italic = fields.Read<uint8_t>() != 0;
  font.underline = fields.Read<uint8_t>() != 0;
  font.strikeOut = fields.Read<uint8_t>() != 0;
  fields.Skip(5);  // Character set, two precisions, quality, pitch and family.
  // The name may be shorter than its full 32 bytes, so taking no more than remains keeps such a
  // record valid. It ends at the first zero byte, if there is one.
  const std::string_view name = fields.TakeText(std::min(fields.Remaining(), kMaxFaceName));
  font.faceName = name.substr(0, name.find('\0'));
  return font;
}

/// Each call that plays a record reads all its fields first, and answers false, having drawn
/// nothing, when they are not all there.
class Player {
 public:
  // The window starts out as large as the viewport, so until a record changes it lengths are
  // played at their own size.
  Player(DcHandle dc, DeviceContext& context, Size viewport)
      : mDc(dc), mContext(context), mViewport(viewport), mExtent(viewport) {}

  bool Play(Function function, ByteReader& fields);

 private:
  static int32_t Scale(int32_t length, int32_t to, int32_t from);
  Point Map(Point point) const;
  Rect MapBox(Point first, Point second) const;
  std::vector<Point> ReadPoints(ByteReader& fields, size_t count) const;

  bool SetExtent(Point extent);
  bool Select(const Object* object);
  bool Use(Unplayed) { return true; }
  bool Use(const Pen& pen);
  bool Use(const Brush& brush);
  bool Use(LogFont font);
  bool SelectNew(auto tool);

  bool DrawInBox(bool (*draw)(DcHandle, const Rect&), ByteReader& fields);
  bool DrawPoints(bool (*draw)(DcHandle, std::span<const Point>), ByteReader& fields);
  bool DrawPolygons(ByteReader& fields);
  bool DrawPlainText(ByteReader& fields);
  bool DrawExtendedText(ByteReader& fields);
  bool DrawAligned(Point at, std::string_view text);

  DcHandle mDc;
  DeviceContext& mContext;
  Size mViewport;
  Point mOrigin;
  Size mExtent;
  uint16_t mAlignment = 0;
  ObjectPlaces mObjects;
};

bool Player::Play(Function function, ByteReader& fields) {
  // The value is read before this runs, so Ok() already covers its fields and a record cut short
  // leaves the setting as it was.
  const auto store = [&fields](auto& setting, auto value) {
    if (fields.Ok()) setting = value;
    return fields.Ok();
  };
  const auto add = [&](Object object) {
    // A damaged record still fills a place, with an Unplayed, so that later records find their
    // objects where they expect them.
    return mObjects.Add(fields.Ok() ? std::move(object) : Unplayed{}) && fields.Ok();
  };
  switch (function) {
    case Function::kSetWindowOrg:
      return store(mOrigin, ReadYX(fields));
    case Function::kSetWindowExt:
      return SetExtent(ReadYX(fields));
    case Function::kSetBkColor:
      return store(mContext.backgroundColor, fields.Read<ColorRef>());
    case Function::kSetTextColor:
      return store(mContext.textColor, fields.Read<ColorRef>());
    case Function::kSetBkMode:
      return store(mContext.backgroundMode,
                   fields.Read<uint16_t>() == TRANSPARENT ? TRANSPARENT : OPAQUE);
    case Function::kSetPolyFillMode:
      return store(mContext.fillMode, fields.Read<uint16_t>() == WINDING ? WINDING : ALTERNATE);
    case Function::kSetTextAlign:
      return store(mAlignment, fields.Read<uint16_t>());

    case Function::kCreatePen:
      return add(ReadPen(fields));
    case Function::kCreateBrush:
      return add(ReadBrush(fields));
    case Function::kCreateFont:
      return add(ReadFont(fields));
    case Function::kCreatePalette:
    case Function::kCreateDibPatternBrush:
    case Function::kCreatePatternBrush:
    case Function::kCreateRegion:
      return add(Unplayed{});
    case Function::kSelectObject:
    case Function::kDeleteObject: {
      const auto place = fields.Read<uint16_t>();
      if (!fields.Ok()) return false;
      return function == Function::kSelectObject ? Select(mObjects.Find(place))
                                                 : mObjects.Delete(place);
    }

    case Function::kMoveTo:
      // Kept in device coordinates, so a later change of the window does not move it.
      return store(mContext.position, Map(ReadYX(fields)));
    case Function::kLineTo: {
      const Point to = Map(ReadYX(fields));
      return fields.Ok() && LineTo(mDc, to.x, to.y);
    }
    case Function::kRectangle:
      return DrawInBox(Rectangle, fields);
    case Function::kEllipse:
      return DrawInBox(Ellipse, fields);
    case Function::kPolyline:
      return DrawPoints(Polyline, fields);
    case Function::kPolygon:
      return DrawPoints(Polygon, fields);
    case Function::kPolyPolygon:
      return DrawPolygons(fields);
    case Function::kTextOut:
      return DrawPlainText(fields);
    case Function::kExtTextOut:
      return DrawExtendedText(fields);
    default:
      return true;
  }
}

int32_t Player::Scale(int32_t length, int32_t to, int32_t from) {
  // Worked out in floating point, since the product can exceed 32 bits. A length of 40 in a window
  // of 200 on a viewport of 50 gives 10. A negative extent flips the sign, and so mirrors the
  // picture.
  return Confine(std::llround(static_cast<double>(length) * to / from));
}

Point Player::Map(Point point) const {
  return {Scale(point.x - mOrigin.x, mViewport.width, mExtent.width),
          Scale(point.y - mOrigin.y, mViewport.height, mExtent.height)};
}

Rect Player::MapBox(Point first, Point second) const {
  // Maps both corners rather than a corner and a size, so boxes that share an edge still share it
  // after rounding.
  return {Map(first).x, Map(first).y, Map(second).x, Map(second).y};
}

std::vector<Point> Player::ReadPoints(ByteReader& fields, size_t count) const {
  // Taking the bytes first keeps a false count from reserving anything.
  ByteReader list(fields.Take(count * 2 * kWord));
  std::vector<Point> points;
  while (list.Remaining() > 0) points.push_back(Map(ReadXY(list)));
  // The list has its own reader, so callers judge a short record by `fields`, not by the points
  // returned.
  return points;
}

bool Player::SetExtent(Point extent) {
  // Scale divides by the extent, so a zero on either axis is refused and the old window stays.
  if (extent.x == 0 || extent.y == 0) return false;
  mExtent = {extent.x, extent.y};
  return true;
}

bool Player::Select(const Object* object) {
  return object != nullptr && std::visit([this](const auto& tool) { return Use(tool); }, *object);
}

/// The tool needs no handle afterwards: it lives for as long as it stays selected.
bool Player::SelectNew(auto tool) {
  // Selecting comes first: once the handle is deleted there is nothing left to select by.
  SelectObject(mDc, tool);
  return DeleteObject(tool);
}

bool Player::Use(const Pen& pen) {
  // The absolute value allows for a mirrored window. A width of 3 scaled by 100 / 1000 rounds to
  // 0, which CreatePen raises to 1.
  const int32_t width = std::abs(Scale(pen.width, mViewport.width, mExtent.width));
  return SelectNew(CreatePen(pen.style, width, pen.color));
}

// Added to the table directly, because the Create functions offer no way to make a hollow brush.
bool Player::Use(const Brush& brush) { return SelectNew(Brushes().Add(brush)); }

bool Player::Use(LogFont font) {
  // At least 1, because a small font rounded to 0 would turn into the system font's height. The
  // sign is put back afterwards: -100 scaled by 200 / 1000 becomes -20.
  const int32_t size = std::max(std::abs(Scale(font.height, mViewport.height, mExtent.height)), 1);
  if (font.height != 0) font.height = font.height < 0 ? -size : size;
  return SelectNew(CreateFontIndirect(font));
}

bool Player::DrawInBox(bool (*draw)(DcHandle, const Rect&), ByteReader& fields) {
  // Arguments are stored in reverse, so the right and bottom edges come before the left and top.
  const Point second = ReadYX(fields);
  const Point first = ReadYX(fields);
  return fields.Ok() && draw(mDc, MapBox(first, second));
}

bool Player::DrawPoints(bool (*draw)(DcHandle, std::span<const Point>), ByteReader& fields) {
  const std::vector<Point> points = ReadPoints(fields, fields.Read<uint16_t>());
  return fields.Ok() && draw(mDc, points);
}

bool Player::DrawPolygons(ByteReader& fields) {
  ByteReader list(fields.Take(fields.Read<uint16_t>() * kWord));
  std::vector<int32_t> counts;
  while (list.Remaining() > 0) counts.push_back(list.Read<uint16_t>());
  const std::vector<Point> points =
      ReadPoints(fields, std::accumulate(counts.begin(), counts.end(), size_t{0}));
  return fields.Ok() && PolyPolygon(mDc, points, counts);
}

bool Player::DrawPlainText(ByteReader& fields) {
  const auto length = fields.Read<uint16_t>();
  const std::string_view text = fields.TakeText(length);
  // Text is padded to whole words: 5 characters are followed by one spare byte before the
  // position.
  fields.Skip(length % kWord);
  const Point at = Map(ReadYX(fields));
  return fields.Ok() && DrawAligned(at, text);
}

/// The characters keep the font's own spacing, and are not clipped.
bool Player::DrawExtendedText(ByteReader& fields) {
  const Point at = Map(ReadYX(fields));
  const auto length = fields.Read<uint16_t>();
  const auto options = fields.Read<uint16_t>();
  Rect box;
  if ((options & (kFillBox | kClipToBox)) != 0) {
    // Read in a statement of its own, as two reads among the arguments of one call could happen in
    // either order. The box is present only with one of these options, and is read even for
    // clipping alone, to reach the text.
    const Point first = ReadXY(fields);
    box = MapBox(first, ReadXY(fields));
  }
  const std::string_view text = fields.TakeText(length);
  // Checked before the box is filled, so that a record cut short draws nothing at all.
  if (!fields.Ok()) return false;
  if ((options & kFillBox) != 0) {
    const BrushHandle background = CreateSolidBrush(mContext.backgroundColor);
    FillRect(mDc, box, background);
    DeleteObject(background);
  }
  return DrawAligned(at, text);
}

bool Player::DrawAligned(Point at, std::string_view text) {
  // Compares all the bits, since centre contains the right bit and baseline the bottom bit.
  const auto has = [this](TextAlignment bits) { return (mAlignment & bits) == bits; };
  const Size size = GetTextExtent(mDc, text);
  if (has(kAtPosition)) at = mContext.position;
  // For text 40 wide at x = 100, right alignment starts at 60 and centring at 80.
  if (has(kAlignRight)) at.x -= has(kAlignCenter) ? size.width / 2 : size.width;
  if (has(kAtPosition) && !has(kAlignCenter)) {
    // The position moves to the far end of the text, ready for the next piece; centred text leaves
    // it alone. This comes before the vertical shift below, so the position keeps its own height.
    MoveTo(mDc, has(kAlignRight) ? at.x : at.x + size.width, at.y);
  }
  if (has(kAlignBottom)) at.y -= has(kAlignBaseline) ? GetTextMetrics(mDc).ascent : size.height;
  return TextOut(mDc, at.x, at.y, text);
}

bool PlayRecords(Player& player, ByteReader records) {
  bool sound = true;
  for (;;) {
    const uint64_t size = uint64_t{records.Read<uint32_t>()} * kWord;
    const auto function = static_cast<Function>(records.Read<uint16_t>());
    // Records that run out before an end record give false, though what came earlier has been
    // drawn.
    if (!records.Ok()) return false;
    if (function == Function::kEnd) return sound;
    // A size below the head would wrap around in the subtraction, and one past the end leaves no
    // way to find the next record, so playing stops here.
    if (size < kRecordHeadSize || size - kRecordHeadSize > records.Remaining()) return false;
    ByteReader fields(records.Take(size - kRecordHeadSize));
    // A record that fails is noted and the rest still play, because its size tells where the next
    // one starts.
    if (!player.Play(function, fields)) sound = false;
  }
}

}  // namespace

// Answers the whole size in bytes that the header states, or 0 if it is not a known header. The
// header alone is enough, so a caller can ask before reading the rest.
uint64_t GetMetaFileSize(std::span<const uint8_t> header) {
  constexpr uint16_t kInMemory = 1;
  constexpr uint16_t kOnDisk = 2;
  ByteReader fields(header);
  const auto type = fields.Read<uint16_t>();
  const size_t headerSize = fields.Read<uint16_t>() * kWord;
  fields.Skip(kWord);  // The version.
  // Widened before doubling, since a 32-bit count of words can stand for more bytes than 32 bits
  // can hold.
  const uint64_t size = uint64_t{fields.Read<uint32_t>()} * kWord;
  const bool known = (type == kInMemory || type == kOnDisk) && headerSize == kMetaHeaderSize;
  return known && header.size() >= kMetaHeaderSize ? size : 0;
}

std::optional<MetaFile> SetMetaFileBits(std::span<const uint8_t> bits) {
  // Bytes after the stated size are dropped, and data shorter than stated is accepted as far as it
  // goes. An unknown header gives 0 and fails the next test.
  const uint64_t size = std::min<uint64_t>(GetMetaFileSize(bits), bits.size());
  if (size < kMetaHeaderSize) return std::nullopt;
  return MetaFile{bits.first(size).subspan(kMetaHeaderSize)};
}

bool PlayMetaFile(DcHandle dc, const MetaFile& metafile, Size viewport) {
  const auto context = FindRasterDC(dc);
  if (!context || viewport.width <= 0 || viewport.height <= 0) return false;
  DrawingState& state = *context;
  // Copies the DrawingState part alone: tools, colours, modes and position. The copy also holds on
  // to the selected tools while the picture replaces them.
  const DrawingState saved = state;
  Player player(dc, *context, viewport);
  const bool played = PlayRecords(player, ByteReader(metafile.records));
  // Put back whether or not the records played well, so the caller's tools and colours survive a
  // damaged picture.
  state = saved;
  return played;
}

}  // namespace platform
