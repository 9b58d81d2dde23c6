/*
 * Makes sound and movie files in memory, either byte by byte from RIFF chunks or by running ffmpeg
 * through a temporary file. Frames carry their number in their colour and the sound track carries
 * its sample position, so a test can tell from decoded output exactly what it got. The remaining
 * functions find chunks and index entries in a finished file and damage, rename or measure them.
 * Edits overwrite bytes in place and keep the file's length, so the sizes and offsets stored
 * elsewhere in it still hold.
 */
#include "tests/support/av_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "framework/base/text.h"
#include "platform/byte_order.h"

namespace {

using platform::ByteWriter;

// A frame's red tells its number, and its blue that it is a frame at all.
constexpr int32_t kRedStep = 32;
constexpr int32_t kBlue = 128;
// Below 32,768, so that each count fits a signed 16-bit sample.
constexpr int32_t kTrackPeriod = 30'000;

std::string TextOf(const ByteWriter& writer) {
  return std::string(platform::AsText(writer.Bytes()));
}

std::string Longs(std::initializer_list<size_t> values) {
  ByteWriter writer;
  for (const size_t value : values) writer.Write<uint32_t>(static_cast<uint32_t>(value));
  return TextOf(writer);
}

std::string TempPath() {
  std::string path = std::filesystem::temp_directory_path() / "encoded-XXXXXX";
  // mkstemp writes the real name into the string and creates the file, which keeps the name taken.
  // ffmpeg later overwrites it, hence the -y in Encode.
  close(mkstemp(path.data()));
  return path;
}

std::string Encode(const std::string& arguments) {
  const std::string path = TempPath();
  // The path comes last, after a space, so arguments may end either with a format or with a shell
  // redirection.
  const int status = std::system(("ffmpeg -nostdin -v error -y " + arguments + " " + path).c_str());
  std::ifstream file(path, std::ios::binary);
  std::string contents(std::istreambuf_iterator<char>(file), {});
  // Removed before the status is checked, so a failed run leaves no output file behind.
  std::filesystem::remove(path);
  if (status != 0) throw std::runtime_error("ffmpeg failed: " + arguments);
  return contents;
}

// "RIFF", the size and the form type, four bytes each; the first chunk follows.
constexpr size_t kFormHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;

/// Where the chunk's identifier is, if anywhere.
std::optional<size_t> FindChunk(std::string_view file, std::string_view id) {
  for (size_t at = kFormHeaderSize; at + kChunkHeaderSize <= file.size();) {
    if (file.substr(at, 4) == id) return at;
    platform::ByteReader reader(platform::AsBytes(file.substr(at + 4, 4)));
    const auto size = reader.Read<uint32_t>();
    // The stored size leaves out the header and the padding to an even length. A chunk at 12 with
    // 5 bytes of data is followed by one at 12 + 8 + 5 + 1 = 26.
    at += kChunkHeaderSize + size + size % 2;
  }
  return std::nullopt;
}

uint32_t SizeOfChunk(std::string_view file, size_t at) {
  platform::ByteReader reader(platform::AsBytes(file.substr(at + 4, 4)));
  return reader.Read<uint32_t>();
}

/// Where the chunks of the first video stream begin, in the order of the file.
std::vector<size_t> FrameChunks(std::string_view file) {
  std::vector<size_t> chunks;
  const auto sizeAt = [file](size_t at) { return SizeOfChunk(file, at); };
  for (size_t at = kFormHeaderSize; at + kChunkHeaderSize <= file.size();) {
    const uint32_t size = sizeAt(at);
    if (file.substr(at, 4) == "LIST" && file.substr(at + kChunkHeaderSize, 4) == "movi") {
      // A file that was cut off, or streamed, may state a size beyond its end.
      const size_t end = std::min(file.size(), at + kChunkHeaderSize + size);
      for (size_t inner = at + kChunkHeaderSize + 4; inner + kChunkHeaderSize <= end;) {
        const std::string_view id = file.substr(inner, 4);
        // The two names of stream 0's pictures, compressed and uncompressed. Sound chunks are
        // stepped over.
        if (id == "00dc" || id == "00db") chunks.push_back(inner);
        inner += kChunkHeaderSize + sizeAt(inner) + sizeAt(inner) % 2;
      }
    }
    at += kChunkHeaderSize + size + size % 2;
  }
  return chunks;
}

/// The offset of each video entry of the index, by frame.
std::vector<size_t> FrameEntries(std::string_view file) {
  const std::optional<size_t> index = FindChunk(file, "idx1");
  if (!index) throw std::runtime_error("no index");
  // Chunk name, flags, offset and size, four bytes each.
  constexpr size_t kEntrySize = 16;
  std::vector<size_t> entries;
  const size_t end = *index + kChunkHeaderSize + SizeOfChunk(file, *index);
  for (size_t at = *index + kChunkHeaderSize; at + kEntrySize <= end; at += kEntrySize) {
    const std::string_view id = file.substr(at, 4);
    if (id == "00dc" || id == "00db") entries.push_back(at);
  }
  return entries;
}

}  // namespace

