#include "platform/codec/stream_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <span>
#include <utility>

#include "platform/byte_order.h"

namespace platform {
namespace {

constexpr int kInputBufferSize = 32 * 1024;
constexpr int64_t kMostPixels = 4096 * 4096;
/// The libraries take the size that a chunk claims on trust. This still holds the largest picture.
constexpr size_t kLargestAllocation = kMostPixels * 8;

int ReadInput(void* file, uint8_t* buffer, int size) {
  const std::optional<size_t> count =
      static_cast<File*>(file)->Read({buffer, static_cast<size_t>(size)});
  if (!count) return AVERROR(EIO);
  return *count == 0 ? AVERROR_EOF : static_cast<int>(*count);
}

int64_t SeekInput(void* opaque, int64_t offset, int whence) {
  File& file = *static_cast<File*>(opaque);
  std::optional<int64_t> answer;
  if (whence == AVSEEK_SIZE) answer = file.Size();
  if (whence == SEEK_SET) answer = file.Seek(offset);
  return answer.value_or(AVERROR(EINVAL));
}

int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

/// The libraries' log level and allocation cap hold for the whole process. They are set once,
/// before the first file is opened.
void SetUpLibraries() {
  static const bool done = [] {
    av_log_set_level(AV_LOG_QUIET);
    av_max_alloc(kLargestAllocation);
    return true;
  }();
  (void)done;
}

/// Whether an MPEG-4 packet holds more than one picture: each begins with a start code of its own.
bool HoldsTwoPictures(const AVPacket& packet, AVCodecID coding) {
  constexpr std::array<uint8_t, 4> kPictureStart{0x00, 0x00, 0x01, 0xB6};
  if (coding != AV_CODEC_ID_MPEG4) return false;
  const std::span<const uint8_t> data(packet.data, static_cast<size_t>(packet.size));
  const auto first = std::ranges::search(data, kPictureStart);
  return !first.empty() &&
         !std::ranges::search(first.end(), data.end(), kPictureStart.begin(), kPictureStart.end())
              .empty();
}

}  // namespace

void CodecDeleter::operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
void CodecDeleter::operator()(AVFormatContext* demuxer) const { avformat_close_input(&demuxer); }
void CodecDeleter::operator()(AVFrame* frame) const { av_frame_free(&frame); }
void CodecDeleter::operator()(AVPacket* packet) const { av_packet_free(&packet); }
void CodecDeleter::operator()(SwrContext* resampler) const { swr_free(&resampler); }
void CodecDeleter::operator()(SwsContext* scaler) const { sws_freeContext(scaler); }

void CodecDeleter::operator()(AVIOContext* input) const {
  av_free(input->buffer);
  avio_context_free(&input);
}

StreamDecoder::StreamDecoder(File file, Container container, StreamKind kind)
    : mFile(std::move(file)),
      mContainer(container),
      mKind(kind),
      mFrame(av_frame_alloc()),
      mPacket(av_packet_alloc()) {}

std::unique_ptr<StreamDecoder> StreamDecoder::Open(std::string_view path, Container container,
                                                   StreamKind kind) {
  SetUpLibraries();
  std::unique_ptr<StreamDecoder> decoder(new StreamDecoder(OpenFile(path), container, kind));
  if (!decoder->mFrame || !decoder->mPacket) return nullptr;
  decoder->Rewind();
  return decoder->mCodec ? std::move(decoder) : nullptr;
}

// Starting afresh is exact even where the file's index and key-frame marks are not.
void StreamDecoder::Rewind() {
  Forget();
  mCodec.reset();
  mStream = nullptr;
  mIndexed = false;
  mDemuxer.reset();
  if (!mFile.Seek(0) || !OpenDemuxer() || !ChooseStream() || !OpenCodec()) {
    mCodec.reset();
    return;
  }
  // The verdict on the index is the same each time.
  if (!mIndexHolds) mIndexHolds = IndexHolds();
  mIndexed = avformat_index_get_entries_count(mStream) > 0 && *mIndexHolds;
}

void StreamDecoder::Forget() {
  mPacketWaiting = false;
  mDrained = false;
  mDamagedAt.reset();
  mFirstDecoded.reset();
  mSecondDecoded.reset();
  mLastDecoded.reset();
}

bool StreamDecoder::OpenDemuxer() {
  const AVInputFormat* format = av_find_input_format(mContainer == Container::kAvi ? "avi" : "wav");
  if (format == nullptr) return false;

  auto* buffer = static_cast<uint8_t*>(av_malloc(kInputBufferSize));
  if (buffer == nullptr) return false;
  mInput.reset(
      avio_alloc_context(buffer, kInputBufferSize, 0, &mFile, ReadInput, nullptr, SeekInput));
  if (!mInput) {
    av_free(buffer);
    return false;
  }

  AVFormatContext* demuxer = avformat_alloc_context();
  if (demuxer == nullptr) return false;
  demuxer->pb = mInput.get();
  demuxer->io_open = RefuseToOpen;
  // A failure frees the context and leaves null.
  avformat_open_input(&demuxer, "", format, nullptr);
  mDemuxer.reset(demuxer);
  return mDemuxer != nullptr;
}

bool StreamDecoder::ChooseStream() {
  const AVMediaType type = mKind == StreamKind::kSound ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO;
  for (AVStream* stream : std::span(mDemuxer->streams, mDemuxer->nb_streams)) {
    if (mStream == nullptr && stream->codecpar->codec_type == type) mStream = stream;
    // Empty packets are wanted too: each stands for a frame that repeats the one before.
    stream->discard = stream == mStream ? AVDISCARD_NONE : AVDISCARD_ALL;
  }
  return mStream != nullptr;
}

bool StreamDecoder::OpenCodec() {
  const AVCodec* codec = avcodec_find_decoder(mStream->codecpar->codec_id);
  if (codec == nullptr) return false;
  mCodec.reset(avcodec_alloc_context3(codec));
  if (!mCodec || avcodec_parameters_to_context(mCodec.get(), mStream->codecpar) < 0) return false;
  mCodec->max_pixels = kMostPixels;
  // After a seek to a key frame that leaves the group of pictures open, some decoders hold back
  // even the whole pictures that follow it. Those that are not whole come out ahead of the key
  // picture, which the picture decoder waits for.
  if (mKind == StreamKind::kPictures) mCodec->flags |= AV_CODEC_FLAG_OUTPUT_CORRUPT;
  return avcodec_open2(mCodec.get(), codec, nullptr) == 0;
}

// The demuxer leaves out an entry of idx1 that names no stream of the file, and every entry after
// it then claims the place of the one before; one moved to another stream does the same. So the
// index counts only where each entry names a stream by the letters of its kind and the entries of
// this stream lie within the file, one after the other.
bool StreamDecoder::IndexHolds() {
  if (mContainer != Container::kAvi) return true;
  const std::optional<int64_t> resume = mFile.Seek(0, SeekFrom::kCurrent);
  const std::optional<std::vector<uint8_t>> index = ReadIndexChunk();
  if (!resume || !mFile.Seek(*resume)) return false;
  if (!index) return true;

  constexpr size_t kEntrySize = 16;
  const int64_t size = mFile.Size().value_or(0);
  int64_t last = -1;
  ByteReader reader(*index);
  for (size_t i = 0; i < index->size() / kEntrySize; ++i) {
    const std::string_view id = reader.TakeText(4);
    reader.Skip(4);
    const auto offset = reader.Read<uint32_t>();
    const auto length = reader.Read<uint32_t>();
    if (id == "rec ") continue;
    const bool digits = std::isdigit(static_cast<unsigned char>(id[0])) != 0 &&
                        std::isdigit(static_cast<unsigned char>(id[1])) != 0;
    const int number = digits ? (id[0] - '0') * 10 + (id[1] - '0') : -1;
    if (number < 0 || number >= static_cast<int>(mDemuxer->nb_streams)) return false;
    const AVMediaType type = mDemuxer->streams[number]->codecpar->codec_type;
    const std::string_view kind = id.substr(2);
    const bool named = type == AVMEDIA_TYPE_VIDEO   ? kind == "dc" || kind == "db" || kind == "pc"
                       : type == AVMEDIA_TYPE_AUDIO ? kind == "wb"
                                                    : true;
    if (!named) return false;
    if (number != mStream->index || length == 0 || kind == "pc") continue;
    if (static_cast<int64_t>(offset) <= last || offset + int64_t{length} > size) return false;
    last = offset;
  }
  return true;
}

std::optional<std::vector<uint8_t>> StreamDecoder::ReadIndexChunk() {
  constexpr int64_t kFormHeaderSize = 12;
  constexpr size_t kChunkHeaderSize = 8;
  const int64_t size = mFile.Size().value_or(0);
  std::array<uint8_t, kChunkHeaderSize> header{};
  for (int64_t at = kFormHeaderSize; at + int64_t{kChunkHeaderSize} <= size;) {
    if (!mFile.Seek(at) || mFile.Read(header) != header.size()) return std::nullopt;
    ByteReader reader(header);
    const std::string_view id = reader.TakeText(4);
    const auto length = reader.Read<uint32_t>();
    if (id == "idx1") {
      if (at + int64_t{kChunkHeaderSize} + length > size) return std::nullopt;
      std::vector<uint8_t> index(length);
      if (mFile.Read(index) != index.size()) return std::nullopt;
      return index;
    }
    at += int64_t{kChunkHeaderSize} + length + length % 2;
  }
  return std::nullopt;
}

std::optional<int64_t> StreamDecoder::NextTime() {
  if (mDamagedAt) return mDamagedAt;
  return PacketTime();
}

int StreamDecoder::Delay() const { return mCodec ? mCodec->has_b_frames : 0; }

std::optional<int64_t> StreamDecoder::EndTime() {
  std::optional<int64_t> end;
  for (;;) {
    const std::optional<int64_t> time = PacketTime();
    if (!time) break;
    if (*time != AV_NOPTS_VALUE) end = std::max(end.value_or(0), *time + 1);
    mPacketWaiting = false;
  }
  Rewind();
  return end;
}

std::optional<int64_t> StreamDecoder::PacketsLast(int64_t most) {
  int64_t total = 0;
  bool told = true;
  while (told && total <= most && PacketTime()) {
    told = mPacket->duration > 0 && mPacket->duration <= most;
    if (told) total += mPacket->duration;
    mPacketWaiting = false;
  }
  Rewind();
  return told ? std::optional(total) : std::nullopt;
}

int64_t StreamDecoder::KeyFrameAtOrBefore(int64_t time) const {
  if (time <= 0 || !mCodec) return 0;
  if (!mIndexed) {
    // Marks that leave none out are true only of a coding whose every picture stands alone.
    const AVCodecDescriptor* coding = avcodec_descriptor_get(mStream->codecpar->codec_id);
    const bool intraOnly = coding != nullptr && (coding->props & AV_CODEC_PROP_INTRA_ONLY) != 0;
    if (mEveryOneKey && !intraOnly) return 0;
    const auto after = std::upper_bound(mReadKeys.begin(), mReadKeys.end(), time);
    return after == mReadKeys.begin() ? 0 : *std::prev(after);
  }
  const int found = av_index_search_timestamp(mStream, time, AVSEEK_FLAG_BACKWARD);
  if (found < 0) return 0;
  const AVIndexEntry* entry = avformat_index_get_entry(mStream, found);
  return entry != nullptr && entry->timestamp > 0 && entry->timestamp <= time ? entry->timestamp
                                                                              : 0;
}

void StreamDecoder::StartAt(int64_t time) {
  if (time > 0 && mIndexed && mCodec && !mDamagedAt) {
    Forget();
    // A flushed decoder keeps the stream's headers, which some files send only once.
    avcodec_flush_buffers(mCodec.get());
    // The demuxer lands on an entry of its index at or before the time, or fails and is started
    // again from the beginning.
    if (av_seek_frame(mDemuxer.get(), mStream->index, time, AVSEEK_FLAG_BACKWARD) < 0 ||
        PacketTime().value_or(time + 1) > time) {
      Rewind();
    }
  } else {
    Rewind();
  }
  // Whatever lies before is read past, not decoded.
  for (std::optional<int64_t> next = PacketTime(); next && *next < time; next = PacketTime()) {
    mPacketWaiting = false;
  }
}

std::optional<int64_t> StreamDecoder::PacketTime() {
  while (!mPacketWaiting) {
    av_packet_unref(mPacket.get());
    if (!mCodec || av_read_frame(mDemuxer.get(), mPacket.get()) < 0) return std::nullopt;
    mPacketWaiting = mPacket->stream_index == mStream->index;
  }
  if (!mIndexed && mKind == StreamKind::kPictures) NoteMark();
  return mPacket->dts;
}

// Without an index, the demuxer calls every picture a key frame unless the coding says which are.
// So marks that leave none out tell nothing.
void StreamDecoder::NoteMark() {
  const int64_t time = mPacket->dts;
  if (mPacket->size == 0 || time == AV_NOPTS_VALUE) return;
  const bool key = (mPacket->flags & AV_PKT_FLAG_KEY) != 0;
  mEveryOneKey = mEveryOneKey && key;
  if (key && (mReadKeys.empty() || time > mReadKeys.back())) mReadKeys.push_back(time);
}

bool StreamDecoder::DecodeNext(const std::function<void(AVFrame&)>& take) {
  if (mDamagedAt) return false;
  const std::optional<int64_t> time = PacketTime();
  if (!time) {
    Drain(take);
    return false;
  }
  mPacketWaiting = false;
  if (mPacket->size == 0) return true;
  if (!mSecondDecoded) {
    (mFirstDecoded ? mSecondDecoded : mFirstDecoded) = *time;
    // Packing shows from the first pictures on, where the places of the pictures are worked out.
    mPacksPictures = mPacksPictures || HoldsTwoPictures(*mPacket, mStream->codecpar->codec_id);
  }

  // Sound that stops short is still sound, but part of a picture is no picture.
  const bool cut = mKind == StreamKind::kPictures && (mPacket->flags & AV_PKT_FLAG_CORRUPT) != 0;
  // A chunk of AVI has its place and nothing more. The presentation time that the demuxer guesses
  // for some pictures from their type would mix a second clock into the decoder's best effort.
  if (mKind == StreamKind::kPictures) mPacket->pts = AV_NOPTS_VALUE;
  // Each picture brings the place of its own packet along, whatever the order it comes out in.
  mCodec->reordered_opaque = *time;
  int result = cut ? AVERROR_INVALIDDATA : avcodec_send_packet(mCodec.get(), mPacket.get());
  // What the decoder gives out at the end follows the last packet that it was given.
  if (result == 0) mLastDecoded = *time;
  if (result == 0) result = Receive(take);
  if (result == AVERROR(EAGAIN)) return true;

  mDamagedAt = *time;
  Drain(take);
  return false;
}

int StreamDecoder::Receive(const std::function<void(AVFrame&)>& take) {
  int result = 0;
  while ((result = avcodec_receive_frame(mCodec.get(), mFrame.get())) == 0) {
    // What comes out at the end has no packet after it to lend it a time. Each picture takes the
    // place that one more packet would have.
    if (mDrained && mFrame->best_effort_timestamp == AV_NOPTS_VALUE && mLastDecoded) {
      mFrame->best_effort_timestamp = ++*mLastDecoded;
    }
    take(*mFrame);
  }
  return result;
}

void StreamDecoder::Drain(const std::function<void(AVFrame&)>& take) {
  if (!mCodec || std::exchange(mDrained, true)) return;
  if (avcodec_send_packet(mCodec.get(), nullptr) == 0) Receive(take);
}

}  // namespace platform
