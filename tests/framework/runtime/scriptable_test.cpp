/*
 * Scripts are lists of entries that a sender keeps and DoScript walks by name, passing each match
 * to its target, member function or lambda. The tests add entries to a TScriptable, run the
 * script, and read from a Receiver what arrived and in which order. Others look at the stored
 * entry itself, to check how a parameter, object or condition is kept and what remains when the
 * thing pointed to is deleted. Conditions are stood in for by Answer, whose count also shows
 * whether it was asked. The last tests put the And, Or and Not conditions through the same Answers
 * without a script.
 */
#include "framework/runtime/scriptable.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/description/script_desc.h"
#include "tests/support/host_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Keeps the actions it is sent, and the last one's parameter.
class Receiver : public TScriptable {
 public:
  // Reads the parameter without a null check, so an action must come with one; DoScript passes one
  // even for entries stored without a parameter. It is copied because the tests read it after the
  // script has ended. Returning true marks the action as handled, which keeps host.debugLines free
  // of its name.
  bool DoAction(const TSharedName& action, const TActionParam* given) override {
    actions.emplace_back(action.GetText());
    param = *given;
    return true;
  }

  void Choose(int32_t row) { actions.push_back("choose " + std::to_string(row)); }
  int32_t Ring() {
    actions.emplace_back("ring");
    return 0;
  }

  std::vector<std::string> actions;
  TActionParam param;
};

/// Gives a set answer, and counts how often it was asked.
class Answer : public TIf {
 public:
  explicit Answer(bool answer) : value(answer) {}

  bool Compare() override {
    ++asked;
    return value;
  }

  bool value;
  int asked = 0;
};

class ScriptTest : public HostTest {
 protected:
  TScriptable source;
  Receiver target;
  Answer yes{true};
  Answer no{false};
};

TEST(SharedNameTest, ATextIsKeptOnceAndANumberMatchesNoText) {
  const TSharedName play(std::string("play"));
  // Equal addresses prove more than equal letters: `play` was built from a std::string with a
  // buffer of its own, so both names must have ended at one stored text.
  EXPECT_EQ(static_cast<const void*>(play.GetText()), kNamePlay.GetText());
  EXPECT_TRUE(play.Is(kNamePlay));
  EXPECT_FALSE(play.Is("Play"));

  // A name without text differs from the empty text, in both forms of the comparison. A number is
  // likewise equal to the same number but not to its digits.
  EXPECT_FALSE(TSharedName().Is(""));
  EXPECT_FALSE(TSharedName().Is(TSharedName("")));
  EXPECT_FALSE(TSharedName(7).Is("7"));
  EXPECT_FALSE(TSharedName(7).Is(TSharedName(8)));
  EXPECT_TRUE(TSharedName(7).Is(TSharedName(7)));
}

// Of seven entries four run: "Done" differs in case, and the two with `no` are refused. Text and
// shared name are interchangeable as the script's name.
TEST_F(ScriptTest, MatchingEntriesRunInOrder) {
  source.Script(kNameDone, &target, "first");
  source.Script("Done", &target, "other case");
  source.Script(kNameDone, &target, "refused", &no);
  source.Script("done", &target, "allowed", &yes);
  source.Script(kNameDone, &target, &Receiver::Choose, 3);
  source.Script(kNameDone, &target, &Receiver::Choose, 4, &no);
  source.Script(kNameDone, &target, &Receiver::Ring);

  EXPECT_TRUE(source.DoScript(kNameDone));
  EXPECT_THAT(target.actions, ElementsAre("first", "allowed", "choose 3", "ring"));
  // A null target is refused before the entry is stored, so the count stays at seven. That count
  // includes the entries that did not run, which shows that conditions are asked when the script
  // runs and not when it is written.
  EXPECT_THROW(source.Script(kNameDone, nullptr, kNameShow), ZRAssertException);
  EXPECT_EQ(source.GetActions().GetNumElements(), 7u);
}

// What an entry should hold, member by member, so that the table below does not lean on the
// constructors it tests.
struct Stored {
  // Zeroed in full, because Bytes compares the whole width of vpParam while a helper may set a
  // narrower member, such as a float.
  TActionParam param{};
  TActionParam::Kind kind = TActionParam::Kind::kNone;
  TScriptable* object = nullptr;
  TIf* condition = nullptr;
};

// Members left out of the braces keep the defaults of Stored, so a helper names just what differs
// from an entry without a parameter.
Stored Nothing(TIf* condition = nullptr) { return {.condition = condition}; }

Stored Long(int32_t number, TIf* condition = nullptr) {
  Stored stored{.kind = TActionParam::Kind::kLong, .condition = condition};
  stored.param.lParam = number;
  return stored;
}

