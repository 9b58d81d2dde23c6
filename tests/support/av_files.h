// Sound and movie files for the tests, each as the bytes of the file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/sample_output.h"

/// A RIFF chunk, or in big-endian order an AIFF chunk, with its padding.
std::string Chunk(std::string_view id, std::string_view data,
                  std::endian order = std::endian::little);

/// The 16 bytes that every "fmt " chunk begins with.
std::string WaveFormat(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1);
std::string WaveOfChunks(const std::string& chunks);
/// 16-bit stereo at the host's rate, with every sample the same.
std::string SteadyWave(platform::Sample sample, int32_t ms);

/// What ffmpeg writes for these arguments, which end with the format, or with the redirection of
/// its output.
std::string RunFfmpeg(const std::string& arguments);

/// What ffmpeg makes of a WAVE file of one or two channels: its sound at the host's rate, with a
/// mono sound on both sides at its full level.
platform::Samples DecodedByFfmpeg(const std::string& file, int32_t channels);
/// What ffmpeg makes of a sound file of any channels: its sound at the host's rate, brought down to
/// stereo as ffmpeg's resampler brings each speaker that the file names.
platform::Samples DownmixedByFfmpeg(const std::string& file);
/// The "fmt " chunk of 16-bit samples in WAVE_FORMAT_EXTENSIBLE, which names each channel's speaker
/// in a mask.
std::string ExtensibleFormat(uint16_t channels, uint32_t rate, uint32_t speakers);

/// A little-endian field of `width` bytes in the first chunk `id` of a RIFF or RF64 file, at
/// `offset` from the chunk's identifier: at 4 is the chunk's size. Nothing when there is no such
/// chunk.
std::optional<uint64_t> ChunkField(std::string_view file, std::string_view id, size_t offset,
                                   size_t width = 4);
/// Throws when there is no such chunk.
void SetChunkField(std::string& file, std::string_view id, size_t offset, uint64_t value,
                   size_t width = 4);

/// Eight frames, at ten a second unless said otherwise, each of one colour that FrameOf knows. A
/// longer movie tells the eights of its frames in its top right quarter, as NumberOf reads it.
struct TestMovie {
  static constexpr int32_t kFrames = 8;

  /// With the options of the coding, and of the output as well.
  std::string coding = "msvideo1";
  int32_t width = 32;
  int32_t height = 24;
  /// Its left side counts the samples, as TrackSample does.
  bool sound = false;
  int32_t rate = 10;
  /// Written to a pipe, which leaves the length unsaid and the index out.
  bool streamed = false;
  int32_t frames = kFrames;
  /// Filters the frames after they have been drawn, as "select=...", keeping their times.
  std::string filter = "";

  std::string Encode() const;
  /// Encoded, and cut off in the middle of a frame.
  std::string CutInFrame(int32_t frame) const;

  /// The frame that a pixel comes from; -1 when it is of no frame's colour.
  static int32_t FrameOf(uint32_t pixel);
  /// The frame of a longer movie, from a pixel of its top left and one of its top right quarter.
  static int32_t NumberOf(uint32_t left, uint32_t right);
  static platform::Sample TrackSample(int64_t position);
};

/// A 4 x 2 movie in run-length coding, at ten frames a second. A digit is a frame of the colour of
/// that frame of a TestMovie, "-" is an empty frame and "x" one that is damaged.
std::string RunLengthMovie(std::string_view frames, bool indexed = true);

/// Where the chunk of a frame of an AVI movie ends, counted from the start of the file: what
/// decoding from the start reads to reach it. Throws when there is no such frame.
size_t EndOfFrame(std::string_view movie, int32_t frame);
/// Fills the chunk of a frame with zeros from `kept` bytes on.
void DamageFrame(std::string& movie, int32_t frame, size_t kept);
/// Marks every frame of the index as a key frame, as some writers do.
void MarkEveryFrameKey(std::string& movie);
/// Gives the index entry of a frame a chunk name of no stream.
void DamageIndexEntry(std::string& movie, int32_t frame);
/// Leaves the header as it is, and the index out.
void DropIndex(std::string& movie);

/// An MPEG-4 movie in AVI with some of its pictures made "not coded": the decoder gives nothing for
/// them. `timeBits` is the width of a picture's time increment, which follows from the rate.
std::string WithoutPictures(std::string movie, std::initializer_list<int32_t> frames,
                            int32_t timeBits);
