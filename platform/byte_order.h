// Reading and writing the fields of a file format in a stated byte order.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Takes fields off the front of a block. Reading past the end yields zeros and clears Ok(), so a
/// whole record can be read first and tested once.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes, std::endian order = std::endian::little)
      : mRest(bytes), mOrder(order) {}

  template <std::integral T>
  T Read() {
    const std::span<const uint8_t> bytes = Take(sizeof(T));
    uint64_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      value = value << 8 | bytes[mOrder == std::endian::big ? i : bytes.size() - 1 - i];
    }
    return static_cast<T>(value);
  }

  /// The next `count` bytes, or none when there are fewer.
  std::span<const uint8_t> Take(size_t count) {
    if (count > mRest.size()) {
      mOk = false;
      mRest = {};
      return {};
    }
    const std::span<const uint8_t> taken = mRest.first(count);
    mRest = mRest.subspan(count);
    return taken;
  }

  std::string_view TakeText(size_t count) { return AsText(Take(count)); }
  void Skip(size_t count) { Take(count); }
  size_t Remaining() const { return mRest.size(); }
  bool Ok() const { return mOk; }

 private:
  std::span<const uint8_t> mRest;
  std::endian mOrder;
  bool mOk = true;
};

/// Collects fields into a block.
class ByteWriter {
 public:
  explicit ByteWriter(std::endian order = std::endian::little) : mOrder(order) {}

  /// The type is always spelled out, since it is the width of the field: Write<int16_t>(count).
  template <std::integral T>
  ByteWriter& Write(std::type_identity_t<T> value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
      const size_t byte = mOrder == std::endian::big ? sizeof(T) - 1 - i : i;
      mBytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * byte)));
    }
    return *this;
  }

  ByteWriter& Append(std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) mBytes.push_back(byte);
    return *this;
  }

  ByteWriter& Append(std::string_view text) { return Append(AsBytes(text)); }

  const std::vector<uint8_t>& Bytes() const { return mBytes; }

 private:
  std::vector<uint8_t> mBytes;
  std::endian mOrder;
};

}  // namespace platform
