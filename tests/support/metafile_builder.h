// Makes metafiles for tests, record by record.
//
//   MetaFileBuilder().Add(kMetaRectangle, {bottom, right, top, left}).File();
#pragma once

#include <cstdint>
#include <vector>

#include "platform/byte_order.h"

enum MetaFunction : uint16_t {
  kMetaSetBkMode = 0x0102,
  kMetaSetPolyFillMode = 0x0106,
  kMetaSelectObject = 0x012D,
  kMetaSetTextAlign = 0x012E,
  kMetaDeleteObject = 0x01F0,
  kMetaCreatePalette = 0x00F7,
  kMetaSetBkColor = 0x0201,
  kMetaSetTextColor = 0x0209,
  kMetaSetWindowOrg = 0x020B,
  kMetaSetWindowExt = 0x020C,
  kMetaLineTo = 0x0213,
  kMetaMoveTo = 0x0214,
  kMetaCreatePen = 0x02FA,
  kMetaCreateFont = 0x02FB,
  kMetaCreateBrush = 0x02FC,
  kMetaPolygon = 0x0324,
  kMetaPolyline = 0x0325,
  kMetaEllipse = 0x0418,
  kMetaRectangle = 0x041B,
  kMetaTextOut = 0x0521,
  kMetaPolyPolygon = 0x0538,
  kMetaEscape = 0x0626,
  kMetaExtTextOut = 0x0A32,
};

class MetaFileBuilder {
 public:
  /// `words` are the record's 16-bit fields as they are stored.
  MetaFileBuilder& Add(uint16_t function, const std::vector<int32_t>& words = {}) {
    mRecords.Write<uint32_t>(static_cast<uint32_t>(3 + words.size())).Write<uint16_t>(function);
    for (const int32_t word : words) mRecords.Write<uint16_t>(static_cast<uint16_t>(word));
    return *this;
  }

  /// The header, the records and the closing record.
  std::vector<uint8_t> Bits() const {
    platform::ByteWriter bits;
    bits.Write<uint16_t>(1).Write<uint16_t>(9).Write<uint16_t>(0x300);
    bits.Write<uint32_t>(static_cast<uint32_t>(9 + mRecords.Bytes().size() / 2 + 3));
    bits.Write<uint16_t>(0).Write<uint32_t>(0).Write<uint16_t>(0);
    return bits.Append(mRecords.Bytes()).Write<uint32_t>(3).Write<uint16_t>(0).Bytes();
  }

  /// The same behind a placeable header.
  std::vector<uint8_t> File() const {
    platform::ByteWriter file;
    file.Write<uint32_t>(0x9AC6CDD7).Append(std::vector<uint8_t>(18));
    return file.Append(Bits()).Bytes();
  }

 private:
  platform::ByteWriter mRecords;
};
