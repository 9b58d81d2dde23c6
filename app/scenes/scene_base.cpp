/*
 * Puts a scene's hooks in order: media follow only a script that succeeded, and OnPlay only a
 * scene that its watch still finds.
 */
#include "app/scenes/scene_base.h"

void GScene::Init() {
  const Pin pin(this);
  SetState(kInitialised);
  if (!DoScript(kNameInit)) return;
  CreateMedia();
  ScriptMedia();
  OnInit();
}

void GScene::Play() {
  const TWatch self(this);
  TScene::Play();
  if (self) OnPlay();
}
