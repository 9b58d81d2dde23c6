/*
 * Lays out a message box once, when it is constructed, and paints it on request. The constructor
 * makes the fonts, measures the texts with them and places caption, text and buttons. The button
 * areas then serve both drawing and hit testing, so the two cannot disagree. Drawing goes to an
 * off-screen sheet first, which is then copied to the window and presented.
 */
#include "platform/windowing/message_box_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "platform/windowing/composition.h"
#include "platform/windowing/painting.h"

namespace platform {
namespace {

constexpr int32_t kMargin = 24;
constexpr int32_t kGap = 10;
constexpr int32_t kIconSize = 40;
constexpr int32_t kIconGap = 18;
constexpr int32_t kNarrowestText = 240;
constexpr Size kLargestText{500, 300};
constexpr int32_t kFooterHeight = 60;
constexpr Size kButtonSize{92, 32};
constexpr int32_t kButtonRadius = 5;
constexpr int32_t kHeadingHeight = 16;
constexpr int32_t kTextHeight = 14;

constexpr Pixel kPaper = 0xFFFFFF;
constexpr Pixel kFooter = 0xF1F3F6;
constexpr Pixel kBorder = 0x8A919C;
constexpr Pixel kHeadingInk = 0x1B1F27;
constexpr Pixel kInk = 0x333A45;
constexpr Pixel kAccent = 0x2462C4;
constexpr Pixel kStop = 0xD0342C;

struct ButtonLook {
  Pixel edge;
  Pixel label;
  Pixel face;
  Pixel hoveredFace;
  Pixel pressedFace;
};

constexpr ButtonLook kFocusedButton{0x1C4E9D, kPaper, kAccent, 0x3273D9, 0x1C4E9D};
constexpr ButtonLook kPlainButton{0xB4BAC4, kHeadingInk, kPaper, 0xEAF0FA, 0xD5DEED};

Rect Inset(const Rect& box) { return {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}; }

// Mixes channel by channel: `share` 0 keeps `under` and 1 gives `over`. Half of 0xFF over 0 is
// 127.5, rounded to 128. `share` must lie between 0 and 1, or a channel may overflow its byte.
Pixel Blend(Pixel under, Pixel over, double share) {
  const auto channel = [&](int shift) {
    return static_cast<uint8_t>(
        std::lround(std::lerp(under >> shift & 0xFF, over >> shift & 0xFF, share)));
  };
  return MakePixel(channel(16), channel(8), channel(0));
}

FontHandle MakeFont(int32_t height, int32_t weight) {
  return CreateFontIndirect(
      {.height = -height, .weight = weight, .antialiased = true, .faceName = "Liberation Sans"});
}

Size Measure(std::string_view text, FontHandle font) {
  const DcHandle dc = GetDC();
  SelectObject(dc, font);
  Rect box = Rect::At({}, kLargestText);
  // DT_CALCRECT changes the box to the size needed and draws nothing. An unbreakable word can make
  // it wider than the limit, hence the clamp below.
  DrawText(dc, text, box, DT_WORDBREAK | DT_CALCRECT);
  ReleaseDC({}, dc);
  return {std::min(box.Width(), kLargestText.width), std::min(box.Height(), kLargestText.height)};
}

std::string Trimmed(const std::string& text) {
  constexpr const char* kBlanks = " \r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  // For "\r\nHi \n" the first and last kept positions are 2 and 3, so the length is 3 + 1 - 2 = 2.
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

}  // namespace

/// Off-screen pixels, with text and the soft-edged shapes that device contexts do not offer.
class MessageBoxView::Sheet {
 public:
  // The surface must stay declared before the device context, which is created from it in member
  // order.
  explicit Sheet(Size size)
      : mSurface(std::make_shared<BlockSurface>(size)), mDc(CreateSurfaceDC(mSurface)) {
    SetBkMode(mDc, TRANSPARENT);
  }
  ~Sheet() { DeleteDC(mDc); }

  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  const PixelBlock& Pixels() const { return mSurface->pixels; }

  /// A box with its corners rounded.
  void Fill(const Rect& box, Pixel color, int32_t radius = 0) {
    for (int32_t y = box.top; y < box.bottom; ++y) {
      for (int32_t x = box.left; x < box.right; ++x) {
        // How far the pixel's centre lies beyond the centre of the nearest corner's curve on each
        // axis. Only where both are positive is the pixel in a corner; with radius 0 that never
        // happens and the box is filled solid.
        const double dx = std::max(box.left + radius - (x + 0.5), x + 0.5 - (box.right - radius));
        const double dy = std::max(box.top + radius - (y + 0.5), y + 0.5 - (box.bottom - radius));
        Pixel& pixel = mSurface->pixels.At({x, y});
        if (dx <= 0 || dy <= 0) {
          pixel = color;
        } else {
          // The edge is softened over one pixel. In a box at the origin with radius 5, pixel (0,
          // 0) has distance 6.36 and share 0, (1, 1) has 4.95 and share 0.55, and (2, 2) is full.
          pixel = Blend(pixel, color, std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0));
        }
      }
    }
  }

  void Write(std::string_view text, Rect box, FontHandle font, Pixel ink, uint32_t format) {
    SelectObject(mDc, font);
    SetTextColor(mDc, ToColorRef(ink));
    DrawText(mDc, text, box, format);
  }