Stored Float(float number, TIf* condition = nullptr) {
  Stored stored{.kind = TActionParam::Kind::kFloat, .condition = condition};
  stored.param.fParam = number;
  return stored;
}

Stored Pointer(const void* pointer) {
  Stored stored{.kind = TActionParam::Kind::kPointer};
  stored.param.vpParam = const_cast<void*>(pointer);
  return stored;
}

Stored Text(const char* text) {
  Stored stored{.kind = TActionParam::Kind::kText};
  stored.param.vpParam = const_cast<char*>(text);
  return stored;
}

Stored Object(TScriptable* object, TIf* condition = nullptr) {
  Stored stored{.kind = TActionParam::Kind::kObject, .object = object, .condition = condition};
  // An object is expected in two places: as the pointer in the parameter and in the entry's
  // paramObject. The table checks both.
  stored.param.sParam = object;
  return stored;
}

Stored Point(int16_t x, int16_t y) {
  Stored stored{.kind = TActionParam::Kind::kPoint};
  stored.param.pParam = {x, y};
  return stored;
}

/// The bytes of the value, whichever member holds it.
std::array<unsigned char, sizeof(TActionParam::vpParam)> Bytes(const TActionParam& param) {
  // Copying bytes avoids asking for a member by kind, so one comparison serves numbers, floats,
  // points and pointers. The kind is compared separately, since different kinds can have equal
  // bytes.
  std::array<unsigned char, sizeof(TActionParam::vpParam)> bytes{};
  std::memcpy(bytes.data(), &param.vpParam, bytes.size());
  return bytes;
}

/// One call of Script, and what its entry must hold.
struct Call {
  // The arguments as source text, printed on failure to tell which row it was.
  const char* arguments;
  std::function<void(TScriptable&)> script;
  Stored stored;
};

// A row of the table: the arguments after the action as they are written, and what they store.
// clang-format off
#define CALL(stored, ...) \
  Call{#__VA_ARGS__, \
       [&](TScriptable& sender) { \
         sender.Script(kNameUser, &target, "take" __VA_OPT__(,) __VA_ARGS__); \
       }, \
       stored}
// clang-format on

TEST_F(ScriptTest, EachKindOfParameterIsStoredAsThatKind) {
  // Enumerations of both sorts, with underlying types narrower than a long, must be stored as
  // numbers.
  enum Count : uint8_t { kTwo = 2 };
  enum class Scoped : int16_t { kMinusTwo = -2 };
  const char* text = "hand";
  std::string letters = "abc";
  int thing = 0;
  // Ends in a zero because it is passed as text.
  std::array<unsigned char, 4> unsignedLetters{'a', 'b', 'c', '\0'};
  int16_t word = 0;
  Receiver other;
  const TActionParam given{9};

  // Rows that look alike but must differ: a literal 0 is a number while nullptr is no parameter; a
  // lone `&yes` is the condition and not an object; a null TScriptable pointer keeps the object
  // kind. 0xFFFFFFFF fits in 32 bits and is stored as -1, the same bits. The lambdas hold the
  // locals above by reference, so the table must not outlive this test.
  const std::vector<Call> calls = {
      CALL(Nothing()),
      CALL(Nothing(), nullptr),
      CALL(Nothing(&yes), nullptr, &yes),
      CALL(Nothing(&yes), &yes),
      CALL(Long(0), 0),
      CALL(Long(-5), -5),
      CALL(Long(-5), int32_t{-5}),
      CALL(Long(-5), -5L),
      CALL(Long(-5, &yes), -5L, &yes),
      CALL(Long(-3), int16_t{-3}),
      CALL(Long(250), uint8_t{250}),
      CALL(Long(-1), 0xFFFFFFFFU),
      CALL(Long(-1), uint64_t{0xFFFFFFFF}),
      CALL(Long(-1), int64_t{-1}),
      CALL(Long(3), size_t{3}),
      CALL(Long(1), true),
      CALL(Long(2), kTwo),
      CALL(Long(-2), Scoped::kMinusTwo),
      CALL(Float(1.5F), 1.5F),
      CALL(Float(2.5F), 2.5),
      CALL(Float(2.5F, &yes), 2.5, &yes),
      CALL(Text(text), text),
      CALL(Text(text), "hand"),
      CALL(Text(letters.data()), letters.data()),
      // Text comes as unsigned characters too.
      CALL(Text(reinterpret_cast<const char*>(unsignedLetters.data())), unsignedLetters.data()),
      CALL(Pointer(&word), &word),
      CALL(Pointer(&thing), &thing),
      CALL(Object(&other), &other),
      CALL(Object(&other, &yes), &other, &yes),
      CALL(Object(nullptr, &yes), static_cast<TScriptable*>(nullptr), &yes),
      CALL(Point(3, -4), TActionParam::Point{3, -4}),
      CALL(Long(9), given),
  };
  for (const Call& call : calls) {
    // A new sender for each row, so that the tail is that row's entry and DoScript runs nothing
    // else.
    TScriptable sender;
    call.script(sender);
    TActionInfo entry;
    ASSERT_TRUE(sender.GetActions().GetTail(entry)) << call.arguments;
    EXPECT_EQ(Bytes(entry.param), Bytes(call.stored.param)) << call.arguments;
    EXPECT_EQ(entry.param.GetKind(), call.stored.kind) << call.arguments;
    EXPECT_EQ(entry.paramObject.Get(), call.stored.object) << call.arguments;
    EXPECT_EQ(entry.conditional.Get(), call.stored.condition) << call.arguments;

    // The second half checks delivery: what the target receives must equal what was stored, in
    // value and in kind.
    sender.DoScript(kNameUser);
    EXPECT_EQ(Bytes(target.param), Bytes(call.stored.param)) << call.arguments;
    EXPECT_EQ(target.param.GetKind(), call.stored.kind) << call.arguments;
  }
  // One action for each row, so no row was skipped or ran twice, including those with a condition.
  EXPECT_EQ(target.actions.size(), calls.size());
  // The readers answer nullopt both for a parameter of another kind and for no parameter at all.
  const TActionParam none = Nothing().param;
  EXPECT_EQ(GetTextParam(&none), std::nullopt);
  EXPECT_EQ(GetLongParam(nullptr), std::nullopt);
}

