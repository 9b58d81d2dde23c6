/*
 * Checks the typed list through its order after edits, through walks that go on while nodes
 * vanish, and through the errors it reports. The fixture starts with the letters abcd, and
 * Contents reads them back in both directions, so a broken link in either chain shows. The last
 * test reaches the untyped TListVoid layer, where misuse mostly writes a debug line and changes
 * nothing.
 */
#include "framework/base/list.h"

#include <functional>
#include <memory>
#include <string>

#include "tests/support/host_fixture.h"

namespace {

using testing::ElementsAre;

class ListTest : public HostTest {
 protected:
  ListTest() { Fill(); }

  void Fill() {
    list.RemoveAll();
    for (const char letter : std::string("abcd")) list.AddTail(letter);
  }

  /// Walks both ways, so that both chains of links are checked.
  std::string Contents() const {
    std::string forward;
    std::string backward;
    for (const char letter : list) forward += letter;
    for (const char letter : list.Reversed()) backward.insert(0, 1, letter);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward.size(), list.GetNumElements());
    return forward;
  }

  TList<char> list;
};

TEST_F(ListTest, InsertsAndMoves) {
  // Elements are found by value, so a pointer to one of these locals stands for the equal letter
  // in the list.
  const char a = 'a';
  const char c = 'c';
  const char absent = 'z';
  // A null or absent target makes Insert put the letter at the head. For the moves null means one
  // step: MoveBefore turns abcd into acbd for 'c', and a letter already at its end stays.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { list.Insert('x', &c); }, "abcxd"},
      {[&] { list.Insert('x', nullptr); }, "xabcd"},
      {[&] { list.Insert('x', &absent); }, "xabcd"},
      {[&] { list.MoveBefore('d', &a); }, "dabc"},
      {[&] { list.MoveBefore('a', &c); }, "bacd"},
      {[&] { list.MoveBefore('c', nullptr); }, "acbd"},
      {[&] { list.MoveBefore('a', nullptr); }, "abcd"},
      {[&] { list.MoveAfter('a', &c); }, "bcad"},
      {[&] { list.MoveAfter('c', &c); }, "abdc"},
      {[&] { list.MoveAfter('d', nullptr); }, "abcd"},
  };
  for (const auto& [change, expected] : cases) {
    Fill();
    change();
    EXPECT_EQ(Contents(), expected);
  }
  EXPECT_THROW(list.MoveAfter(absent, nullptr), ZRAssertException);
}

TEST_F(ListTest, WalksSurviveChangesUnderThem) {
  std::string seen;
  // The walk removes its current node and the one after it, so it must go on to 'd', and then
  // reach the 'e' added meanwhile.
  for (const char letter : list) {
    seen += letter;
    if (letter == 'a') list.Remove('a');
    if (letter != 'b') continue;
    list.Remove('b');
    list.Remove('c');
    list.AddTail('e');
  }
  EXPECT_EQ(seen, "abde");

  Fill();
  seen.clear();
  for (const char letter : list.Reversed()) {
    seen += letter;
    list.Remove(letter);
  }
  EXPECT_EQ(seen, "dcba");
}

TEST_F(ListTest, EveryIteratorOnARemovedNodeIsCorrected) {
  TListIteratorForward<char> forward(list);
  TListIteratorBackward<char> backward(list);
  char letter = 0;
  while (forward(letter) && letter != 'b') {
  }
  while (backward(letter) && letter != 'b') {
  }
  list.Remove('b');

  ASSERT_TRUE(forward(letter));
  EXPECT_EQ(letter, 'c');
  ASSERT_TRUE(backward(letter));
  // The iterator has stepped from the removed 'b' back to 'a', and Current refers to the element
  // itself, so the list becomes xcd.
  backward.Current() = 'x';
  EXPECT_EQ(Contents(), "xcd");
  EXPECT_FALSE(backward(letter));
  EXPECT_THROW(backward.Current(), ZRAssertException);
}

TEST_F(ListTest, DestroyingTheListEndsALoopAndFailsAStep) {
  auto doomed = std::make_unique<TList<int>>();
  doomed->AddTail(1);
  doomed->AddTail(2);
  TListIteratorForward<int> iterator(*doomed);

  int sum = 0;
  for (const int number : *doomed) {
    sum += number;
    // The loop must end without touching the destroyed list, so only the first number is summed.
    doomed.reset();
  }
  EXPECT_EQ(sum, 1);
  EXPECT_THROW(iterator(sum), ZRAssertException);
}

TEST_F(ListTest, RefillingAllocatesNothing) {
  SetHeapSize(0, 0);
  // With no heap left, the four letters can only go into nodes kept from the removed ones. A fifth
  // needs a new node and throws.
  Fill();
  EXPECT_THROW(list.AddTail('e'), ZRAllocFailedException);
  EXPECT_EQ(Contents(), "abcd");
}

TEST_F(ListTest, MisuseIsReportedAndIgnored) {
  TListVoid other;
  TListVoidNode stranger;
  other.addHead(stranger);

  list.addTail(stranger);
  list.remove(stranger);
  list.moveBefore(*list.getTail(), &stranger);
  EXPECT_THAT(host.debugLines,
              ElementsAre("TListVoid::addTail() - inNode has NodeList",
                          "TListVoid::remove() - node's NodeList is not me",
                          "TListVoid::moveBefore() - beforeNode's NodeList is not me"));
  EXPECT_EQ(Contents(), "abcd");

  TListVoidNode loose;
  // Unlike the calls above, inserting before a node of another list throws.
  EXPECT_THROW(list.insert(loose, &stranger), ZRAssertException);
}

}  // namespace
