#include "framework/media/load_and_dispose.h"

#include "framework/runtime/graphic_medium.h"

bool EnsureLoaded(ZRGraphic& medium) {
  const TWatch self(&medium);
  if (!medium.GetState(kLoaded)) medium.Load();
  return self && medium.GetState(kLoaded);
}

bool PrepareToShow(ZRGraphic& medium) {
  // Asked twice, since the "load" script may show the medium itself.
  return !medium.GetState(kVisible) && EnsureLoaded(medium) && !medium.GetState(kVisible);
}

bool StartUnload(ZRGraphic& medium) {
  if (!medium.GetState(kLoaded)) return false;
  const TWatch self(&medium);
  medium.ClearState(kLoaded);
  if (medium.GetState(kVisible)) medium.Kill();
  // The "kill" script may have shown the medium again, and so loaded it.
  return self && !medium.GetState(kLoaded);
}

void HideAndDispose(ZRGraphic& medium) {
  const TWatch self(&medium);
  medium.ZRGraphic::Hide();
  if (self && !medium.GetFlag(k_DontDispose)) medium.Unload();
}