// 1 << 32 is the first value past 0xFFFFFFFF, which the table above still accepts. The exception
// must come before the list is changed, hence the check that it is empty.
TEST_F(ScriptTest, ANumberTooWideForALongAddsNothing) {
  EXPECT_THROW(source.Script(kNameUser, &target, "take", int64_t{1} << 32), ZRAssertException);
  EXPECT_THROW(source.Script(kNameUser, &target, "take", INT64_MIN), ZRAssertException);
  EXPECT_TRUE(source.GetActions().IsEmpty());
}

TEST_F(ScriptTest, ScriptsNestAndReachEntriesAddedMeanwhile) {
  TScriptable relay;
  relay.Script("inner", &target, "nested");
  // The relay receives the action that runs a script, with "inner" as its parameter, and runs its
  // own. That inner script finishes before the source goes on, so "nested" precedes "next".
  source.Script(kNameDone, &relay, kNameDoScript, "inner");
  // Adds a fourth entry to the list that is being walked. The walk must survive the change and
  // still reach the new tail, so "late" comes in the same run, after "next".
  source.Script(kNameDone, &source, [&] { source.Script(kNameDone, &target, "late"); });
  source.Script(kNameDone, &target, "next");

  source.DoScript(kNameDone);
  EXPECT_THAT(target.actions, ElementsAre("nested", "next", "late"));
}

// The "%s" must come out as it went in, so the action's text may not serve as a format. The third
// entry, a script action without a script name, fails without a line: two lines for three
// failures, and "last" still runs.
TEST_F(ScriptTest, UnhandledActionsAreReportedAndTheScriptGoesOn) {
  TScriptable plain;
  source.Script(kNameDone, &plain, "dance %s");
  source.Script(kNameDone, &plain, TSharedName(42));
  source.Script(kNameDone, &plain, kNameDoScript);
  source.Script(kNameDone, &target, "last");

  source.DoScript(kNameDone);
  EXPECT_FALSE(plain.DoAction(kNameDoScript));
  EXPECT_THAT(host.debugLines,
              ElementsAre("Unhandled Action dance %s", "Unhandled Number Action 42"));
  EXPECT_THAT(target.actions, ElementsAre("last"));
}

TEST_F(ScriptTest, AScriptThatDeletesItsObjectEndsThere) {
  auto doomed = std::make_unique<TScriptable>();
  // The lambda destroys the sender, and with it the list holding its own entry, then reads its
  // captured string. The entry must therefore be kept alive during the call. A hundred characters
  // are too many for a string's inline buffer, so the text lies on the heap.
  doomed->Script(kNameDone, &target, [&, line = std::string(100, 'x')] {
    doomed.reset();
    target.actions.push_back(line.substr(0, 1));
  });
  doomed->Script(kNameDone, &target, "never");

  // False tells the caller that the sender is gone and must not be used; the entry after the
  // deletion does not run.
  EXPECT_FALSE(doomed->DoScript(kNameDone));
  EXPECT_THAT(target.actions, ElementsAre("x"));
}

