// A movie player as the movie medium sees it.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/base/base.h"
#include "framework/base/file.h"

class TBaseMovie : public TBase {
 public:
  /// False when the player cannot play the file.
  virtual bool SetMovie(std::string_view name, TFileMode mode) = 0;

  virtual void Play(bool loop) = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Unpause(bool loop) = 0;

  /// Gets ready to play without delay.
  virtual void PreRoll() = 0;
  /// Reads the whole movie into memory.
  virtual void Load() = 0;
  virtual void Unload() = 0;
  virtual void Idle() = 0;

  virtual int32_t GetCurrentFrame() const = 0;
  /// True whenever the movie is not playing. A paused movie counts as playing.
  virtual bool IsDone() const = 0;

  virtual void SetVolume(int32_t volume) = 0;
  virtual void SetPan(int32_t pan) = 0;
  virtual int32_t GetVolume() const = 0;
  virtual int32_t GetPan() const = 0;
};
