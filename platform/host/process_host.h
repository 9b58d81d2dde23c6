// The host that any process has, display or not: the system's clock, sound and standard error.
#pragma once

#include "platform/host/host.h"
#include "platform/host/mixer_output.h"

namespace platform {

class ProcessHost : public Host {
 public:
  DisplayMode Display() override { return {}; }
  std::unique_ptr<HostWindow> OpenWindow(const HostWindowOptions& /*options*/) override {
    return {};
  }

  std::optional<HostEvent> NextEvent() override { return {}; }
  void WaitForEvent(uint32_t ms) override { Sleep(ms); }
  void SetCursorVisible(bool /*visible*/) override {}
  void MoveCursor(Point /*onScreen*/) override {}

  uint32_t Now() override;
  void Sleep(uint32_t ms) override;

  SampleOutput& Sound() override { return *mSound; }

  std::optional<Answer> AnswerMessageBox(const MessageBoxRequest& /*request*/) override {
    return {};
  }
  void Beep() override {}
  void WriteDebugLine(std::string_view line) override;

 private:
  std::unique_ptr<SampleOutput> mSound = MakeMixerOutput();
};

}  // namespace platform
