// The input is "directory|path": where the program goes, and a name that it uses from there.
//
// Nothing is written until the name is known to lead to a free place on its own drive, and no link
// here leads off a drive.
#include "app/packages/pack_name.h"
#include "framework/base/file.h"
#include "platform/files/drives.h"
#include "platform/files/folder.h"
#include "platform/files/profile.h"
#include "tests/fuzz/fuzzer.h"

namespace fs = std::filesystem;

namespace {

// Both sides get a closing separator, so that /t/cd does not count as lying in /t/c, while a
// folder does lie in itself. The path is normalised as text alone: ".." is worked out, but no link
// is followed. The folder is compared as it is given, so it must be in normal form already.
bool LiesIn(const fs::path& path, const fs::path& folder) {
  return (path.lexically_normal() / "").string().starts_with((folder / "").string());
}

// Needs a place where nothing lies yet, and has to leave it free again, since the tree is built
// once in the constructor and serves each input after that.
void CreateAndDelete(const std::string& path, const fs::path& onHost) {
  // The host refuses names that are too long for it.
  if (!platform::OpenFile(path, platform::Access::kReadWrite)) return;
  Check(fs::is_regular_file(onHost), "a file is made where HostPath says");
  Check(platform::FileExists(path), "a file that was made is found");
  Check(platform::DeleteFile(path) && !fs::exists(onHost), "a file that was made can be deleted");

  // A profile's bare name would mean another file.
  if (path.find_first_of("\\/:") == std::string::npos) return;
  if (platform::WritePrivateProfileString("a", "b", "c", path)) {
    // remove answers true only if something was there, so this checks the place and clears it in
    // one step.
    Check(fs::remove(onHost), "a profile is made where HostPath says");
  }
}

void LookUp(std::string_view path) {
  for (const TFileMode mode : {kF_None, kF_Media}) {
    const bool opens = TFile(path, mode).Open();
    // The rule goes one way: a file may be found and yet not open.
    Check(!opens || TFile::FindFile(path, mode, true), "a file that opens is found");
  }
  platform::GetPrivateProfileInt("a", "b", 0, path);
}

class PathFuzzer : public Fuzzer {
 public:
  PathFuzzer() {
    for (const std::string drive : {"C:", "D:", "E:"}) {
      drives.Write(drive + R"(\Data\Art\a.dib)", "");
      drives.MakeLink(drive + R"(\Link)", drive + R"(\Data\Art)");
      drives.MakeLink(drive + R"(\Loop)", drive + R"(\Loop)");
      drives.MakeLink(drive + R"(\b.ini)", drive + R"(\Data\Art\a.dib)");
    }
    drives.MakeFolder(R"(C:\Packs\hats\seasonal)");
    TFile::SetMediaPath(R"(D:\data\)");
  }

 private:
  std::vector<std::string> Seeds() override {
    return {R"(D:\data|art\A.DIB)",    R"(link|..\..\..\Data/./new.txt)", R"(c:\windows|e:B.INI)",
            R"(data/art|C:\..\x.ini)", R"(C:\Packs|Hats\Seasonal)",       R"(.|\\loop)",
            R"(C:|/../../../tmp)"};
  }

  bool Read(std::string_view input) override {
    // The current directory outlives a run, so each input starts from the same one.
    drives.StartIn("E:");
    const std::string_view directory = TakeField(input);
    if (platform::SetCurrentDirectory(directory)) CheckFolder(".");

    const std::string path(input);
    CheckFolder(path);
    CheckPackName(path);
    const std::optional<std::string> onHost = platform::HostPath(path);
    if (!onHost) {
      Check(!platform::FileExists(path), "a file that exists has a place");
      return false;
    }
    Check(LiesIn(*onHost, RootOf(path)), "a file lies on its drive");
    LookUp(path);
    std::error_code ignored;
    // symlink_status looks at the link itself, so a link that leads nowhere still counts as taken
    // and no file is made through it.
    if (!fs::exists(fs::symlink_status(*onHost, ignored))) CreateAndDelete(path, *onHost);
    return true;
  }

  fs::path RootOf(std::string_view path) const {
    const std::string current = platform::GetCurrentDirectory().value();
    // A path such as e:B.INI gives its own drive, e:. Any other, art or \art, belongs to the drive
    // of the current directory, as it stands after Read has changed it.
    const bool namesDrive = path.size() >= 2 && path[1] == ':';
    return drives.HostPath((namesDrive ? path : std::string_view(current)).substr(0, 2));
  }

  void CheckFolder(std::string_view path) const {
    const std::optional<std::string> onHost = platform::Folder::Open(path).GetHostPath();
    Check(!onHost || LiesIn(*onHost, RootOf(path)), "a folder lies on its drive");
  }

  void CheckPackName(std::string_view text) const {
    const std::optional<PackName> name = PackName::Parse(text);
    if (!name) return;
    const platform::Folder packs = platform::Folder::Open(R"(C:\Packs)");
    // Asking both ways rules out the root itself: for one and the same folder the two answers
    // would be equal.
    const platform::Folder pack = name->OpenBelow(packs);
    Check(!pack || (packs.Contains(pack) == true && pack.Contains(packs) == false),
          "a pack lies below its root");
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<PathFuzzer>(); }
