// Decodes one stream of an AVI or WAVE file, for the sound and the movie devices alike. For use
// inside the platform layer only.
//
// The file is read as the container that the caller names, whatever it looks like, and through the
// platform's own files. So nothing in it can lead to another file or to an address.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/files/files.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
struct SwrContext;
struct SwsContext;

namespace platform {

/// Frees each of the codec libraries' objects in its own way.
struct CodecDeleter {
  void operator()(AVCodecContext* codec) const;
  void operator()(AVFormatContext* demuxer) const;
  void operator()(AVFrame* frame) const;
  void operator()(AVIOContext* input) const;
  void operator()(AVPacket* packet) const;
  void operator()(SwrContext* resampler) const;
  void operator()(SwsContext* scaler) const;
};

template <typename T>
using CodecPtr = std::unique_ptr<T, CodecDeleter>;

enum class Container { kAvi, kWave };
enum class StreamKind { kPictures, kSound };

class StreamDecoder {
 public:
  /// On the file's first stream of that kind. Null when there is none that can be decoded.
  static std::unique_ptr<StreamDecoder> Open(std::string_view path, Container container,
                                             StreamKind kind);

  /// Only until the first Rewind.
  AVStream& Stream() const { return *mStream; }

  /// Where the next packet belongs, in the stream's own units. Nothing when no packet is left.
  std::optional<int64_t> NextTime();

  /// Decodes the next packet and shows its frames to `take`, which may move them away. False when
  /// there is no packet, or it is cut or damaged; a later one may be whole again.
  bool DecodeNext(const std::function<void(AVFrame&)>& take);

  /// Back to the start. When the file has changed for the worse meanwhile, no packet is left.
  void Rewind();

 private:
  StreamDecoder(File file, Container container, StreamKind kind);

  bool OpenDemuxer();
  bool ChooseStream();
  bool OpenCodec();

  File mFile;
  Container mContainer;
  StreamKind mKind;
  CodecPtr<AVIOContext> mInput;
  CodecPtr<AVFormatContext> mDemuxer;
  AVStream* mStream = nullptr;
  CodecPtr<AVCodecContext> mCodec;  ///< Null when there is nothing to read.
  CodecPtr<AVFrame> mFrame;
  CodecPtr<AVPacket> mPacket;
  bool mPacketWaiting = false;
};

}  // namespace platform