 private:
  struct BlockSurface : DisplaySurface {
    explicit BlockSurface(Size size) : pixels(size) {}
    View GetView() override { return pixels.DrawingView(); }
    void Drawn(const Rect& /*area*/) override {}

    PixelBlock pixels;
  };

  std::shared_ptr<BlockSurface> mSurface;
  DcHandle mDc;
};

MessageBoxView::MessageBoxView(const MessageBoxRequest& request)
    : mCaption(request.caption),
      mText(Trimmed(request.text)),
      mIcon(request.style & (MB_ICONHAND | MB_ICONINFORMATION)),
      mCaptionFont(MakeFont(kHeadingHeight, FW_BOLD)),
      mTextFont(MakeFont(kTextHeight, FW_NORMAL)),
      mButtons{{"OK", Answer::kOk}} {
  if ((request.style & MB_OKCANCEL) != 0) mButtons.push_back({"Cancel", Answer::kCancel});
  LayOut();
}

MessageBoxView::~MessageBoxView() {
  DeleteObject(mCaptionFont);
  DeleteObject(mTextFont);
}

void MessageBoxView::LayOut() {
  const Size caption = Measure(mCaption, mCaptionFont);
  const Size text = Measure(mText, mTextFont);
  const int32_t left = kMargin + (mIcon != 0 ? kIconSize + kIconGap : 0);
  const int32_t width = std::max({caption.width, text.width, kNarrowestText});
  mCaptionArea = Rect::At({left, kMargin}, {width, caption.height});
  mTextArea = Rect::At({left, mCaptionArea.bottom + kGap}, {width, text.height});
  // The footer starts below both text and icon, so a one-line text does not let it cut into the
  // icon.
  const int32_t footerTop = std::max(mTextArea.bottom, kMargin + kIconSize) + kMargin;
  mSize = {mTextArea.right + kMargin, footerTop + kFooterHeight};

  // The row ends flush with the text's right edge. With that edge at 322 and two buttons, the
  // first starts at 322 + 10 - 2 * 102 = 128 and the second at 230, ending at 322.
  const int32_t pitch = kButtonSize.width + kGap;
  Point corner{mTextArea.right + kGap - pitch * static_cast<int32_t>(mButtons.size()),
               footerTop + (kFooterHeight - kButtonSize.height) / 2};
  for (Button& button : mButtons) {
    button.area = Rect::At(corner, kButtonSize);
    corner.x += pitch;
  }
}

std::optional<size_t> MessageBoxView::ButtonAt(Point point) const {
  for (size_t index = 0; index < mButtons.size(); ++index) {
    if (mButtons[index].area.Contains(point)) return index;
  }
  return std::nullopt;
}

void MessageBoxView::Draw(Window& window, const ButtonState& state) const {
  Sheet sheet(mSize);
  const Rect inner = Inset(Rect::At({}, mSize));
  sheet.Fill(Rect::At({}, mSize), kBorder);
  sheet.Fill(inner, kPaper);
  sheet.Fill({inner.left, mSize.height - kFooterHeight, inner.right, inner.bottom}, kFooter);
  DrawIcon(sheet);
  sheet.Write(mCaption, mCaptionArea, mCaptionFont, kHeadingInk, DT_WORDBREAK);
  sheet.Write(mText, mTextArea, mTextFont, kInk, DT_WORDBREAK);
  for (size_t index = 0; index < mButtons.size(); ++index) DrawButton(sheet, index, state);

  window.pixels.Copy(sheet.Pixels(), {});
  PresentWindow(window);
}

void MessageBoxView::DrawIcon(Sheet& sheet) const {
  const auto fill = [&sheet](const Rect& box, Pixel color) {
    // Half the shorter side as radius turns a square into a disc and gives a bar round ends. The
    // boxes passed in are relative to the icon's corner.
    sheet.Fill(box.Moved(kMargin, kMargin), color, std::min(box.Width(), box.Height()) / 2);
  };
  if ((mIcon & MB_ICONHAND) != 0) {
    fill({0, 0, kIconSize, kIconSize}, kStop);
    fill({8, 17, 32, 23}, kPaper);
  } else if ((mIcon & MB_ICONINFORMATION) != 0) {
    fill({0, 0, kIconSize, kIconSize}, kAccent);
    fill({17, 8, 23, 14}, kPaper);
    fill({18, 17, 22, 32}, kPaper);
  }
}

void MessageBoxView::DrawButton(Sheet& sheet, size_t index, const ButtonState& state) const {
  const Button& button = mButtons[index];
  const ButtonLook& look = state.focused == index ? kFocusedButton : kPlainButton;
  Pixel face = look.face;
  // A held button looks pressed only while the pointer is on it, which is also when a release
  // would count.
  if (state.hovered == index) face = state.pressed == index ? look.pressedFace : look.hoveredFace;
  sheet.Fill(button.area, look.edge, kButtonRadius);
  // A radius one smaller keeps the edge evenly wide round the corners.
  sheet.Fill(Inset(button.area), face, kButtonRadius - 1);
  sheet.Write(button.label, button.area, mTextFont, look.label,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace platform
