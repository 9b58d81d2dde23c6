// The whole program, from WinMain to its end, with less and less room on the guarded heap.
#include <vector>

#include "framework/runtime/execute_app.h"
#include "framework/runtime/stage.h"
#include "framework/runtime/window.h"
#include "platform/resources.h"
#include "tests/support/app_fixture.h"
#include "tests/support/installer_fixture.h"

namespace {

using testing::Each;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

constexpr int32_t kPlenty = 64 << 20;

class TightMemoryTest : public InstallerTest {
 protected:
  // `endedInBox` means that the program stopped on a failed allocation, and `installed` is read
  // from the record after the end.
  struct Outcome {
    bool endedInBox = false;
    bool logoSceneFreed = false;
    bool installed = false;
  };

  /// A visit with `room` bytes on the heap from `when` on: the credits, a description, an install.
  Outcome Visit(int32_t room, std::chrono::milliseconds when) {
    Outcome outcome;
    const int64_t heapAtStart = HeapBytesInUse();
    const auto limit = static_cast<int32_t>(heapAtStart + room);
    // Visits are repeated within one test, so each begins without the pack and without a record.
    drives.Remove(R"(C:\FACETRY\addons)");
    drives.Write(kProductProfile, "[Main]\nPath=C:\\FACETRY\n");
    host.boxes.clear();

    // The end of the visit cancels what is left of it.
    const auto running = std::make_shared<bool>();
    // The actions refer to locals of this call, so one left in the queue must not run after it
    // returns. The weak pointer expires together with `running`.
    const auto at = [&, visit = std::weak_ptr(running)](auto time, std::function<void()> action) {
      host.After(time, [visit, action] {
        if (!visit.expired()) action();
      });
    };
    at(when, [limit] { SetHeapSize(limit / 2, limit); });
    at(100ms, [this] { host.TypeKey(platform::VK_ESCAPE); });
    // Later than both limits used below, so the clicks always meet the reduced heap. They follow
    // at 6050 to 6300 ms.
    auto time = 6000ms;
    for (const Art& button : {art::GoCredits(), art::CreditsOK(), art::Details(0),
                              art::DescriptionOK(), art::Install(0), art::SuccessOK()}) {
      at(time += 50ms, [this, button] { host.Click(button.Centre()); });
    }
    // Nothing is clicked between this count and the next, 100 ms later, so a box that appears in
    // between was not caused by input.
    at(time + 100ms, [this] { mBoxesAtRest = host.boxes.size(); });
    at(time + 200ms, [&] {
      EXPECT_EQ(host.boxes.size(), mBoxesAtRest) << "boxes keep coming with nobody at the mouse";
      const GScene* logo = dynamic_cast<AddonPack&>(*gApplication).GetLogoScene();
      outcome.logoSceneFreed = !logo->GetState(kInitialised);
      host.RequestClose(gStage->GetWindow()->GetHandle());
    });
    WinMain(platform::kProgramInstance, {}, "", 0);

    // A failure leaves the application as it was.
    SetHeapSize(kPlenty, kPlenty);
    // Has to be read before the clean-up below, which deals with the application that a failure
    // leaves behind. The limit is raised first so that the clean-up does not run into it.
    outcome.endedInBox = gApplication != nullptr;
    DeleteAbandonedApplication();
    PumpMessages();
    // Holds after a failure too: nothing the visit allocated may remain.
    EXPECT_EQ(HeapBytesInUse(), heapAtStart);
    outcome.installed = RecordOf(0) == "1";
    return outcome;
  }

 private:
  size_t mBoxesAtRest = 0;
};

TEST_F(TightMemoryTest, ReliefFreesTheOpeningSceneAndTheInstallerGoesOn) {
  const Outcome outcome = Visit(2'900'000, 5500ms);
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_TRUE(outcome.logoSceneFreed);
  EXPECT_TRUE(outcome.installed);
}

TEST_F(TightMemoryTest, WithAnyLimitItGoesOnOrEndsInItsBox) {
  int ended = 0;
  int wentOn = 0;
  for (const auto when : {50ms, 5500ms}) {
    for (int32_t room = 0; room < 3'200'000; room += 130'000) {
      SCOPED_TRACE(testing::Message() << room << " bytes after " << when.count() << " ms");
      const Outcome outcome = Visit(room, when);
      // The box that ended the program comes last. Once it is taken off, the rest must be warnings
      // of a full heap.
      std::vector<std::string> boxes = BoxTexts();
      if (outcome.endedInBox) {
        ASSERT_FALSE(boxes.empty());
        EXPECT_THAT(boxes.back(), EndsWith(" byte allocation failed"));
        boxes.pop_back();
      }
      EXPECT_THAT(boxes, Each(StartsWith("heap full")));
      // An install is complete or absent: without a record the destination must match a folder
      // that does not exist.
      EXPECT_EQ(drives.Tree(DestinationOf(0)),
                drives.Tree(outcome.installed ? SourceOf(0) : "nowhere"));
      ++(outcome.endedInBox ? ended : wentOn);
    }
  }
  // Shows that the limits tried reach both outcomes; otherwise the checks above could pass without
  // testing one of them.
  EXPECT_GT(ended, 0);
  EXPECT_GT(wentOn, 0);
}

}  // namespace
