/*
 * Drives ZRButton and ZRRolloverButton with simulated mouse input and checks two results: the
 * pixels in the window and the order of the scripts that ran. The helpers create a button at (10,
 * 10), show it and then attach the recorder. Face reads the pixels under the button, while Take
 * hands over the recorded names and empties the list, so a later Take reports just what came after
 * it.
 */
#include "framework/media/rollover_button.h"
#include "tests/support/picture_fixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// Up is blue, down is red, and over is yellow.
class ButtonTest : public PictureFixture {
 protected:
  // Lies on all three faces, since even the two-pixel pictures cover 10 to 11 both ways.
  static constexpr TPoint kOn{11, 11};
  static constexpr TPoint kOff{2, 2};

  ButtonTest() {
    WritePicture("up.dib", {"BB", "BB"});
    WritePicture("down.dib", {"RRR", "RRR"});
    WritePicture("over.dib", {"YY", "YY"});
  }

  template <typename Button>
  Button* Shown(Button* button) {
    // Showing comes before recording, which keeps the load and show scripts out of the lists
    // compared below.
    button->Show();
    scripts.Record(button);
    return button;
  }

  ZRButton* Plain(int32_t flags = k_NoFlag) {
    return Shown(scene->Create<ZRButton>("up.dib", "down.dib", 10, 10, flags, scene));
  }

  ZRRolloverButton* Rollover() {
    return Shown(
        scene->Create<ZRRolloverButton>("up.dib", "down.dib", "over.dib", 10, 10, 0, scene));
  }

  // The strip is as wide as the down picture. The up and over pictures are two wide and leave the
  // white background in the third column, hence BBW and YYW; WWW means that no face is drawn.
  std::string Face() { return Seen({10, 10, 3, 1})[0]; }
};

TEST_F(ButtonTest, ShowsItsDownFaceWhilePressedAndUnderThePointer) {
  Plain();
  PressMouse(kOn);
  EXPECT_EQ(Face(), "RRR");
  MoveMouse(kOff);
  EXPECT_EQ(Face(), "BBW");
  MoveMouse(kOn);
  EXPECT_EQ(Face(), "RRR");
  ReleaseMouse(kOn);
  EXPECT_EQ(Face(), "BBW");
  EXPECT_THAT(scripts.Take(), ElementsAre("mouse enter", "mouse down", "mouse leave", "mouse enter",
                                          "mouse up", "user"));
}

// The first click is released outside and the second starts outside, so both run mouse scripts but
// neither runs user.
TEST_F(ButtonTest, AClickMustStartAndEndOnIt) {
  Plain();
  PressMouse(kOn);
  ReleaseMouse(kOff);
  PressMouse(kOff);
  ReleaseMouse(kOn);
  EXPECT_THAT(scripts.Take(),
              ElementsAre("mouse enter", "mouse down", "mouse leave", "mouse enter", "mouse up"));
}

TEST_F(ButtonTest, ADraggableOneFollowsTheMouseAndRefusesASimulatedClick) {
  ZRButton* button = Plain(k_Draggable);
  button->SimulateClick();
  EXPECT_THAT(scripts.Take(), IsEmpty());
  PressMouse(kOn);
  MoveMouse({kOn.x + 5, kOn.y + 3});
  EXPECT_EQ(button->GetLocation(), (TPoint{15, 13}));
}

TEST_F(ButtonTest, ASimulatedClickIsSeenForAQuarterOfASecond) {
  ZRButton* button = Plain();
  // SimulateClick returns only after the whole press, so the probe is set up first. At 249 ms, one
  // short of the quarter second, it must still find red.
  host.After(249ms, [this] { scripts.Add(WindowPixel(10, 10) == 0xFF0000 ? "down" : "up"); });
  button->SimulateClick();
  EXPECT_THAT(scripts.Take(), ElementsAre("mouse down", "down", "mouse up", "user"));
  EXPECT_EQ(WindowPixel(10, 10), 0x0000FFU);

  button->Kill();
  button->SimulateClick();
  EXPECT_THAT(scripts.Take(), ElementsAre("kill"));
}

