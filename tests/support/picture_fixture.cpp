/*
 * Prepares a playing scene with a white backdrop, and turns sketches into 16-bit picture files and
 * stage pixels back into sketches.
 */
#include "tests/support/picture_fixture.h"

#include "tests/support/dib_builder.h"

PictureFixture::PictureFixture() {
  WritePicture("backdrop.dib", Sketch(kBackdropSize, std::string(kBackdropSize, 'W')));
  scene->Create<ZRPicture>("backdrop.dib", 0, 0, k_Autoshow | k_Opaque, scene);
  scene->Play();
  MoveMouse({100, 100});
}

void PictureFixture::WritePicture(std::string_view file, const Sketch& sketch) const {
  const TPoint size{static_cast<int32_t>(sketch[0].size()), static_cast<int32_t>(sketch.size())};
  DibBuilder dib(size.x, size.y);
  for (int32_t y = 0; y < size.y; ++y) {
    // GetWord gives the 16-bit form that DibBuilder stores at its default depth.
    for (int32_t x = 0; x < size.x; ++x) dib.Set(x, y, ColorOf(sketch[y][x]).GetWord());
  }
  drives.Write(file, dib.File());
}

Sketch PictureFixture::Seen(const TRect& area) {
  // Passes must run first, or the stage could still show what was there before the test's last
  // change.
  Settle();
  return SketchOf(*gStage, area);
}
