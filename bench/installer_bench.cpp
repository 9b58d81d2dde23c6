// The real executable in a real window, under Xvfb: at rest, and installing a large pack.
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/comparison.h"
#include "bench/pack_tree.h"
#include "framework/base/text.h"
#include "tests/e2e/installer_run.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

Seconds ProcessorTime(pid_t process) {
  clockid_t clock = 0;
  timespec time{};
  clock_getcpuclockid(process, &clock);
  clock_gettime(clock, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

double ResidentMegabytes(pid_t process) {
  double pages = 0;
  std::ifstream(Format("/proc/%d/statm", process)) >> pages >> pages;
  return pages * getpagesize() / 1e6;
}

/// After the whole opening sequence, so that whatever the movies leave behind counts.
void InstallerAtRest(benchmark::State& state) {
  InstallerRun run;
  run.Start();
  run.Await(art::Heading());
  const pid_t id = run.program->Id();

  const Seconds usedBefore = ProcessorTime(id);
  const auto start = Clock::now();
  for ([[maybe_unused]] auto pass : state) std::this_thread::sleep_for(5s);
  state.counters["%"] = 100 * (ProcessorTime(id) - usedBefore) / (Clock::now() - start);
  state.counters["MB"] = ResidentMegabytes(id);
}

/// From the release of the Install button until the success panel is on the screen.
void InstallInWindow(benchmark::State& state) {
  InstallerRun run;
  run.drives.Remove(SourceOf(0));
  WritePack(kSmallFiles, run.drives.HostPath(SourceOf(0)));
  // Without the brand picture there is no wait for the main screen.
  run.drives.Remove(R"(data\splash\belvy.dib)");
  run.StartAtMainScreen();
  sync();

  for ([[maybe_unused]] auto pass : state) {
    run.MoveMouse(art::Install(0).Centre());
    run.desktop.Do({"mousedown", "1"});
    run.Await(art::Install(0, art::kDown));
    // Held still meanwhile, so that the time is the installer's and not xdotool's.
    run.program->Signal(SIGSTOP);
    run.desktop.Do({"mouseup", "1"});
    const auto start = Clock::now();
    run.program->Signal(SIGCONT);
    run.Await(art::InstallSuccess(0));
    state.SetIterationTime(Seconds(Clock::now() - start).count());
  }
}

BENCHMARK(InstallerAtRest)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
BENCHMARK(InstallInWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

const Registered kRestingLoad(Ceiling{"At rest on the main screen, of one core", "InstallerAtRest",
                                      "%", 3});
const Registered kRestingSize(Ceiling{"At rest on the main screen, resident", "InstallerAtRest",
                                      "MB", 80});
const Registered kInstallToCp(Comparison{"Install 5,000 x 8 KiB in the window, against cp -r",
                                         "InstallInWindow", "CopyWith/cp_small", 3});

}  // namespace
