// Writes down which scripts run, and in what order.
//
//   scripts.Record(timer, "timer");
//   timer->Play();
//   EXPECT_THAT(scripts.Take(), ElementsAre("timer play"));
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/runtime/scriptable.h"

class ScriptRecorder : public TScriptable {
 public:
  /// Records every script that scenes and media run, but for "idle". A line is the label, if there
  /// is one, and the reason. Entries added to `source` afterwards run after their line is written.
  void Record(TScriptable* source, const std::string& label = {}) {
    Record(source, label,
           {kNameInit, kNameUninit, kNameLoad, kNameUnload, kNameShow, kNameHide, kNamePlay,
            kNameDone, kNameStop, kNameKill, kNamePause, kNameUnpause, kNameLoop, kNameUser,
            kNameMouseDown, kNameMouseUp, kNameMouseEnter, kNameMouseLeave});
  }

  void Record(TScriptable* source, const std::string& label,
              std::initializer_list<TSharedName> reasons) {
    for (const TSharedName& reason : reasons) {
      const std::string line = (label.empty() ? label : label + ' ') + reason.GetText();
      source->Script(reason, this, [this, line] { Add(line); });
    }
  }

  /// A line of the test's own, in among the scripts.
  void Add(std::string line) { mLines.push_back(std::move(line)); }

  const std::vector<std::string>& Lines() const { return mLines; }
  /// The lines so far, which are then forgotten.
  std::vector<std::string> Take() { return std::exchange(mLines, {}); }

 private:
  std::vector<std::string> mLines;
};
