/*
 * Routes SIGFPE to one handler along two paths. A trap calls the handler from inside the signal,
 * on the thread that set it, while a sent signal only raises a flag that a polled service later
 * turns into the call. SA_RESETHAND drops the registration as a signal arrives.
 */
#include "platform/arithmetic_trap.h"

#include <atomic>
#include <csignal>

#include <unistd.h>

#include "platform/windowing/polled_service.h"

namespace platform {
namespace {

constinit std::atomic<ArithmeticHandler> sHandler = nullptr;
constinit std::atomic<pid_t> sThread = 0;
constinit std::atomic<bool> sSent = false;

void OnSignal(int signal, siginfo_t* info, void* /*context*/) {
  // A signal that was sent may have interrupted anything, so nothing more is safe here.
  if (info->si_code <= 0) {
    sSent = true;
    return;
  }
  const bool byZero = info->si_code == FPE_INTDIV || info->si_code == FPE_FLTDIV;
  if (gettid() == sThread) sHandler.load()(signal, byZero ? FPE_ZERODIVIDE : 0);
  // Overrides whatever the handler registered while it ran, so that the instruction, run again,
  // ends the program.
  std::signal(SIGFPE, SIG_DFL);
}

void DeliverSentSignal() {
  const ArithmeticHandler handler = sHandler;
  if (sSent.exchange(false) && handler != nullptr) handler(SIGFPE, 0);
}

}  // namespace

bool SetArithmeticHandler(ArithmeticHandler handler) {
  static const PolledService delivery(DeliverSentSignal);
  sHandler = handler;
  sThread = gettid();
  if (handler == nullptr) return std::signal(SIGFPE, SIG_DFL) != SIG_ERR;

  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = static_cast<int>(SA_SIGINFO | SA_RESETHAND | SA_RESTART);
  return sigaction(SIGFPE, &action, nullptr) == 0;
}

}  // namespace platform