// An entry is skipped when its target or its condition has been deleted, which drops the first
// three. A deleted parameter object does not stop the fourth: it runs and its reader returns null.
TEST_F(ScriptTest, EntriesOutliveWhatTheyPointTo) {
  auto gone = std::make_unique<Receiver>();
  auto condition = std::make_unique<Answer>(true);
  source.Script(kNameDone, gone.get(), kNameShow);
  source.Script(kNameDone, gone.get(), &Receiver::Ring);
  source.Script(kNameDone, &target, "conditional", condition.get());
  source.Script(kNameDone, &target, "promote", gone.get());
  gone.reset();
  condition.reset();

  source.DoScript(kNameDone);
  EXPECT_THAT(target.actions, ElementsAre("promote"));
  EXPECT_EQ(GetObjectParam(&target.param), nullptr);
}

TEST_F(ScriptTest, ADescriptionBecomesAnEntryThatDoesNotNeedIt) {
  // The description dies at the end of each turn, so the entry must hold copies of the names and
  // of the text "hand". The words give the script, the target's name, the action and then a
  // parameter. 70000 would not survive storage in 16 bits.
  for (const char* line : {"a target plain", "b target number 70000", "c target text hand"}) {
    TScriptDesc desc;
    desc.AddParams(line);
    EXPECT_EQ(desc.GetTargetName(), "target");
    EXPECT_TRUE(source.Script(desc, &target));
  }
  source.DoScript("a");
  EXPECT_EQ(GetObjectParam(&target.param), nullptr);
  source.DoScript("b");
  EXPECT_EQ(GetLongParam(&target.param), 70000);
  source.DoScript("c");
  EXPECT_EQ(GetTextParam(&target.param), "hand");
  EXPECT_THAT(target.actions, ElementsAre("plain", "number", "text"));
}

TEST_F(ScriptTest, AnUnusableDescriptionAddsNothing) {
  // Refused are an empty line, a missing action, a number in place of the script's name or the
  // action, and the two parameters "-" and "-5". The refusal shows in the return value alone:
  // nothing is stored and no debug line is written.
  for (const char* line : {"", "done x", "1 x show", "done x 1", "done x -", "done x show -5"}) {
    TScriptDesc desc;
    desc.AddParams(line);
    EXPECT_FALSE(source.Script(desc, &target)) << line;
  }
  TScriptDesc withPointer;
  withPointer.AddParams("done x show");
  // The three words before it would make a valid entry, so it is the pointer that gets this one
  // refused.
  withPointer.AddParam(Param(static_cast<void*>(this)));
  EXPECT_FALSE(source.Script(withPointer, &target));
  EXPECT_TRUE(source.GetActions().IsEmpty());
  EXPECT_THAT(host.debugLines, IsEmpty());
}

using ConditionTest = ScriptTest;

TEST_F(ConditionTest, CombinatorsFollowTheirTruthTables) {
  // With no parts, And holds and Or does not, the neutral answers for each.
  EXPECT_TRUE(TAndIf(nullptr, {}).Compare());
  EXPECT_FALSE(TOrIf(nullptr, {}).Compare());
  for (Answer* a : {&yes, &no}) {
    EXPECT_EQ(TNotIf(nullptr, a).Compare(), !a->value);
    for (Answer* b : {&yes, &no}) {
      EXPECT_EQ(TAndIf(nullptr, {a, b}).Compare(), a->value && b->value);
      EXPECT_EQ(TOrIf(nullptr, {a, b}).Compare(), a->value || b->value);
    }
  }
}

// `no` settles And and `yes` settles Or from the last place, so `first` is never asked. Conditions
// with side effects depend on this order.
TEST_F(ConditionTest, TheLastPartIsAskedFirstAndMaySettleIt) {
  Answer first(true);
  TAndIf(nullptr, {&first, &no}).Compare();
  TOrIf(nullptr, {&first, &yes}).Compare();
  EXPECT_EQ(first.asked, 0);
}

// A deleted part is not the same as one that answers false: Not gives false here, where a false
// part would give true. And fails on it, while Or can still hold through `yes`.
TEST_F(ConditionTest, ADeletedPartDoesNotHold) {
  auto part = std::make_unique<Answer>(true);
  TAndIf both(nullptr, {&yes, part.get()});
  TOrIf either(nullptr, {&yes, part.get()});
  TNotIf opposite(nullptr, part.get());
  part.reset();

  EXPECT_FALSE(both.Compare());
  EXPECT_TRUE(either.Compare());
  EXPECT_FALSE(opposite.Compare());
}

}  // namespace