std::string Chunk(std::string_view id, std::string_view data, std::endian order) {
  ByteWriter writer(order);
  // The size tells the data alone: 3 bytes of data are stored with size 3 and take 12 bytes in the
  // file with header and padding.
  writer.Append(id).Write<uint32_t>(static_cast<uint32_t>(data.size())).Append(data);
  if (data.size() % 2 != 0) writer.Write<uint8_t>(0);
  return TextOf(writer);
}

std::string WaveFormat(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag) {
  // Bytes for one sample of all channels: 2 channels of 16 bits give 4, and the byte rate is that
  // times the sample rate.
  const auto blockAlign = static_cast<uint16_t>(channels * bits / 8);
  ByteWriter writer;
  writer.Write<uint16_t>(tag).Write<uint16_t>(channels).Write<uint32_t>(rate);
  writer.Write<uint32_t>(rate * blockAlign).Write<uint16_t>(blockAlign).Write<uint16_t>(bits);
  return TextOf(writer);
}

std::string ExtensibleFormat(uint16_t channels, uint32_t rate, uint32_t speakers) {
  constexpr uint16_t kExtensible = 0xFFFE;
  constexpr uint16_t kBits = 16;
  constexpr uint16_t kExtraBytes = 22;
  // The subformat's GUID for PCM, as it is stored.
  constexpr std::string_view kPcm(
      "\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
  ByteWriter writer;
  // The extra bytes are the valid bits (2), the speaker mask (4) and the subformat (16), which
  // make 22, and 40 with the 18 before them. The chunk header is left to Chunk.
  writer.Append(WaveFormat(channels, rate, kBits, kExtensible)).Write<uint16_t>(kExtraBytes);
  writer.Write<uint16_t>(kBits).Write<uint32_t>(speakers).Append(kPcm);
  return TextOf(writer);
}

std::string WaveOfChunks(const std::string& chunks) { return Chunk("RIFF", "WAVE" + chunks); }

std::string SteadyWave(platform::Sample sample, int32_t ms) {
  ByteWriter data;
  for (int64_t i = 0; i < platform::SamplesIn(ms); ++i) {
    data.Write<int16_t>(sample.left).Write<int16_t>(sample.right);
  }
  return WaveOfChunks(Chunk("fmt ", WaveFormat(2, platform::kSampleRate, 16)) +
                      Chunk("data", TextOf(data)));
}

std::string RunFfmpeg(const std::string& arguments) {
  // Kept for the life of the process, so tests that ask for the same file run ffmpeg once. The
  // arguments are the whole key: they must not name an input file whose contents can change.
  static std::map<std::string, std::string> sMade;
  const auto made = sMade.find(arguments);
  // Encode runs before the entry is made, so a failure is not remembered as an empty file.
  return made != sMade.end() ? made->second : sMade[arguments] = Encode(arguments);
}

namespace {

/// The sound of a file as ffmpeg decodes it through `filters`, as 16-bit stereo.
platform::Samples DecodedThrough(const std::string& file, const std::string& filters) {
  const std::string input = TempPath();
  // The temporary stream closes at the end of this statement, so the file is complete before
  // ffmpeg opens it.
  std::ofstream(input, std::ios::binary) << file;
  // Calls Encode and not RunFfmpeg, because the arguments hold a temporary name that says nothing
  // of the contents.
  const std::string decoded =
      Encode(Format("-i %s -af '%s' -f s16le", input.c_str(), filters.c_str()));
  std::filesystem::remove(input);
  platform::ByteReader reader(platform::AsBytes(decoded));
  platform::Samples samples(decoded.size() / sizeof(platform::Sample));
  for (platform::Sample& sample : samples) {
    sample.left = reader.Read<int16_t>();
    sample.right = reader.Read<int16_t>();
  }
  return samples;
}

}  // namespace

platform::Samples DecodedByFfmpeg(const std::string& file, int32_t channels) {
  // The right side takes the last channel: c0 for a mono file, c1 for a stereo one.
  return DecodedThrough(
      file, Format("pan=stereo|c0=c0|c1=c%d,aresample=%d", channels - 1, platform::kSampleRate));
}

platform::Samples DownmixedByFfmpeg(const std::string& file) {
  return DecodedThrough(
      file, Format("aresample=%d,aformat=channel_layouts=stereo", platform::kSampleRate));
}

std::optional<uint64_t> ChunkField(std::string_view file, std::string_view id, size_t offset,
                                   size_t width) {
  const std::optional<size_t> chunk = FindChunk(file, id);
  if (!chunk) return std::nullopt;
  // Cut short where the file ends, so the value is then made of the bytes that are there.
  const std::string_view field = file.substr(*chunk + offset, width);
  uint64_t value = 0;
  // Goes from the last byte to the first, as the field is little-endian: the bytes 10 27 00 00
  // give 0x2710, which is 10,000.
  for (size_t i = field.size(); i-- > 0;) value = value << 8 | static_cast<uint8_t>(field[i]);
  return value;
}

void SetChunkField(std::string& file, std::string_view id, size_t offset, uint64_t value,
                   size_t width) {
  const std::optional<size_t> chunk = FindChunk(file, id);
  if (!chunk) throw std::runtime_error("no chunk " + std::string(id));
  const size_t at = *chunk + offset;
  // Writes the lowest byte first and drops what does not fit in the width, which may be 8 at most.
  // Past the end of the file, at() throws.
  for (size_t i = 0; i < width; ++i) file.at(at + i) = static_cast<char>(value >> (8 * i));
}

std::string TestMovie::Encode() const {
  const double seconds = static_cast<double>(frames) / rate;
  // Red can tell only eight steps of 32 apart, so a longer movie splits the number. Frame 13 is 13
  // % 8 = 5 in most of the picture, red 160, and 13 / 8 = 1 in the top right quarter, red 32. That
  // reaches as far as 64 frames.
  const std::string red =
      frames > kFrames ? Format(R"(if(gt(X\,W/2)*lt(Y\,H/2)\,floor(N/8)\,mod(N\,8))*%d)", kRedStep)
                       : Format("N*%d", kRedStep);
  std::string arguments =
      Format("-f lavfi -i 'nullsrc=s=%dx%d:r=%d:d=%g,format=gbrp,", width, height, rate, seconds) +
      Format("geq=r=%s:g=0:b=%d' ", red.c_str(), kBlue);
  if (sound) {
    // Dividing by 32,768 makes the left sample come out as the count itself, and 0.5 on the right
    // as 16,384, which is what TrackSample gives.
    arguments += Format("-f lavfi -i 'aevalsrc=mod(n\\,%d)/32768|0.5:s=%d:d=%g' -c:a pcm_s16le ",
                        kTrackPeriod, platform::kSampleRate, seconds);
  }
  // Filtered on the way out, so that what is left out at the start leaves the movie's time as it
  // is.
  if (!filter.empty()) arguments += "-vf '" + filter + "' ";
  // For a streamed movie the command ends with a redirection, and the path that Encode appends
  // becomes its target.
  return RunFfmpeg(arguments + "-c:v " + coding + (streamed ? " -f avi pipe:1 >" : " -f avi"));
}

std::string TestMovie::CutInFrame(int32_t frame) const {
  const std::string whole = Encode();
  size_t chunk = whole.find("movi");
  // Runs frame + 1 times, so frame 0 is the first "00dc" after "movi".
  for (int32_t i = 0; i <= frame; ++i) chunk = whole.find("00dc", chunk + 1);
  // Keeps the chunk's 8-byte header, which promises the whole frame, and 2 bytes of its data.
  return whole.substr(0, chunk + 10);
}

int32_t TestMovie::FrameOf(uint32_t pixel) {
  const auto red = static_cast<int32_t>(pixel >> 16 & 0xFF);
  const auto green = static_cast<int32_t>(pixel >> 8 & 0xFF);
  const auto blue = static_cast<int32_t>(pixel & 0xFF);
  // The codings lose some precision, so each colour may be off by up to half a step.
  if (green > kRedStep / 2 || std::abs(blue - kBlue) > kRedStep / 2) return -1;
  // Rounds to the nearest step: reds from 80 to 111 all give frame 3, whose exact red is 96.
  return (red + kRedStep / 2) / kRedStep;
}

int32_t TestMovie::NumberOf(uint32_t left, uint32_t right) {
  const int32_t ones = FrameOf(left);
  const int32_t eights = FrameOf(right);
  return ones < 0 || eights < 0 ? -1 : eights * 8 + ones;
}

platform::Sample TestMovie::TrackSample(int64_t position) {
  return {static_cast<int16_t>(position % kTrackPeriod), 16384};
}

std::string RunLengthMovie(std::string_view frames, bool indexed) {
  constexpr size_t kWidth = 4;
  constexpr size_t kHeight = 2;
  // Two 16-bit fields in one: the low half is the number of planes, 1, and the high half the bits
  // of a pixel, 8.
  constexpr size_t kOnePlaneOfEightBits = 0x00080001;
  constexpr size_t kRunLength = 1;
  constexpr size_t kKeyFrame = 0x10;

  std::string format =
      Longs({40, kWidth, kHeight, kOnePlaneOfEightBits, kRunLength, 0, 0, 0, 256, 0});
  // Entry 3 is 0x600080, red 96 and blue 128, the colour FrameOf reads as frame 3. The colours
  // repeat every eight entries.
  for (size_t i = 0; i < 256; ++i) format += Longs({i % 8 * kRedStep << 16 | kBlue});
  // The rate is stored as a fraction, 10 over a scale of 1. The main header below says the same as
  // 100,000 microseconds a frame.
  const std::string stream =
      Chunk("strh", "vidsmrle" + Longs({0, 0, 0, 1, 10, 0, frames.size(), 0, 0, 0, 0, 0})) +
      Chunk("strf", format);
  const std::string header =
      Chunk("avih", Longs({100'000, 0, 0, 0, frames.size(), 0, 1, 0, kWidth, kHeight, 0, 0, 0, 0}));

  std::string movi = "movi";
  std::string index;
  for (const char frame : frames) {
    const auto color = static_cast<char>(frame - '0');
    // A run, the end of the row, a run, and the end of the picture.
    std::string data{kWidth, color, 0, 0, kWidth, color, 0, 1, 0, 0};
    if (frame == '-') data.clear();
    // Half of a run: the count without its colour.
    if (frame == 'x') data.resize(1);
    // Must come before the chunk is added, because the offset is where the chunk will start,
    // counted from "movi". The first is at 4, and after a full frame of 8 + 10 bytes the next is
    // at 22.
    index += "00dc" + Longs({kKeyFrame, movi.size(), data.size()});
    movi += Chunk("00dc", data);
  }
  return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + header + Chunk("LIST", "strl" + stream)) +
                           Chunk("LIST", movi) + (indexed ? Chunk("idx1", index) : ""));
}

std::string WithoutPictures(std::string movie, std::initializer_list<int32_t> frames,
                            int32_t timeBits) {
  constexpr std::string_view kPictureStart("\0\0\1\xB6", 4);
  for (const int32_t frame : frames) {
    size_t chunk = movie.find("movi");
    for (int32_t i = 0; i <= frame; ++i) chunk = movie.find("00dc", chunk + 1);
    // Searched from the chunk on, since headers may come before the picture in the same chunk.
    const size_t start = movie.find(kPictureStart, chunk);
    if (chunk == std::string::npos || start == std::string::npos) {
      throw std::runtime_error("no picture to leave out");
    }
    // The bits after the start code: its type (2), a 1 for each whole second, a 0, a marker, the
    // time increment, a marker, and then whether the picture is coded.
    size_t bit = (start + kPictureStart.size()) * 8 + 2;
    // Places count from the highest bit of each byte: place 10 is in byte 1, under the mask 0x20.
    const auto at = [&movie](size_t place) { return (movie[place / 8] >> (7 - place % 8)) & 1; };
    while (at(bit) != 0) ++bit;
    // From the closing 0 to the coded flag. At ten frames a second the increment takes 4 bits, so
    // the step is 7; a wrong width would clear some other bit.
    bit += 1 + 1 + timeBits + 1;
    movie[bit / 8] = static_cast<char>(movie[bit / 8] & ~(1 << (7 - bit % 8)));
  }
  return movie;
}

size_t EndOfFrame(std::string_view movie, int32_t frame) {
  // at() throws for a frame that is not there, a negative one included, as it turns into a huge
  // index.
  const size_t chunk = FrameChunks(movie).at(frame);
  return chunk + kChunkHeaderSize + SizeOfChunk(movie, chunk);
}

void DamageFrame(std::string& movie, int32_t frame, size_t kept) {
  const size_t data = FrameChunks(movie).at(frame) + kChunkHeaderSize + kept;
  const size_t end = EndOfFrame(movie, frame);
  // Replaces as many bytes as it removes, so later chunks and the index stay where they are.
  // Nothing happens when `kept` covers the whole frame.
  if (end > data) movie.replace(data, end - data, end - data, '\0');
}

void MarkEveryFrameKey(std::string& movie) {
  constexpr char kKeyFrame = 0x10;
  // The flags follow the 4-byte name, lowest byte first. The other flags are kept.
  for (const size_t entry : FrameEntries(movie)) movie[entry + 4] |= kKeyFrame;
}

void DamageIndexEntry(std::string& movie, int32_t frame) {
  // Only the name changes. FrameEntries no longer finds this entry, so in a second call on the
  // same movie the later frames count one lower.
  movie.replace(FrameEntries(movie).at(frame), 4, "\xFF\xFE\xFD\xFC");
}

void DropIndex(std::string& movie) {
  const std::optional<size_t> index = FindChunk(movie, "idx1");
  if (!index) throw std::runtime_error("no index");
  // Renamed, not removed, so the sizes around it still hold and readers skip it as padding.
  movie.replace(*index, 4, "JUNK");
}