TEST_F(ButtonTest, ASimulatedClickNeedsNoStage) {
  ZRButton* button = Plain();
  TStage* const stage = std::exchange(gStage, nullptr);
  button->SimulateClick();
  gStage = stage;
  EXPECT_THAT(scripts.Take(), ElementsAre("mouse down", "mouse up", "user"));
}

TEST_F(ButtonTest, AnUnreadableFaceIsEmptyButTheButtonLoads) {
  drives.Remove("down.dib");
  Plain()->DoAction("down");
  EXPECT_EQ(Face(), "WWW");
  EXPECT_THAT(host.debugLines, Contains("ZRButton: could not load down picture 'down.dib'"));
}

TEST_F(ButtonTest, ARolloverShowsItsThirdFaceUnlessTheMouseButtonIsHeld) {
  ZRRolloverButton* button = Rollover();
  MoveMouse(kOn);
  EXPECT_EQ(Face(), "YYW");
  EXPECT_EQ(button->GetFilename(), "over.dib");
  PressMouse(kOn);
  EXPECT_EQ(Face(), "RRR");
  ReleaseMouse(kOn);
  EXPECT_EQ(Face(), "YYW");

  // A press begun elsewhere holds back the over face: the pointer arrives with the mouse button
  // down and finds the up face until the release.
  PressMouse(kOff);
  MoveMouse(kOn);
  EXPECT_EQ(Face(), "BBW");
  ReleaseMouse(kOn);
  EXPECT_EQ(Face(), "YYW");
}

TEST_F(ButtonTest, ARolloverThatHidesItselfComesBackUp) {
  ZRRolloverButton* button = Rollover();
  button->Script(kNameUser, button, kNameHide);
  Click(kOn);
  MoveMouse(kOff);
  for (const char* action : {"mouse enter", "down", "mouse leave"}) button->DoAction(action);
  EXPECT_FALSE(button->GetState(kLoaded));
  EXPECT_EQ(Face(), "WWW");

  button->Show();
  EXPECT_EQ(Face(), "BBW");
}

TEST_F(ButtonTest, AnyOfItsMouseScriptsMayDeleteIt) {
  for (const TSharedName& reason : {kNameMouseEnter, kNameMouseDown, kNameMouseUp, kNameUser}) {
    const TWatch button(Rollover());
    button->Script(reason, &scripts, [&] { delete button.Get(); });
    Click(kOn);
    MoveMouse(kOff);
    EXPECT_FALSE(button) << reason.GetText();
    EXPECT_EQ(Face(), "WWW");
  }
}

TEST_F(ButtonTest, AnUnloadInTheMiddleOfLoadingCostsNoFace) {
  struct Unloader final : TMemoryRelief {
    bool FreeMemory(bool /*aggressive*/) override {
      button->Unload();
      return false;
    }
    ZRButton* button = nullptr;
  } relief;
  relief.button =
      scene->Create<ZRRolloverButton>("up.dib", "down.dib", "over.dib", 10, 10, 0, scene);
  // The hook goes in after button is set, because FreeMemory dereferences it, and comes out before
  // Show, so that the second load runs undisturbed.
  SetMemoryRelief(&relief);
  SetHeapSize(0, kDefaultHardHeapLimit);
  relief.button->Load();
  SetMemoryRelief(nullptr);

  relief.button->Show();
  MoveMouse(kOn);
  EXPECT_EQ(Face(), "YYW");
}

TEST_F(ButtonTest, ACopySharesAllThreeFaces) {
  ZRRolloverButton* model = Rollover();
  model->SetButtonState(ZRButton::kButtonDown);
  // With the files gone, the copy can take its faces only from the model. It starts up although
  // the model is down.
  for (const char* file : {"up.dib", "down.dib", "over.dib"}) drives.Remove(file);
  ZRRolloverButton* copy = Shown(scene->Create<ZRRolloverButton>(*model, 10, 10, 0, scene));
  model->Hide();

  EXPECT_EQ(copy->GetFilename(), "up.dib");
  EXPECT_EQ(Face(), "BBW");
  MoveMouse(kOn);
  EXPECT_EQ(Face(), "YYW");
  PressMouse(kOn);
  EXPECT_EQ(Face(), "RRR");
}

}  // namespace
