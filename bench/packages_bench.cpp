// Installing a pack beside the system's own copying tools, and the cost of a crowded folder.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/packages/packages.h"
#include "bench/comparison.h"
#include "bench/pack_tree.h"
#include "framework/base/text.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"

namespace {

namespace fs = std::filesystem;

// 16 files of 16 MiB, 256 MiB in all, so that moving the bytes outweighs creating the files.
constexpr Pack kLargeFiles{"large", 1, 16, 16 << 20};
// This pack and the next differ only in name and in the number of files, so a difference in the
// time per file comes from how full the folder is.
constexpr Pack kFolderOf2000{"roomy", 1, 2'000, 64};
constexpr Pack kFolderOf20000{"crowded", 1, 20'000, 64};

/// A disc and a product folder in the temporary folder, for as long as the benchmarks run.
class Workbench {
 public:
  // Being static, the workbench is destroyed when the program exits normally, and takes its
  // temporary folder with it.
  static Workbench& Get() {
    static Workbench workbench;
    return workbench;
  }

  ~Workbench() { fs::remove_all(mRoot); }

  /// Puts the pack on the disc if it is not there yet, and mounts a product without any pack.
  void Prepare(const Pack& pack) {
    // The source is written once and kept for later runs, while the product is emptied before
    // every pass. Only the folder's existence is checked, not what is in it.
    if (!fs::exists(Source(pack))) WritePack(pack, Source(pack));
    fs::remove_all(Product());
    fs::create_directories(Product());
    fs::create_directories(mRoot / "c/WINDOWS");
    // The path written here is the folder that Product() returns, as seen from the mounted drive.
    std::ofstream(mRoot / "c/WINDOWS/FTY.INI") << "[Main]\r\nPath=C:\\FACETRY\r\n";
    platform::MountDrives({mRoot / "c", mRoot / "d/addon", mRoot / "d"});
    // Nobody is to pay for writing out what the run before has left in the cache.
    sync();
  }

  fs::path Source(const Pack& pack) const { return mRoot / "d" / pack.name; }
  fs::path Product() const { return mRoot / "c/FACETRY"; }

 private:
  // The process id keeps two runs at the same time out of each other's folders.
  fs::path mRoot = fs::temp_directory_path() / Format("facetry-bench-%d", getpid());
};

// Takes the words by value because posix_spawnp wants pointers to mutable characters. They point
// into the strings, so words must not change before the call. The list has to end with a null
// pointer. A status of 0 means a normal exit with code 0; an end by a signal counts as failure
// too.
bool RunProgram(std::vector<std::string> words) {
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  return posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0 &&
         waitpid(child, &status, 0) == child && status == 0;
}

// Only the work lies between the two clock readings; preparing the folders and the sync do not
// count. The time is handed over by hand, so a benchmark built on this has to be registered with
// UseManualTime, as Once does.
void Measure(benchmark::State& state, const Pack& pack, const std::function<bool()>& work) {
  for ([[maybe_unused]] auto pass : state) {
    Workbench::Get().Prepare(pack);
    const auto start = std::chrono::steady_clock::now();
    if (!work()) state.SkipWithError("the files were not written");
    const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(time.count());
  }
}

void Install(benchmark::State& state, const Pack& pack) {
  Measure(state, pack, [&] { return FTYPackageInstall(pack.name) == eFTY_NoError; });
}

void CopyWith(benchmark::State& state, const char* tool, const Pack& pack) {
  const Workbench& bench = Workbench::Get();
  Measure(state, pack, [&] {
    // Prepare has already made the product folder, so the tool puts the pack's folder inside it
    // instead of copying onto its name.
    return RunProgram({tool, "-r", bench.Source(pack), bench.Product()});
  });
}

// Kept apart from Install because items processed turn the figure into a time per file. CopyWith
// reports none, so the comparisons with cp and rsync have to use the time of the whole pack on
// both sides.
void InstallPerFile(benchmark::State& state, const Pack& pack) {
  Install(state, pack);
  state.SetItemsProcessed(state.iterations() * pack.Files());
}

/// Every name is new, so every one has to be looked for in all its spellings.
void CreateByPath(benchmark::State& state, const Pack& pack) {
  Measure(state, pack, [&] {
    for (int file = 0; file < pack.Files(); ++file) {
      const std::string path = Format("c:\\facetry\\Item%05d.dib", file);
      // The first file that cannot be opened ends the pass, and Measure reports the error.
      if (!platform::OpenFile(path, platform::Access::kOverwrite)) return false;
    }
    return true;
  });
  state.SetItemsProcessed(state.iterations() * pack.Files());
}

// A single iteration, as each one needs a fresh product folder and handles a whole pack.
void Once(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Install, small, kSmallFiles)->Apply(Once);
BENCHMARK_CAPTURE(CopyWith, cp_small, "cp", kSmallFiles)->Apply(Once);
BENCHMARK_CAPTURE(CopyWith, rsync_small, "rsync", kSmallFiles)->Apply(Once);
BENCHMARK_CAPTURE(Install, large, kLargeFiles)->Apply(Once);
BENCHMARK_CAPTURE(CopyWith, cp_large, "cp", kLargeFiles)->Apply(Once);
BENCHMARK_CAPTURE(CopyWith, rsync_large, "rsync", kLargeFiles)->Apply(Once);
// The second argument becomes the name after the slash, which the figures below refer to, as in
// "InstallPerFile/2000".
BENCHMARK_CAPTURE(InstallPerFile, 2000, kFolderOf2000)->Apply(Once);
BENCHMARK_CAPTURE(InstallPerFile, 20000, kFolderOf20000)->Apply(Once);
BENCHMARK_CAPTURE(CreateByPath, 2000, kFolderOf2000)->Apply(Once);
BENCHMARK_CAPTURE(CreateByPath, 20000, kFolderOf20000)->Apply(Once);

const Registered kSmallToCp(Comparison{"Install 5,000 x 8 KiB, against cp -r", "Install/small",
                                       "CopyWith/cp_small", 1.25});
const Registered kSmallToRsync(Comparison{"Install 5,000 x 8 KiB, against rsync -r",
                                          "Install/small", "CopyWith/rsync_small", 1});
const Registered kLargeToCp(Comparison{"Install 16 x 16 MiB, against cp -r", "Install/large",
                                       "CopyWith/cp_large", 3});
const Registered kLargeToRsync(Comparison{"Install 16 x 16 MiB, against rsync -r", "Install/large",
                                          "CopyWith/rsync_large", 1});
// Both times are per file. If every file cost a pass over the whole folder, ten times the files
// would bring the ratio near 10, far beyond 1.5.
const Registered kCrowdedInstall(Comparison{"Install a file among 20,000, against among 2,000",
                                            "InstallPerFile/20000", "InstallPerFile/2000", 1.5});
const Registered kCrowdedCreate(Comparison{"Create a file among 20,000, against among 2,000",
                                           "CreateByPath/20000", "CreateByPath/2000", 1.5});

}  // namespace
