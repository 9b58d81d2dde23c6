/*
 * Flattens the window tree into a list of layers, parents before children, and uses that list in
 * both directions. Composing copies the layers in order, so later ones cover earlier ones; drawing
 * on the screen searches the list backwards for the window that owns each pixel. Both surfaces end
 * in PresentWindow, which gives the host pixels of one top-level window with its descendants laid
 * over them.
 */
#include "platform/windowing/composition.h"

#include <ranges>
#include <vector>

namespace platform {
namespace {

/// One shown window's share of an area of the screen.
struct Layer {
  Window* window;
  Point corner;  ///< Of its client area, on the screen.
  Rect area;     ///< On the screen, and within all of its ancestors.
};

// Each child is clipped to its parent's visible area, so a hidden or fully clipped window ends the
// walk for its whole subtree.
void AddLayers(Window& window, Point parentCorner, const Rect& clip, std::vector<Layer>& layers) {
  const Rect client = window.client.Moved(parentCorner.x, parentCorner.y);
  const Layer layer{&window, {client.left, client.top}, client.Intersection(clip)};
  if (!window.shown || layer.area.IsEmpty()) return;
  layers.push_back(layer);
  for (Window* child : window.children) AddLayers(*child, layer.corner, layer.area, layers);
}

/// Back to front.
std::vector<Layer> LayersOf(const std::vector<Window*>& topLevel, const Rect& area) {
  std::vector<Layer> layers;
  for (Window* window : topLevel) AddLayers(*window, {}, area, layers);
  return layers;
}

PixelBlock Compose(const std::vector<Layer>& layers, const Rect& area) {
  PixelBlock block({area.Width(), area.Height()});
  for (const Layer& layer : layers) {
    // Screen positions become block positions: a corner at x 50 in an area that starts at 40 lands
    // at 10.
    block.Copy(layer.window->pixels, {layer.corner.x - area.left, layer.corner.y - area.top},
               layer.area.Moved(-area.left, -area.top));
  }
  return block;
}

class WindowSurface : public DisplaySurface {
 public:
  explicit WindowSurface(WindowHandle window) : mWindow(window) {}

  View GetView() override {
    // Looked up on every call, since the window may be gone while the surface lives on; the view
    // is then empty.
    Window* window = FindWindow(mWindow);
    return window != nullptr ? window->pixels.DrawingView() : View{};
  }

  void Drawn(const Rect& area) override {
    if (Window* window = FindWindow(mWindow)) PresentWindow(*window, area);
  }

 private:
  WindowHandle mWindow;
};

/// A desktop lets a program draw on its own windows only. So the screen is a picture of those, and
/// what is drawn on it goes back to the window that each pixel came from.
class ScreenSurface : public DisplaySurface {
 public:
  View GetView() override {
    const Rect screen = Rect::At({}, DisplaySize());
    // Kept as a member because the view points into it and HandBack reads the drawn pixels from
    // it.
    mPicture = Compose(LayersOf(System().topLevel, screen), screen);
    return mPicture.DrawingView();
  }

  void Drawn(const Rect& area) override {
    const std::vector<Layer> layers = LayersOf(System().topLevel, area);
    for (int32_t y = area.top; y < area.bottom; ++y) {
      for (int32_t x = area.left; x < area.right; ++x) HandBack({x, y}, layers);
    }
    // Presented only after every pixel is handed back, as presenting one window also composes its
    // descendants.
    for (const Layer& layer : layers) {
      PresentWindow(*layer.window, layer.area.Moved(-layer.corner.x, -layer.corner.y));
    }
  }

 private:
  void HandBack(Point at, const std::vector<Layer>& layers) {
    // The frontmost layer that contains the pixel takes it; a pixel over no window is dropped.
    for (const Layer& layer : std::views::reverse(layers)) {
      if (!layer.area.Contains(at)) continue;
      layer.window->pixels.At({at.x - layer.corner.x, at.y - layer.corner.y}) = mPicture.At(at);
      return;
    }
  }

  PixelBlock mPicture;
};

}  // namespace

void PresentWindow(Window& window, const Rect& area) {
  if (!IsOnScreen(window)) return;
  Window& top = TopLevelOf(window);
  const Point corner = ClientToScreen(window.handle, {});
  const std::vector<Layer> layers = LayersOf({&top}, area.Moved(corner.x, corner.y));
  if (layers.empty()) return;

  // The first layer is the top-level window itself, so its area bounds all the others.
  const Rect onScreen = layers.front().area;
  const Rect inTop = onScreen.Moved(-top.client.left, -top.client.top);
  // With no descendant in the area, the window's own pixels serve without a composed copy.
  if (layers.size() == 1) {
    top.onHost->Present({inTop.left, inTop.top}, top.pixels.View(inTop));
  } else {
    const PixelBlock composed = Compose(layers, onScreen);
    top.onHost->Present({inTop.left, inTop.top}, composed.View(composed.Area()));
  }
}

std::shared_ptr<Surface> MakeWindowSurface(WindowHandle window) {
  return std::make_shared<WindowSurface>(window);
}

std::shared_ptr<Surface> MakeScreenSurface() { return std::make_shared<ScreenSurface>(); }

}  // namespace platform
