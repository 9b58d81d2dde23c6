// Every action that reads its parameter, against a parameter of every kind.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/display/palette_fader.h"
#include "framework/media/movie/movie_medium.h"
#include "framework/media/picture.h"
#include "framework/media/sound/sound_medium.h"
#include "framework/media/timer.h"
#include "framework/runtime/property/property_tree.h"
#include "framework/runtime/scene.h"
#include "tests/framework/runtime/stage_props.h"
#include "tests/support/app_fixture.h"
#include "tests/support/av_files.h"

namespace {

using testing::HasSubstr;

/// A parameter as it is given: none at all (a null pointer), or one of the kinds.
struct Given {
  // Used in messages and also to match a reader's answers with the list of kinds, so a kind that a
  // reader takes must carry the same label in both.
  std::string label;
  // No value means the null pointer, which differs from a TActionParam that holds nothing.
  std::optional<TActionParam> param;

  // Points into this object, so the result lasts no longer than the Given does.
  const TActionParam* Get() const { return param ? &*param : nullptr; }
};

/// What an action answers for one parameter, and what it leaves behind.
struct Answer {
  Given given;
  bool handled;
  std::string after;
};

/// A reader of parameters. The kinds of its answers are those it takes: a parameter of any other
/// kind must fail the assertion and change nothing.
struct Reader {
  // A name that ends in " property" marks a property action, whose refusal is compared with the
  // others at the end.
  std::string name;
  TScriptable* target;
  TSharedName action;
  /// Where the reader is, which the failed assertion must name.
  std::string source;
  // Runs before each attempt, so that no answer depends on the one before it.
  std::function<void()> reset;
  // Gives the state that the action could change as text, to be compared before and after.
  std::function<std::string()> after;
  std::vector<Answer> answers;
};

/// A pointer is told by whether it is `known`, or `object`.
std::string Describe(TPropertyTree& tree, std::string_view path, const void* known,
                     const TScriptable* object) {
  // A missing property reads as "-", which sets it apart from one that holds 0 or null.
  TProperty* property = tree.GetProperty(path);
  if (property == nullptr) return "-";
  switch (property->GetType()) {
    case kLongProperty:
      return std::to_string(tree.GetLongProperty(path));
    case kFloatProperty: {
      // The stream prints six significant digits, so -16777216 reads as -1.67772e+07.
      std::ostringstream out;
      out << tree.GetFloatProperty(path);
      return out.str();
    }
    case kStringProperty:
      return "'" + tree.GetStringProperty(path) + "'";
    case kPointerProperty: {
      const void* pointer = tree.GetPointerProperty(path);
      if (pointer == nullptr) return "null";
      // A text stored as a pointer matches neither address and so ends up as "other".
      if (pointer == object) return "the object";
      return pointer == known ? "known" : "other";
    }
    default:
      return "?";
  }
}

/// The volume and pan that a sound loaded now takes from its medium.
TPoint VolumeAndPan(ZRSound* sound) {
  // Loading afresh shows what was set on the medium while it had no sound loaded; unloading again
  // lets the next attempt start the same way. The volume is returned as x and the pan as y.
  sound->Load();
  const TPoint taken{sound->GetSound()->GetVolume(), sound->GetSound()->GetPan()};
  sound->Unload();
  return taken;
}

class ActionParamTest : public AppTest {
 protected:
  // The members below are initialised before this body runs, so scene and subject can be used in
  // it. The script named "hand" counts its runs, which is how the do script action is observed.
  ActionParamTest() : AppTest(&ZRSound::Session()) {
    drives.Write("beep.wav", SteadyWave({500, 500}, 100));
    scene->Play();
    subject.Script("hand", &subject, [this] { ++handRuns; });
  }

