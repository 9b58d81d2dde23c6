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
#include <vector>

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

  /// The stream's header, as it was read at the last Rewind. EndTime and StartAt may rewind too, so
  /// the reference lasts only until one of the three; after a Rewind that found nothing left to
  /// read, there is no stream to ask for.
  AVStream& Stream() const { return *mStream; }
  std::optional<int64_t> FileSize() const { return mFile.Size(); }

  /// Where the next packet belongs, in the stream's own units, also for a packet without data;
  /// where the file is cut or damaged, that place. Nothing when nothing is left.
  std::optional<int64_t> NextTime();

  /// Decodes the next packet and shows what comes out to `take`, which may move the frames away. A
  /// picture's best_effort_timestamp says where it belongs, in the stream's units; pictures come
  /// out in the order in which they are shown. At the end of the file, what the decoder held back
  /// comes out too, each picture a place after the one before. False when nothing is left, or where
  /// the file is cut or damaged, and from then on until Rewind or StartAt.
  bool DecodeNext(const std::function<void(AVFrame&)>& take);

  /// Where the first packet with data that was decoded since Rewind or StartAt belongs.
  std::optional<int64_t> FirstDecoded() const { return mFirstDecoded; }
  /// Where the packet with data after that one belongs, once it has been decoded.
  std::optional<int64_t> SecondDecoded() const { return mSecondDecoded; }
  /// Whether a packet decoded so far held two MPEG-4 pictures, as some encoders pack a picture
  /// with the one shown before it and leave the next chunk empty.
  bool PacksPictures() const { return mPacksPictures; }
  /// How many pictures the decoder holds back before it gives one out, as far as it knows yet.
  int Delay() const;

  /// One past the place of the last packet, read without decoding. Back at the start afterwards.
  std::optional<int64_t> EndTime();

  /// What the packets that are left say they last in all, in the stream's units, read without
  /// decoding; more than `most` once it comes to that. Nothing where a packet does not say. Back at
  /// the start afterwards.
  std::optional<int64_t> PacketsLast(int64_t most);

  /// Whether the file came with an index that can be taken at its word for the places of packets.
  bool HasIndex() const { return mIndexed; }

  /// The latest frame at or before `time` that the file marks as a key frame, in its index or,
  /// where it has none, on the packets read so far; 0 when there is none. Each picture that comes
  /// out holds the place of its own packet in reordered_opaque, so that the marks can be tried.
  int64_t KeyFrameAtOrBefore(int64_t time) const;

  /// Goes to the packet at `time`, to decode from there with nothing held from before. Meant for a
  /// key frame: the pictures that follow are whole only from the first key picture on.
  void StartAt(int64_t time);

  /// Back to the start. When the file has changed for the worse meanwhile, no packet is left.
  void Rewind();

 private:
  StreamDecoder(File file, Container container, StreamKind kind);

  bool OpenDemuxer();
  bool ChooseStream();
  bool OpenCodec();
  bool IndexHolds();
  std::optional<std::vector<uint8_t>> ReadIndexChunk();
  /// What a start from anywhere leaves behind.
  void Forget();
  void NoteMark();

  /// Where the waiting packet belongs; reads one when none is waiting.
  std::optional<int64_t> PacketTime();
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
  bool mDrained = false;
  std::optional<int64_t> mDamagedAt;
  std::optional<int64_t> mFirstDecoded;
  std::optional<int64_t> mSecondDecoded;
  bool mPacksPictures = false;
  std::optional<int64_t> mLastDecoded;
  bool mIndexed = false;  ///< The file's index came with the header, and holds.
  std::optional<bool> mIndexHolds;
  /// The frames marked as key frames on the packets read so far, in a file without an index.
  std::vector<int64_t> mReadKeys;
  bool mEveryOneKey = true;
};

}  // namespace platform
