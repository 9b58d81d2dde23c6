// The blit kernels and the way of a picture onto the stage, at 16 bits, beside memcpy and SDL.
#include <cstring>
#include <memory>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/comparison.h"
#include "framework/display/graphic.h"
#include "framework/display/locked_pixels.h"
#include "framework/display/palette_buffer.h"

namespace {

constexpr TRect kStage{0, 0, 640, 480};
constexpr TRect kProgressBar{0, 0, 230, 25};
// The five green bits of a 5-5-5 pixel, 31 << 5, with red and blue at zero.
constexpr uint16_t kKey = 0x03E0;

/// A picture like a cut-out: runs of the key colour take turns with runs of other colours.
class Picture : public TBuffer {
 public:
  Picture() {
    TGraphic::SetBitDepth(kBitDepth16);
    TBuffer::CreateSurface(kStage.width, kStage.height);
    for (int32_t y = 0; y < kStage.height; ++y) {
      for (int32_t x = 0; x < kStage.width; ++x) {
        // Squares of 40 pixels, one in three of them keyed. In row 0 the pixels 0 to 39 are keyed,
        // 40 to 119 are not, and 120 starts the next keyed run. Every 40 rows down, the pattern
        // moves 40 pixels to the left.
        const bool keyed = (x / 40 + y / 40) % 3 == 0;
        // The key's lowest bit is clear, so setting that bit keeps every other pixel from matching
        // the key by chance. The largest value is 0x7FFE | 1 = 0x7FFF, which still fits into 15
        // bits.
        TBuffer::SetPixel(x, y, TColor::FromBits(keyed ? kKey : (x * 31 + y) % 0x7FFF | 1));
      }
    }
  }
};

// Clobbering memory after each pass makes the compiler treat the pixels as read, so it cannot drop
// a draw whose result nobody uses.
template <typename Draw>
void Repeat(benchmark::State& state, Draw draw) {
  for ([[maybe_unused]] auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
}

// Both pictures are filled and locked before the loop, so the time is that of the kernel and of
// taking the two areas.
template <typename Kernel>
void BetweenPictures(benchmark::State& state, Kernel kernel) {
  Picture from;
  Picture to;
  const TLockedPixels src(from);
  const TLockedPixels dst(to);
  Repeat(state, [&] { kernel(dst.Area(kStage), src.Area(kStage)); });
}

void CopyBits(benchmark::State& state) {
  BetweenPictures(state, [](auto dst, auto src) { TGraphic::CopyBits(dst, src); });
}

void Memcpy(benchmark::State& state) {
  BetweenPictures(state, [](auto dst, auto src) {
    // Both areas have the size of the stage, so the byte count of the source holds for the target
    // too.
    std::memcpy(dst.block.data(), src.block.data(), src.block.size());
  });
}

void TransparentBlt(benchmark::State& state) {
  BetweenPictures(state, [](auto dst, auto src) {
    TGraphic::TransparentBlt(dst, src, TColor::FromBits(kKey));
  });
}

void OntoDevice(benchmark::State& state, TRect area) {
  Picture picture;
  TPaletteBuffer device;
  device.CreateSurface(kStage.width, kStage.height);
  const TDrawMode mode{.transparent = true, .key = TColor::FromBits(kKey)};
  Repeat(state, [&] { device.DrawFrom(picture, {}, area, mode); });
}

void SdlKeyed(benchmark::State& state, TRect area, uint32_t targetFormat) {
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  Picture picture;
  const TLockedPixels pixels(picture);
  // SDL borrows these pixels and does not copy them. The picture and its lock therefore have to
  // outlive the surface, which the order of declaration ensures, as locals are destroyed in
  // reverse.
  const Surface src(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.Bytes().data(), kStage.width, kStage.height, 16,
                                         picture.GetRowBytes(), SDL_PIXELFORMAT_RGB555),
      SDL_FreeSurface);
  const Surface dst(SDL_CreateRGBSurfaceWithFormat(0, kStage.width, kStage.height, 0, targetFormat),
                    SDL_FreeSurface);
  // SDL takes the key as a raw pixel in the source's own format, so kKey needs no mapping.
  SDL_SetColorKey(src.get(), SDL_TRUE, kKey);
  const SDL_Rect from{area.left, area.top, area.width, area.height};
  Repeat(state, [&] {
    if (SDL_BlitSurface(src.get(), &from, dst.get(), nullptr) != 0) {
      state.SkipWithError(SDL_GetError());
    }
  });
}

BENCHMARK(CopyBits);
BENCHMARK(Memcpy);
const Registered kCopy(Comparison{"CopyBits, 640 x 480, to memcpy", "CopyBits", "Memcpy", 1.5});

BENCHMARK(TransparentBlt);
BENCHMARK_CAPTURE(SdlKeyed, 555, kStage, SDL_PIXELFORMAT_RGB555);
// At most a third of SDL's time. The 1.0 matters, as 1 / 3 in integers would make the limit zero.
const Registered kTransparent(Comparison{"TransparentBlt, 640 x 480, to SDL's keyed blit",
                                         "TransparentBlt", "SdlKeyed/555", 1.0 / 3});

BENCHMARK_CAPTURE(OntoDevice, Stage, kStage);
// With a target of 32 bits a pixel, SDL has to convert what it draws besides testing for the key.
// The 555 run above has one format on both sides.
BENCHMARK_CAPTURE(SdlKeyed, Stage, kStage, SDL_PIXELFORMAT_XRGB8888);
const Registered kStagePath(Comparison{"Picture onto a device, 640 x 480, to SDL's keyed blit",
                                       "OntoDevice/Stage", "SdlKeyed/Stage", 1.0});

BENCHMARK_CAPTURE(OntoDevice, Bar, kProgressBar);
BENCHMARK_CAPTURE(SdlKeyed, Bar, kProgressBar, SDL_PIXELFORMAT_XRGB8888);
const Registered kBarPath(Comparison{"Picture onto a device, 230 x 25, to SDL's keyed blit",
                                     "OntoDevice/Bar", "SdlKeyed/Bar", 1.0});

}  // namespace
