#include "framework/runtime/scriptable.h"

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
  EXPECT_EQ(static_cast<const void*>(play.GetText()), kNamePlay.GetText());
  EXPECT_TRUE(play.Is(kNamePlay));
  EXPECT_FALSE(play.Is("Play"));

  EXPECT_FALSE(TSharedName().Is(""));
  EXPECT_FALSE(TSharedName().Is(TSharedName("")));
  EXPECT_FALSE(TSharedName(7).Is("7"));
  EXPECT_FALSE(TSharedName(7).Is(TSharedName(8)));
  EXPECT_TRUE(TSharedName(7).Is(TSharedName(7)));
}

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
  EXPECT_THROW(source.Script(kNameDone, nullptr, kNameShow), ZRAssertException);
  EXPECT_EQ(source.GetActions().GetNumElements(), 7u);
}

TEST_F(ScriptTest, EveryKindOfParameterArrives) {
  const auto sent = [this](auto... param) {
    TScriptable sender;
    sender.Script(kNameUser, &target, "take", param...);
    sender.DoScript(kNameUser);
    return &target.param;
  };
  int thing = 0;
  EXPECT_EQ(GetLongParam(sent(-5)), -5);
  EXPECT_EQ(GetFloatParam(sent(1.5F)), 1.5F);
  EXPECT_EQ(GetTextParam(sent("hand")), "hand");
  EXPECT_EQ(GetPointerParam<int>(sent(&thing)), &thing);
  EXPECT_EQ(GetObjectParam(sent(&target)), &target);
  EXPECT_EQ(sent(TActionParam(TActionParam::Point{3, -4}))->pParam.y, -4);

  EXPECT_EQ(GetLongParam(sent()), 0);
  EXPECT_EQ(GetTextParam(sent()), std::nullopt);
  EXPECT_EQ(GetLongParam(nullptr), std::nullopt);
}

TEST_F(ScriptTest, ScriptsNestAndReachEntriesAddedMeanwhile) {
  TScriptable relay;
  relay.Script("inner", &target, "nested");
  source.Script(kNameDone, &relay, kNameDoScript, "inner");
  source.Script(kNameDone, &source, [&] { source.Script(kNameDone, &target, "late"); });
  source.Script(kNameDone, &target, "next");

  source.DoScript(kNameDone);
  EXPECT_THAT(target.actions, ElementsAre("nested", "next", "late"));
}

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
  doomed->Script(kNameDone, &target, [&, line = std::string(100, 'x')] {
    doomed.reset();
    target.actions.push_back(line.substr(0, 1));
  });
  doomed->Script(kNameDone, &target, "never");

  EXPECT_FALSE(doomed->DoScript(kNameDone));
  EXPECT_THAT(target.actions, ElementsAre("x"));
}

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
  for (const char* line : {"", "done x", "1 x show", "done x 1", "done x -", "done x show -5"}) {
    TScriptDesc desc;
    desc.AddParams(line);
    EXPECT_FALSE(source.Script(desc, &target)) << line;
  }
  TScriptDesc withPointer;
  withPointer.AddParams("done x show");
  withPointer.AddParam(Param(static_cast<void*>(this)));
  EXPECT_FALSE(source.Script(withPointer, &target));
  EXPECT_TRUE(source.GetActions().IsEmpty());
  EXPECT_THAT(host.debugLines, IsEmpty());
}

using ConditionTest = ScriptTest;

TEST_F(ConditionTest, CombinatorsFollowTheirTruthTables) {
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

TEST_F(ConditionTest, TheLastPartIsAskedFirstAndMaySettleIt) {
  Answer first(true);
  TAndIf(nullptr, {&first, &no}).Compare();
  TOrIf(nullptr, {&first, &yes}).Compare();
  EXPECT_EQ(first.asked, 0);
}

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