  TScene* scene = new TScene(0);
  // The file names begin with different letters, f and s, by which the test tells the order of the
  // two pictures.
  ZRPicture* first = scene->Create<ZRPicture>("first.dib", 0, 0, k_NoFlag, scene);
  ZRPicture* second = scene->Create<ZRPicture>("second.dib", 0, 0, k_NoFlag, scene);
  ZRTimer* timer = scene->Create<ZRTimer>(1000, k_NoFlag, scene);
  ZRSound* sound = scene->Create<ZRSound>("beep.wav", k_NoFlag, scene);
  ZRMovie* movie = scene->Create<ZRMovie>("a.avi", 0, 0, k_NoFlag, scene);
  TPropertyTree tree;
  TScriptable subject;
  int handRuns = 0;
  // Its address is the "known" pointer; the value itself plays no part.
  int thing = 0;
};

// Each reader goes through two rounds. First it gets the parameters listed in its answers,
// directly, and its result and state are compared. Then it gets one parameter of each remaining
// kind through a script, which must end in an assertion that names the reader's source and leaves
// the state as it was.
TEST_F(ActionParamTest, EachReaderTakesOnlyTheKindsItWasMadeFor) {
  TCursor* arrow = AddWhiteCursor(drives, "arrow", {4, 4});
  TCursor* hand = AddWhiteCursor(drives, "hand", {4, 4});
  TPaletteFader& fader = *gStage->GetPaletteFader();
  // The table converts its address to a TPath pointer before it becomes a void pointer, which
  // keeps no type and so could not be adjusted to the base afterwards.
  struct Still final : TPath {
    void GetPoint(int32_t /*frame*/, int32_t& /*x*/, int32_t& /*y*/) override {}
  } path;
  // One word serves the readers of text: "hand" is at once the name of the subject's script, of a
  // cursor and of the second property in the arithmetic actions.
  const char* text = "hand";
  // A word of its own shows that the unsigned text is what was read. The array has no literal to
  // close it, so it carries its own zero.
  std::array<unsigned char, 5> unsignedText{'p', 'a', 'l', 'm', '\0'};

  // No parameter and an empty one must be kept apart: a fade takes 30 steps without a parameter,
  // but 0 with an empty one.
  const Given null{"no parameter", std::nullopt};
  const Given empty{"an empty one", TActionParam()};
  const auto number = [](int32_t value) { return Given{"a number", TActionParam(value)}; };
  const auto real = [](float value) { return Given{"a float", TActionParam(value)}; };
  const Given words{"a text", TActionParam(text)};
  const auto pointer = [](void* value) { return Given{"a pointer", TActionParam(value)}; };
  const auto object = [](TScriptable* value) { return Given{"an object", TActionParam(value)}; };

  // One of each kind, for the readers that take another.
  TScriptable bystander;
  // Readers skip the labels found in their own answers. A point is in none of them, so all readers
  // must refuse it.
  const std::vector<Given> kinds = {
      number(5),       real(2.0F),         words,
      pointer(&thing), object(&bystander), {"a point", TActionParam(TActionParam::Point{1, 2})},
  };

  // The order of the two pictures, by their initials.
  const auto names = [this] {
    // Other media of the scene are passed over, so the text is "fs" after the reset and "sf" once
    // the first picture has been promoted.
    std::string order;
    for (TMedium* medium : scene->GetMedia()) {
      if (medium == first || medium == second) order += medium->GetFilename().front();
    }
    return order;
  };
  const auto steps = [&] { return std::to_string(fader.GetNumSteps()); };
  const auto property = [&] { return Describe(tree, "x", &thing, &subject); };
  const auto nothing = [] { return std::string(); };

  // The functions capture the locals above by reference, so the table must not outlive this test.
  // Nothing is read back from the movie, for which the result of DoAction and the refusals are
  // what is checked.
  const std::vector<Reader> readers = {
      {"a scriptable's do script",
       &subject,
       kNameDoScript,
       "runtime/scriptable.cpp",
       [&] { handRuns = 0; },
       [&] { return std::to_string(handRuns); },
       {{null, false, "0"}, {empty, false, "0"}, {words, true, "1"}}},
      {"the stage's set cursor",
       gStage,
       kNameSetCursor,
       "runtime/stage.cpp",
       [&] { gStage->SetCursor(arrow); },
       [&] { return gStage->GetCursor() == hand ? "hand" : "arrow"; },
       {{null, false, "arrow"}, {empty, false, "arrow"}, {pointer(hand), true, "hand"}}},
      {"the stage's set default cursor",
       gStage,
       kNameSetDefaultCursor,
       "runtime/stage.cpp",
       [&] { gStage->SetDefaultCursor("arrow"); },
       [&] { return gStage->GetDefaultCursor(); },
       {{null, false, "arrow"}, {empty, false, "arrow"}, {words, true, "hand"}}},
      {"the stage's fade out",
       gStage,
       kNameFadeOut,
       "runtime/stage.cpp",
       [&] {
         // The fade out starts from full brightness and the fade in below from black. One step is
         // a count that none of the answers has, so a count left unset would be noticed.
         fader.CutToFullBrightness();
         fader.SetNumSteps(1);
       },
       steps,
       {{null, true, "30"}, {empty, true, "0"}, {number(5), true, "5"}}},
      {"the stage's fade in",
       gStage,
       kNameFadeIn,
       "runtime/stage.cpp",
       [&] {
         fader.CutToBlack();
         fader.SetNumSteps(1);
       },
       steps,
       {{null, true, "30"}, {empty, true, "0"}, {number(5), true, "5"}}},
      {"a picture's set cursor",
       first,
       kNameSetCursor,
       "runtime/graphic_medium.cpp",
       [&] { first->SetCursor("arrow"); },
       [&] { return first->GetCursor(); },
       {{null, false, "arrow"}, {empty, false, "arrow"}, {words, true, "hand"}}},
      {"set long property",
       &tree,
       "set long property x",
       "property/property_actions.cpp",
       [&] { tree.RemoveProperty("x"); },
       property,
       {{null, false, "-"}, {empty, true, "0"}, {number(-7), true, "-7"}}},
      {"set float property",
       &tree,
       "set float property x",
       "property/property_actions.cpp",
       [&] { tree.RemoveProperty("x"); },
       property,
       {{null, false, "-"},
        {empty, true, "0"},
        {real(2.5F), true, "2.5"},
        // A long is a float's exact value.
        {number(3), true, "3"},
        {number(-16'777'216), true, "-1.67772e+07"}}},
      {"set string property",
       &tree,
       "set string property x",
       "property/property_actions.cpp",
       [&] { tree.RemoveProperty("x"); },
       property,
       {{null, false, "-"},
        {empty, false, "-"},
        {words, true, "'hand'"},
        {{"an unsigned text", TActionParam(unsignedText.data())}, true, "'palm'"}}},
      {"set pointer property",
       &tree,
       "set pointer property x",
       "property/property_actions.cpp",
       [&] { tree.RemoveProperty("x"); },
       property,
       {{null, false, "-"},
        {empty, true, "null"},
        {pointer(&thing), true, "known"},
        {words, true, "other"},
        {object(&subject), true, "the object"}}},
      {"add long property",
       &tree,
       "add long property x",
       "property/property_actions.cpp",
       [&] {
         // The text names the property to add: x is 3 and hand is 2, which makes 5.
         tree.SetLongProperty("x", 3);
         tree.SetLongProperty("hand", 2);
       },
       property,
       {{null, false, "3"}, {empty, false, "3"}, {words, true, "5"}}},
      {"divide float property",
       &tree,
       "divide float property x",
       "property/property_actions.cpp",
       [&] {
         // Here x is divided by the named property: 3 / 2 = 1.5.
         tree.SetFloatProperty("x", 3);
         tree.SetFloatProperty("hand", 2);
       },
       property,
       {{null, false, "3"}, {empty, false, "3"}, {words, true, "1.5"}}},
      {"a timer's set duration",
       timer,
       "set duration",
       "media/timer.cpp",
       [&] { timer->SetDuration(1000); },
       [&] { return std::to_string(timer->GetDuration()); },
       {{null, false, "1000"}, {empty, true, "0"}, {number(500), true, "500"}}},
      {"a sound's set volume",
       sound,
       "set volume",
       "sound/sound_medium.cpp",
       [&] { sound->SetVolume(100); },
       [&] { return std::to_string(VolumeAndPan(sound).x); },
       {{null, false, "100"}, {empty, true, "0"}, {number(30), true, "30"}}},
      {"a sound's set pan",
       sound,
       "set pan",
       "sound/sound_medium.cpp",
       [&] { sound->SetPan(50); },
       [&] { return std::to_string(VolumeAndPan(sound).y); },
       {{null, false, "50"}, {empty, true, "0"}, {number(30), true, "30"}}},
      {"a movie's set path",
       movie,
       "set path",
       "movie/movie_medium.cpp",
       [] {},
       nothing,
       {{null, false, ""}, {empty, true, ""}, {pointer(static_cast<TPath*>(&path)), true, ""}}},
      {"a movie's set volume",
       movie,
       "set volume",
       "movie/movie_medium.cpp",
       [] {},
       nothing,
       {{null, false, ""}, {empty, true, ""}, {number(30), true, ""}}},
      {"a movie's set pan",
       movie,
       "set pan",
       "movie/movie_medium.cpp",
       [] {},
       nothing,
       {{null, false, ""}, {empty, true, ""}, {number(30), true, ""}}},
      {"a scene's promote",
       scene,
       "promote",
       "runtime/scene.cpp",
       [&] { scene->DemoteToBack(first); },
       names,
       {{null, true, "fs"}, {empty, true, "fs"}, {object(first), true, "sf"}}},
  };

  // What each reader's first refusal says.
  std::map<std::string, std::string> refusals;
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    std::vector<std::string> taken;
    for (const Answer& answer : reader.answers) {
      reader.reset();
      EXPECT_EQ(reader.target->DoAction(reader.action, answer.given.Get()), answer.handled)
          << answer.given.label;
      EXPECT_EQ(reader.after(), answer.after) << answer.given.label;
      taken.push_back(answer.given.label);
    }
    for (const Given& given : kinds) {
      if (std::ranges::find(taken, given.label) != taken.end()) continue;
      reader.reset();
      // Read after the reset, because this is the state a refusal has to leave behind.
      const std::string before = reader.after();
      // As a script sends it, so the entry's own copy of the parameter is what the action reads.
      TScriptable sender;
      // A new sender for each kind holds this one entry alone. Get cannot be null here, since the
      // list of kinds has no entry without a parameter.
      sender.Script(kNameUser, reader.target, reader.action, *given.Get());
      try {
        sender.DoScript(kNameUser);
        // Reached when no assertion was thrown, whether the action was carried out or merely
        // declined.
        ADD_FAILURE() << given.label << " passed";
      } catch (const ZRAssertException& refusal) {
        EXPECT_THAT(refusal.what(), HasSubstr(reader.source)) << given.label;
        // Keeps the first refusal of each reader; later ones do not replace it.
        refusals.try_emplace(reader.name, refusal.what());
      }
      EXPECT_EQ(reader.after(), before) << given.label;
    }
  }
  // The last reset that touched the fader cut it to black, so the brightness is brought back here.
  fader.CutToFullBrightness();

  // The property actions read their parameters through the same few lines, yet each refusal names
  // its own action.
  std::set<std::string> properties;
  for (const auto& [name, refusal] : refusals) {
    if (name.ends_with(" property")) properties.insert(refusal);
  }
  // Six readers have such names: set long, float, string and pointer, add long and divide float.
  // Two refusals with the same text would become one in the set and make it smaller.
  EXPECT_EQ(properties.size(), 6u);
}

}  // namespace
