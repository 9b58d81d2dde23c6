// How the application starts and ends sound output, which belongs to the media layer above it.
#pragma once

class TWindow;

class TSoundSession {
 public:
  /// Called once the stage and its window exist.
  virtual void Init(TWindow* window) = 0;
  /// Called once for every Init, after the scenes, the stage and its window have gone.
  virtual void Cleanup() = 0;

 protected:
  ~TSoundSession() = default;
};

/// The sound medium registers here during static initialisation, so every program that links it
/// has a session. Null means that there is no sound to start.
void SetSoundSession(TSoundSession* session);
TSoundSession* GetSoundSession();
