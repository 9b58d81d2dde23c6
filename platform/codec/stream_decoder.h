// Decodes one stream of an AVI or WAVE file, for the sound and the movie devices alike. For use
// inside the platform layer only.
//
// The file is read as the container that the caller names, whatever it looks like, and through the
// platform's own files. So nothing in it can lead to another file or to an address.
#pragma once

#include <cstdint>
#include <deque>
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
  std::optional<int64_t> FileSize() const { return mFile.Size(); }

  /// Where the next frame belongs, in the stream's own units; for a packet without data, where that
  /// packet belongs. Pictures come in the order in which they are shown, each to the next place
  /// that a packet with data holds, also where the file sends them in another order. Nothing when
  /// nothing is left.
  std::optional<int64_t> NextTime();

  /// Decodes until what NextTime announced has come out, and shows the frames to `take`, which may
  /// move them away. A picture's pts is then where it belongs. At the end of the file, what the
  /// decoder held back comes out too. False when nothing is left, or where the file is cut or
  /// damaged, and from then on until Rewind.
  bool DecodeNext(const std::function<void(AVFrame&)>& take);

  /// One past the place of the last packet, read without decoding. Back at the start afterwards.
  std::optional<int64_t> EndTime();

  /// Back to the start. When the file has changed for the worse meanwhile, no packet is left.
  void Rewind();

 private:
  StreamDecoder(File file, Container container, StreamKind kind);

  enum class Fed { kPacket, kEnd, kDamaged };

  bool OpenDemuxer();
  bool ChooseStream();
  bool OpenCodec();

  /// Where the waiting packet belongs; reads one when none is waiting.
  std::optional<int64_t> PacketTime();
  /// Sends the waiting packet and takes what comes out. At the end or on damage, also what the
  /// decoder held back.
  Fed Feed(const std::function<void(AVFrame&)>& take);
  /// The result that ended it.
  int Receive(const std::function<void(AVFrame&)>& take);
  void Drain(const std::function<void(AVFrame&)>& take);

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
  /// The places of the pictures that were sent and have not come out, in order.
  std::deque<int64_t> mOwed;
  bool mDrained = false;
  std::optional<int64_t> mDamagedAt;
};

}  // namespace platform
