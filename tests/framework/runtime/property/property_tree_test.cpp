/*
 * Exercises a property tree in memory: how paths find their lists, how typed values are set and
 * replaced, the verbs that scripts use, and how properties compare. The verb tests go through Do,
 * which sends one string holding both verb and path, with the operand in the parameter. Results
 * are then read back with the typed getters, which throw on a missing property or one of another
 * type.
 */
#include "framework/runtime/property/property_tree.h"

#include <limits>

#include "tests/support/host_fixture.h"

namespace {

using testing::ElementsAre;

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

class PropertyTreeTest : public HostTest {
 protected:
  // The parameter's address is passed even when it is empty, so Do without one tests an empty
  // parameter, not an absent one.
  bool Do(const std::string& action, TActionParam param = {}) {
    return tree.DoAction(TSharedName(action), &param);
  }

  TPropertyTree tree;
};

TEST_F(PropertyTreeTest, PathsLeadThroughListsAndABareNameLiesInTheUnnamedOne) {
  tree.SetLongProperty("score", 5);
  tree.SetLongProperty("game:hero:lives", 2);
  tree.SetFloatProperty("game:hero:lives", 2.5F);

  EXPECT_EQ(tree.GetLongProperty(":score"), 5);
  // A bare name is looked up in the unnamed list, so the list "game" is not found this way.
  EXPECT_EQ(tree.GetProperty("game"), nullptr);
  EXPECT_EQ(tree.GetListProperty("game:hero").GetList().GetNumElements(), 1U);
  EXPECT_EQ(tree.GetFloatProperty("game:hero:lives"), 2.5F);
  EXPECT_THROW(tree.GetLongProperty("game:hero:lives"), ZRAssertException);
  EXPECT_THROW(tree.GetLongProperty("game:nothing"), ZRAssertException);
}

TEST_F(PropertyTreeTest, AnImpossiblePathIsNotFoundAndSettingItChangesNothing) {
  tree.SetLongProperty("game:level", 2);
  // Counted once "game:level" exists: a list "new" left behind by a failed set would raise the
  // figure.
  const int64_t bytes = HeapBytesInUse();
  const std::string tooLong(32, 'x');
  for (const std::string& path :
       {std::string("game:level:x"), "new:" + tooLong + ":x", "new:" + tooLong}) {
    EXPECT_EQ(tree.GetProperty(path), nullptr);
    EXPECT_THROW(tree.SetLongProperty(path, 1), ZRAssertException);
  }
  EXPECT_EQ(HeapBytesInUse(), bytes);
  EXPECT_EQ(tree.GetLongProperty("game:level"), 2);
}

TEST_F(PropertyTreeTest, ALongTextIsCutAndMayReplaceItself) {
  tree.SetStringProperty("text", std::string(100, 'x'));
  tree.SetStringProperty("text", tree.GetStringProperty("text"));
  // 31 characters and a closing zero fill the 32 bytes of a text.
  EXPECT_EQ(tree.GetStringProperty("text"), std::string(31, 'x'));
}

TEST_F(PropertyTreeTest, ArithmeticVerbs) {
  struct Case {
    std::string verb;
    int32_t target, operand, longResult;
    float floatResult;
  };
  // Longs wrap: the highest plus 1 is the lowest, and 0x10000 squared is 2^32, which leaves 0.
  // Floats round instead: 2147483647 becomes 2^31, and adding 1 does not move it. Long division
  // cuts toward zero, so 7 / -2 is -3, and dividing by zero gives 0 for both types.
  const std::vector<Case> cases = {
      {"increment", 7, 0, 8, 8},
      {"increment", kHighest, 0, kLowest, 0x1p31F},
      {"decrement", 7, 0, 6, 6},
      {"add", 7, -2, 5, 5},
      {"subtract", 7, -2, 9, 9},
      {"multiply", 7, -2, -14, -14},
      {"multiply", 0x10000, 0x10000, 0, 0x1p32F},
      {"divide", 7, -2, -3, -3.5F},
      {"divide", 7, 0, 0, 0},
      {"divide", kLowest, -1, kLowest, 0x1p31F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb + ' ' + std::to_string(c.target));
    EXPECT_TRUE(Do("set long property l:x", TActionParam(c.target)));
    EXPECT_TRUE(Do("set long property l:y", TActionParam(c.operand)));
    EXPECT_TRUE(Do("set float property f:x", TActionParam(static_cast<float>(c.target))));
    EXPECT_TRUE(Do("set float property f:y", TActionParam(static_cast<float>(c.operand))));

    // The parameter is the path of the operand, not its value. Increment and decrement get one
    // too, but ignore it: 7 with operand 0 becomes 8.
    EXPECT_TRUE(Do(c.verb + " long property l:x", TActionParam("l:y")));
    EXPECT_TRUE(Do(c.verb + " float property f:x", TActionParam("f:y")));
    EXPECT_EQ(tree.GetLongProperty("l:x"), c.longResult);
    EXPECT_EQ(tree.GetFloatProperty("f:x"), c.floatResult);
  }
  EXPECT_THROW(Do("add long property l:x", TActionParam("f:y")), ZRAssertException);
}

TEST_F(PropertyTreeTest, TextPointerAndRemoveVerbs) {
  int thing = 0;
  EXPECT_TRUE(Do("set string property a", TActionParam("text")));
  EXPECT_TRUE(Do("set pointer property b", TActionParam(&thing)));
  EXPECT_EQ(tree.GetStringProperty("a"), "text");
  EXPECT_EQ(tree.GetPointerProperty("b"), &thing);

  EXPECT_TRUE(Do("remove property a"));
  EXPECT_EQ(tree.GetProperty("a"), nullptr);
}

TEST_F(PropertyTreeTest, AVerbWithoutItsParameterOrAnUnknownOneDoesNothing) {
  EXPECT_FALSE(tree.DoAction("set long property x"));
  EXPECT_FALSE(Do("set string property x"));
  EXPECT_FALSE(Do("add long property x"));
  EXPECT_FALSE(Do("Set long property x"));
  EXPECT_TRUE(tree.GetList().IsEmpty());
  // The verbs are case-sensitive. Only the unknown one is reported; a known verb that lacks its
  // parameter fails silently.
  EXPECT_THAT(host.debugLines, ElementsAre("Unhandled Action Set long property x"));
}

TEST_F(PropertyTreeTest, Comparisons) {
  const auto answers = [](const TProperty& a, const TProperty& b) {
    return std::vector{(a < b), a <= b, a == b, a != b, a >= b, (a > b)};
  };
  const std::vector less{true, true, false, true, false, false};
  // As floats both would round to 2^31 and be equal, so two longs have to be compared as integers.
  EXPECT_EQ(answers(TLongProperty("", kHighest - 1), TLongProperty("", kHighest)), less);
  // Cut to a long, -0.5 would equal 0, so a mixed pair is compared as floats.
  EXPECT_EQ(answers(TFloatProperty("", -0.5F), TLongProperty("", 0)), less);
  // Z is 0x5A and a is 0x61; ignoring case would turn the answer round.
  EXPECT_EQ(answers(TStringProperty("", "Z"), TStringProperty("", "a")), less);
  EXPECT_EQ(answers(TLongProperty("", 2), TFloatProperty("", 2)),
            (std::vector{false, true, true, false, true, false}));
  // Blocks have no order and no equality: even != answers false.
  EXPECT_EQ(answers(TBlockProperty(), TBlockProperty()), std::vector(6, false));

  EXPECT_THROW(answers(TLongProperty(), TStringProperty()), ZRAssertException);
  EXPECT_THROW(answers(TPointerProperty(), TPointerProperty()), ZRAssertException);
}

}  // namespace
