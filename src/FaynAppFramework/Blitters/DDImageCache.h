// An image's record in the data cache: its decoded pixels, facts and triangle representations, so that
// it can be rebuilt without reading and decoding its file again. Little-endian, no header or padding:
//   width, height (int32); flags word (uint32: the image's flag word << 16, bit 0 palettised, bit 1 the
//   image had animation information, which is not kept);
//   palettised: 256 ARGB words, then width × height index bytes; else width × height ARGB words;
//   columns, rows (int32); eight fact bytes of 0 or 1 (forced mode, transparency, partial alpha, volatile,
//   purge bits, palettise wanted, bits not committed, dither to 16 bits);
//   the normal, then the additive triangle representation: a level count, and per level the grid width
//   and height, columns and rows (int32 each), then columns × rows regions of a rectangle (four int32),
//   a triangle count and that many triangles of six floats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Fayn {

class MemoryImage;

// "DDImage5:" + theKey: the type of every record.
std::string ImageCacheType(const std::string& theKey);
// The type a question or confirmation about the records of a file asks for: "*" itself asks about all.
std::string ImageCacheQueryType(const std::string& theKey);
// The source files of a record: the path itself when it has a dot; otherwise the path under any extension
// and its two alpha-image names, as three patterns on three lines.
std::string ImageCacheDeps(const std::string& thePath);
// The path an image rebuilt from the record of theFullPath carries: theFullPath without theChangeDir in
// front and without one leading slash or backslash.
std::string ImageCachePath(const std::string& theFullPath, const std::string& theChangeDir);

// The record's size in bytes; 0 when the image has none (its triangle representations do not hold one
// region per cel, or it is palettised without indices).
uint64_t ImageRecordSize(const MemoryImage& theImage);
// Writes the record into theRecord, which must hold ImageRecordSize bytes; false when it holds fewer or
// the image's pixels cannot be had.
bool WriteImageRecord(MemoryImage& theImage, std::span<uint8_t> theRecord);
// Rebuilds theImage, a new image, from a record of theRecord.size() bytes. A record that is shorter than
// its own sizes and counts say, has a side beyond the image limit, or a fact byte other than 0 or 1 is
// refused: false, theError saying why. Nothing larger than the record can hold is allocated.
bool ReadImageRecord(std::span<const uint8_t> theRecord, MemoryImage& theImage, std::string* theError);

}  // namespace Fayn
