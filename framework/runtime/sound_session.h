// How the application starts and ends sound output, which belongs to the media layer above it.
// A program hands its application the session to use; one that hands none has no sound.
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
