/*
 * Checks the texts that the exception classes build: a common opening piece, then one for the
 * class and its details. The opening can come from a string resource, which depends on global
 * state that the last test sets and puts back.
 */
#include "framework/base/exception.h"

#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/base/locale.h"
#include "framework/base/text.h"
#include "platform/resources.h"

namespace {

TEST(ExceptionTest, EachClassAddsItsPiece) {
  const std::vector<std::pair<ZRException, std::string>> cases = {
      {ZRAllocFailedException(40), "Memory: 40 byte allocation failed"},
      {ZRCorruptMediaException("a.dib"), "Media: a.dib corrupt"},
      {ZRMissingMediaException("a.dib"), "Media: a.dib missing"},
      {ZROSException("no window"), "*OS* no window"},
  };
  // The pairs hold plain ZRException copies, so the full text has to live in the base class.
  for (const auto& [exception, text] : cases) {
    EXPECT_EQ(exception.getErrorString(), "Trellan 2 Exception: " + text);
  }
}

TEST(ExceptionTest, AnAssertionNamesThePlaceOfItsCheck) {
  // Has to stay directly above the Assert, whose line it predicts.
  const int line = __LINE__ + 1;
  const auto check = [] { Assert(false); };
  EXPECT_THAT(check, testing::ThrowsMessage<ZRAssertException>(testing::AllOf(
                         testing::StartsWith("Trellan 2 Exception: *DEBUG* Assertion failed in "),
                         testing::EndsWith(Format("exception_test.cpp at line %d", line)))));
}

TEST(ExceptionTest, AStringResourceReplacesItsPieceAndIsCut) {
  const auto instance = std::exchange(gInstance, platform::kProgramInstance);
  platform::SetStringTable({{100, std::string(200, 'x')}});
  // Of the 200 characters 127 are kept, in place of the usual opening.
  EXPECT_EQ(ZROSException("!").getErrorString(), std::string(127, 'x') + "*OS* !");
  platform::SetStringTable({});
  gInstance = instance;
}

}  // namespace
