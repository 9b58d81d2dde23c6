// The input is a DIB file, read as one picture, as frames and from memory, at every depth.
#include "framework/display/canvas.h"
#include "framework/display/dib.h"
#include "framework/display/graphic.h"
#include "framework/display/locked_pixels.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/support/dib_builder.h"

namespace {

constexpr const char* kFile = "input.dib";
constexpr size_t kFileHeaderBytes = 14;

/// Empty when the image does not load.
std::string PixelsOf(TImage& image) {
  TBuffer buffer;
  return buffer.LoadImage(image) ? ToString(TLockedPixels(buffer).Bytes()) : "";
}

std::string PixelsFromFile() {
  bool ok = false;
  TDib dib(kFile, kF_None, ok);
  std::string pixels = PixelsOf(dib);
  Check(ok || pixels.empty(), "a refused file has no pixels");
  return pixels;
}

/// Those of the first frame.
std::string PixelsFromFrames() {
  bool ok = false;
  TMultiDib frames(kFile, kF_None, ok);
  std::string first = PixelsOf(frames);
  for (bool more = !first.empty(); more;) more = !PixelsOf(frames).empty();
  return first;
}

std::string PixelsFromMemory(std::string_view file) {
  platform::ByteReader reader(platform::AsBytes(file));
  reader.Skip(kFileHeaderBytes);
  const auto header = platform::BitmapInfoHeader::Read(reader);
  const size_t implied = header.biBitCount <= 8 ? 1U << header.biBitCount : 0;
  reader.Skip(sizeof(RGBA) * (header.biClrUsed != 0 ? header.biClrUsed : implied));

  TMemoryDib dib(header, reader.Take(reader.Remaining()));
  std::string pixels = PixelsOf(dib);
  Check(pixels.empty() || PixelsOf(dib) == pixels, "a DIB in memory reads the same twice");
  return pixels;
}

void LoadOntoDevice() {
  bool ok = false;
  TDib dib(kFile, kF_None, ok);
  if (ok) TPaletteBuffer().LoadImage(dib);

  TCanvas canvas;
  canvas.CreateSurface(8, 8);
  canvas.DrawDIB(-1, 6, kFile, kF_None);
}

class DibFuzzer : public Fuzzer {
  std::vector<std::string> Seeds() override {
    std::vector<DibBuilder> pictures;
    for (const uint16_t bits : {1, 4, 8, 16, 24, 32}) {
      pictures.push_back(DibBuilder(3, 2, bits).Fill(0x123456));
    }
    pictures.push_back(DibBuilder(2, -3).Set(1, 2, kRed555));
    // A run, the end of a line, three pixels as they are, a jump, and the end of the picture.
    pictures.push_back(DibBuilder(5, 3, 8).Rle({2, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 2, 1, 1, 0, 1}));

    std::vector<std::string> seeds;
    for (DibBuilder& picture : pictures) {
      // A whole colour table would draw most mutations to bytes that are skipped.
      if (picture.header.biBitCount <= 8) picture.header.biClrUsed = 1;
      seeds.push_back(ToString(picture.File()));
    }
    seeds.push_back(seeds.back() + ToString(DibBuilder(2, 2, 24).Frame()));
    return seeds;
  }

  bool Read(std::string_view input) override {
    drives.Write(kFile, input);
    std::string pixels;
    for (const TBitDepth depth : {kBitDepth8, kBitDepth32, kBitDepth24, kBitDepth16}) {
      TGraphic::SetBitDepth(depth);
      pixels = PixelsFromFile();
      Check(PixelsFromFrames() == pixels, "the first frame is the picture");
      const std::string fromMemory = PixelsFromMemory(input);
      Check(pixels.empty() || fromMemory.empty() || fromMemory == pixels, "file and memory agree");
    }
    LoadOntoDevice();
    return !pixels.empty();
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<DibFuzzer>(); }
