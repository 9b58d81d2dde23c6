// The input is "config.ini". The installer starts up from it, and then it is listed and edited.
#include "app/addon_pack.h"
#include "framework/base/config_file.h"
#include "framework/base/debug_output.h"
#include "platform/video/movie_runtime.h"
#include "tests/fuzz/fuzzer.h"

namespace {

constexpr const char* kFile = "config.ini";
// Every call reads the file from its start, a character at a time.
constexpr size_t kLongestFile = 600;
// Bounds the listing, whatever the file makes the two calls return.
constexpr int kMostListed = 3;

class Installer : public AddonPack {
 public:
  Installer() : AddonPack("Fuzzer") {}

  // One process serves all inputs, so this process-wide state is put back after each start,
  // including one that PreInit refused.
  ~Installer() override {
    platform::QTTerminate();
    TFile::SetCDFile();
    TError::EnableMessage();
  }

  using AddonPack::PreInit;
};

void List() {
  TConfigFile config(kFile);
  for (int i = 0; i < kMostListed; ++i) {
    if (const auto entry = config.ListKeyValues()) {
      Check(config.GetKeyValue(entry->key).has_value(), "a listed key is found");
    }
    if (const auto section = config.ListSections()) config.GotoSection(*section);
  }
}

void Edit() {
  TConfigFile config(kFile, kF_None, kF_Write);
  // The section is entered or added first because the calls below work on the current one;
  // deleting it has to come last.
  if (!config.GotoSection("SND")) config.AddSection("SND");
  config.ModifyKeyValue("Movies", "never");
  Check(config.GetKeyValue("Movies") == "never", "a written value reads back");
  config.DeleteKey("DataPath");
  config.DeleteSection();
}

class ConfigFuzzer : public Fuzzer {
 public:
  ConfigFuzzer() { drives.Write(R"(D:\data\present.cd)", ""); }

 private:
  std::vector<std::string> Seeds() override {
    // Between them the seeds end lines with a carriage return and line feed, with either alone,
    // and with the end of the file.
    return {"[SND]\r\nDataPath=.\\data\\\r\nNavigation=a\r\nFullScreen=true\r\nMovies=false\r\n",
            "a=1\n[Other]\nb=2\rnote\n[snd]\nMessage=true\nCheckCD=true\nDataPath=D:/DATA/\n[Last]",
            "[SND]\nCDDrive=" + std::string(240, 'x') + "\nMovies=true"};
  }

  bool Read(std::string_view input) override {
    drives.Write(kFile, input.substr(0, kLongestFile));
    // The temporary is destroyed at the end of this statement, so its clean-up is done before the
    // listing starts.
    const bool started = Installer().PreInit();
    List();
    // Compared before Edit, which does write. Both sides are cut alike: of 700 bytes, the first
    // 600 count.
    Check(drives.Read(kFile) == input.substr(0, kLongestFile), "reading changes nothing");
    Edit();
    return started;
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<ConfigFuzzer>(); }
