// The input is "section|key|value|text": an entry, and the profile file that it is written into.
// The file's name is fixed; names are the path fuzzer's business.
#include <algorithm>

#include "platform/files/profile.h"
#include "platform/text.h"
#include "tests/fuzz/fuzzer.h"

namespace {

constexpr const char* kFile = "FTY.INI";
// A profile's bare name is looked for in the Windows folder, so this is the file that kFile names.
constexpr const char* kPath = R"(C:\WINDOWS\FTY.INI)";

/// Whether the change lies within one line of the old text, or between two of them.
bool KeepsOtherLines(std::string_view before, std::string_view after) {
  const size_t same = std::ranges::mismatch(before, after).in1 - before.begin();
  // The common start goes before the ends are compared, so that no character is counted for both.
  // From a=1 to a=27 the start is "a=", no end is shared, and "1" is left, which holds no line
  // break. An insertion leaves nothing of the old text and passes.
  before.remove_prefix(same);
  after.remove_prefix(same);
  const auto tail = std::mismatch(before.rbegin(), before.rend(), after.rbegin(), after.rend());
  before.remove_suffix(tail.first - before.rbegin());
  return before.find_first_of("\r\n") == std::string_view::npos;
}

std::string Bystander() { return platform::GetPrivateProfileString("Other", "Kept", "", kFile); }

class ProfileFuzzer : public Fuzzer {
  std::vector<std::string> Seeds() override {
    return {"hats\\seasonal|Installed|1|",
            "Main|Path|C:\\FACETRY|; note\r\n[ main ]\r\n path = 'a' \r\n[Other]\r\nKept=-12\r\n",
            "Other|New|a b|[Other]\nKept=\"1\"\n;New=2\n\n[Last]\nx"};
  }

  bool Read(std::string_view input) override {
    const std::string_view section = TakeField(input);
    const std::string_view key = TakeField(input);
    const std::string_view value = TakeField(input);
    drives.Write(kPath, input);
    Check(platform::GetPrivateProfileInt(section, key, 0, kFile).has_value(), "the file is read");
    // Read before the write, to be compared after it.
    const std::string bystander = Bystander();

    const bool written = platform::WritePrivateProfileString(section, key, value, kFile);
    const auto folder = drives.Tree(R"(C:\WINDOWS)");
    Check(folder.size() == 1, "no draft is left behind");
    if (!written) {
      Check(folder.at(kFile) == input, "a refusal changes nothing");
      return false;
    }
    // The default is the field separator, which the value cannot hold, so a missing entry never
    // passes for the value.
    Check(platform::GetPrivateProfileString(section, key, "|", kFile) == value,
          "a written value reads back");
    Check(KeepsOtherLines(input, folder.at(kFile)), "the other lines are kept");
    // A key with "kept" in it, in upper or lower case, may name the bystander itself, so its
    // change is then allowed.
    Check(platform::FoldCase(key).find("kept") != std::string::npos || Bystander() == bystander,
          "no other entry changes");
    return true;
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<ProfileFuzzer>(); }
