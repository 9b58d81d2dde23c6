/*
 * Forks a command with its output on a pipe, and sees to its end. Become turns the child into the
 * command, while the parent keeps the reading end and the id. Status is the one place that reaps,
 * and it keeps the result in `mStatus`, on which Signal, WaitForExit and the destructor rely.
 */
#include "tests/e2e/process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

[[noreturn]] void Become(const Process::Setup& setup, int output) {
  // This setting outlasts execvp, so the child is killed even when its parent dies without running
  // destructors.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  dup2(output, STDOUT_FILENO);
  if (setup.capturesErrors) dup2(output, STDERR_FILENO);
  for (const auto& [name, value] : setup.environment) {
    value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<char*> arguments;
  for (const std::string& word : setup.command)
    arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  if (setup.folder.empty() || chdir(setup.folder.c_str()) == 0) {
    execvp(arguments[0], arguments.data());
  }
  perror(arguments[0]);
  // Unlike exit, this leaves alone the exit handlers and unflushed buffers copied from the parent.
  _exit(127);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 1min;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

Process::Process(const Setup& setup) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0 || (mId = fork()) < 0) {
    throw std::system_error(errno, std::generic_category(), setup.command.at(0));
  }
  if (mId == 0) Become(setup, ends[1]);
  // While the parent held a writing end, ReadLine would never see the end of the output.
  close(ends[1]);
  mOutput = ends[0];
}

Process::~Process() {
  // Asked first, so that it can take away its sockets and shared memory.
  Signal(SIGTERM);
  // A stopped process acts on SIGTERM only once it continues.
  Signal(SIGCONT);
  if (!WaitForExit()) {
    Signal(SIGKILL);
    WaitForExit();
  }
  close(mOutput);
}

std::string Process::ReadLine() const {
  std::string line;
  for (char next = 0; read(mOutput, &next, 1) == 1 && next != '\n';) line += next;
  return line;
}

void Process::Signal(int signal) const {
  // After reaping, the id may belong to another process.
  if (!mStatus) kill(mId, signal);
}

std::optional<int> Process::Status() {
  int status = 0;
  if (!mStatus && waitpid(mId, &status, WNOHANG) == mId) {
    // Exit code 3 gives 3; death by SIGKILL gives -9.
    mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  return mStatus;
}

std::optional<int> Process::WaitForExit() {
  WaitUntil([this] { return Status().has_value(); });
  return mStatus;
}
