/*
 * Feeds text to descriptions and checks what single and composite ones keep, copy and print of it.
 * Repeated() builds the long lines and Described() the ready-made children. The tests share no
 * state: each fills descriptions or parameters of its own and reads them back by place, by name or
 * as printed text.
 */
#include <array>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/runtime/description/object_desc.h"

namespace {

using testing::ElementsAre;
using testing::IsNull;
using testing::NotNull;

std::string Repeated(const std::string& text, int times) {
  std::string all;
  while (times-- > 0) all += text;
  return all;
}

std::unique_ptr<TObjectDesc> Described(TObjectDesc::TypeId type, std::string_view params) {
  auto desc = std::make_unique<TObjectDesc>(type);
  desc->AddParams(params);
  return desc;
}

TEST(DescriptionTest, ATokensFirstCharacterDecidesItsType) {
  // Digits are read up to the first other character, so "3abc" gives 3. 4294967295 is 2^32 - 1 and
  // comes out as -1 in 32 signed bits.
  const struct {
    const char* token;
    // Empty where CreateParam() must return null.
    std::optional<Param::Parameter> value;
  } cases[] = {
      {"12", 12},
      {"100000", 100000},
      {"3abc", 3},
      {"4294967295", -1},
      {"abc", "abc"},
      {"Z9.dib", "Z9.dib"},
      {"-5", std::nullopt},
      {"\"quoted\"", std::nullopt},
      {"\xE9t\xE9", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [token, value] : cases) {
    const auto param = Param::CreateParam(token);
    EXPECT_EQ(param ? std::optional(param->GetParameter()) : std::nullopt, value) << token;
  }
}

TEST(DescriptionTest, AnUnusableTokenKeepsItsPlace) {
  TBaseDesc desc;
  // A run of separators counts once, so this gives four places: 12, abc, an empty one for -5, and
  // x.
  desc.AddParams(" 12,\tabc  -5\nx,");
  EXPECT_EQ(desc.OutputToString(), "12 abc  x ");
  EXPECT_EQ(desc.GetLong(0), 12);
  EXPECT_EQ(desc.GetString(3), "x");
  EXPECT_THROW(desc.GetLong(1), ZRAssertException);
  EXPECT_THROW(desc.GetLong(2), ZRAssertException);
  EXPECT_FALSE(desc.HasParams(
      {Param::kParam_long, Param::kParam_string, Param::kParam_long, Param::kParam_string}));

  // Fills the slots beforehand, so that the fifth shows that GetParamList() leaves alone what lies
  // beyond the four places.
  const Param untouched;
  std::array<const Param*, 5> out{};
  out.fill(&untouched);
  desc.GetParamList(out);
  EXPECT_THAT(out, ElementsAre(desc.GetParam(0), NotNull(), IsNull(), NotNull(), &untouched));
  // Three slots cannot take four places, and the list is not cut short to fit.
  EXPECT_THROW(desc.GetParamList(std::span(out).first(3)), ZRAssertException);
}

TEST(DescriptionTest, ALineMayBeOfAnyLengthButHoldsAtMostAHundredTokens) {
  TBaseDesc desc;
  // One token over the limit rejects the whole line, not just the last token.
  desc.AddParams(Repeated("1 ", 101));
  EXPECT_EQ(desc.SizeParamList(), 0u);

  // 100 tokens of 20 characters with their space, 2000 characters in all.
  const std::string line = Repeated("a_rather_long_token ", 100);
  desc.AddParams(line);
  EXPECT_EQ(desc.SizeParamList(), 100u);
  EXPECT_EQ(desc.OutputToString(), line);
}

TEST(DescriptionTest, NamedParametersAreReplacedAndCopied) {
  TObjectDesc desc("pict");
  EXPECT_EQ(desc.GetNamedParam("cursor"), nullptr);
  desc.SetNamedParam("cursor", Param("hand"));
  // Taken before the replacement, so it must go on holding "hand".
  const TObjectDesc copy = desc;
  desc.SetNamedParam("cursor", Param(7));

  EXPECT_EQ(desc.GetNamedParam("cursor")->GetLong(), 7);
  EXPECT_EQ(desc.GetNamedParam("Cursor"), nullptr);
  EXPECT_EQ(copy.GetNamedParam("cursor")->GetString(), "hand");
  EXPECT_EQ(copy.GetRuntimeId(), MakeTag("pict"));

  // 31 characters are the longest name accepted; one more throws on writing and on reading.
  desc.SetNamedParam(std::string(31, 'n'), Param(1));
  EXPECT_THROW(desc.SetNamedParam(std::string(32, 'n'), Param(1)), ZRAssertException);
  EXPECT_THROW(desc.GetNamedParam(std::string(32, 'n')), ZRAssertException);
}

TEST(DescriptionTest, ACompositePrintsItsChildrenInNameOrder) {
  TMultiObjectDesc scene("scen");
  scene.AddParam(Param(static_cast<void*>(&scene)));
  scene.AddObjectDesc("wait", Described("movi", "replaced"));
  // The same name again replaces the first child, so two children remain.
  scene.AddObjectDesc("wait", Described("timr", "500"));
  scene.AddObjectDesc("logo", Described("pict", "7 abc"));

  EXPECT_TRUE(scene.IsComposite());
  EXPECT_EQ(scene.GetObjectDesc(ObjectName("wait"))->GetRuntimeId(), "timr");
  EXPECT_EQ(scene.GetObjectDesc(ObjectName("missing")), nullptr);
  EXPECT_EQ(std::distance(scene.DescListStart(), scene.DescListEnd()), 2);
  // The scene's own parameters follow its closing id, after the children.
  EXPECT_EQ(scene.OutputToString(), "scen \npict 7 abc \ntimr 500 \nscen Pointer ");
}

TEST(DescriptionTest, ASingleDescriptionHasNoChildren) {
  TObjectDesc desc("pict");
  // The call is accepted, but the child is not kept.
  desc.AddObjectDesc("child", Described("timr", "1"));
  EXPECT_FALSE(desc.IsComposite());
  EXPECT_EQ(desc.GetObjectDesc(ObjectName("child")), nullptr);
  EXPECT_EQ(desc.DescListStart(), desc.DescListEnd());
}

}  // namespace
