// A small reader of ZIP archives for tests: every record cross-checked against the others (central
// directory, local headers, descriptors, sizes and CRCs), data inflated by zlib and decrypted. Failures are
// reported against the running test. Header-only; a program that includes it links zlib.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Support {

// One file of the archive: the fields come from its central directory record, mData from the bytes
// behind its local header.
struct ZipReadEntry {
  std::string mName;
  // Two bits matter to the reader: bit 0 marks encrypted data, bit 3 a descriptor after the data.
  uint16_t mFlags = 0;
  uint16_t mMethod = 0;
  // DOS time in the low 16 bits and DOS date in the high 16, read as one word.
  uint32_t mDosTime = 0;
  uint32_t mCrc = 0;
  uint32_t mCompressedSize = 0;
  uint32_t mSize = 0;
  uint32_t mAttributes = 0;
  uint32_t mModified = 0;  // from the timestamp field
  // Stays true for an entry that is not encrypted.
  bool mCheckByteOk = true;
  bool mDataOk = true;  // inflated in full with the recorded CRC and size
  std::string mData;
};

// Little-endian: the bytes 50 4B give 0x4B50. The result is 32 bits wide so that the value for a
// read past the end can never equal a real 16-bit field, and the comparison fails instead of the
// read.
inline uint32_t ZipGet16(const std::string& theBytes, size_t theAt) {
  if (theAt + 2 > theBytes.size()) return 0xFFFFFFFFu;
  return static_cast<uint8_t>(theBytes[theAt]) |
         static_cast<uint32_t>(static_cast<uint8_t>(theBytes[theAt + 1])) << 8;
}

// The low half comes first: 50 4B 05 06 gives 0x06054B50. Past the end it returns 0xFFFFFFFF,
// which a real field could also hold.
inline uint32_t ZipGet32(const std::string& theBytes, size_t theAt) {
  if (theAt + 4 > theBytes.size()) return 0xFFFFFFFFu;
  return ZipGet16(theBytes, theAt) | ZipGet16(theBytes, theAt + 2) << 16;
}

// The traditional ZIP cipher. Its three keys change with every plain byte, so the password must go
// in first and the data must then be decoded in order, with none skipped.
struct ZipTestKeys {
  uint32_t k[3] = {0x12345678u, 0x23456789u, 0x34567890u};
  // One byte of the reflected CRC-32, without the inversion before and after that zlib's crc32
  // does.
  static uint32_t Step(uint32_t c, uint8_t b) {
    c ^= b;
    for (int i = 0; i < 8; ++i) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    return c;
  }
  void Update(uint8_t b) {
    // The order matters: the second key uses the new first key, and the third uses the top byte of
    // the new second.
    k[0] = Step(k[0], b);
    k[1] = (k[1] + (k[0] & 0xFF)) * 134775813u + 1;
    k[2] = Step(k[2], static_cast<uint8_t>(k[1] >> 24));
  }
  uint8_t Decode(uint8_t c) {
    // The key stream byte is taken before the update, and the update needs the plain byte, not the
    // encrypted one. One wrong byte therefore spoils those after it.
    uint32_t t = (k[2] & 0xFFFF) | 2;
    uint8_t plain = static_cast<uint8_t>(c ^ static_cast<uint8_t>((t * (t ^ 1)) >> 8));
    Update(plain);
    return plain;
  }
};

inline bool ZipInflate(const std::string& theIn, std::string& outData) {
  z_stream z{};
  // Negative window bits ask zlib for raw deflate data, as ZIP stores it, without the zlib header
  // and checksum.
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(theIn.data()));
  z.avail_in = static_cast<uInt>(theIn.size());
  int status = Z_OK;
  char chunk[65536];
  // Input that stops too early makes inflate return an error when it can get no further, which
  // ends the loop.
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    // Only the filled part is added: 100000 bytes arrive as 65536 and then 34464. What came out
    // before an error stays in outData.
    outData.append(chunk, sizeof chunk - z.avail_out);
  }
  // Bytes left over after the end of the stream count as a failure too.
  bool ok = status == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return ok;
}

// Reads an archive (the whole output, the archive possibly after other bytes) and checks that every
// record agrees with every other; failures are reported against the test.
inline std::vector<ZipReadEntry> ReadZip(const std::string& theBytes, const char* thePassword = nullptr) {
  std::vector<ZipReadEntry> entries;
  EXPECT_GE(theBytes.size(), 22u);
  // An EXPECT does not stop the function, so the short input needs a return of its own; it also
  // keeps the subtraction below from wrapping.
  if (theBytes.size() < 22) return entries;
  // The end record is 22 bytes when it has no archive comment, so it is looked for only at the
  // very end; the zero comment length is checked below.
  const size_t end = theBytes.size() - 22;
  EXPECT_EQ(ZipGet32(theBytes, end), 0x06054B50u);
  EXPECT_EQ(ZipGet32(theBytes, end + 4), 0u);
  const uint32_t count = ZipGet16(theBytes, end + 8);
  EXPECT_EQ(ZipGet16(theBytes, end + 10), count);
  const uint32_t centralSize = ZipGet32(theBytes, end + 12);
  const uint32_t centralAt = ZipGet32(theBytes, end + 16);
  EXPECT_EQ(ZipGet16(theBytes, end + 20), 0u);
  // The directory must touch the end record. Offsets count from the start of theBytes, including
  // any bytes ahead of the archive.
  EXPECT_EQ(static_cast<size_t>(centralAt) + centralSize, end);
  size_t at = centralAt;
  // Bounded by the position as well as by the count, so a count that is too high ends here and is
  // reported after the loop.
  for (uint32_t i = 0; i < count && at < end; ++i) {
    ZipReadEntry e;
    EXPECT_EQ(ZipGet32(theBytes, at), 0x02014B50u);
    EXPECT_EQ(ZipGet16(theBytes, at + 4), 0x0B17u);
    EXPECT_EQ(ZipGet16(theBytes, at + 6), 20u);
    e.mFlags = static_cast<uint16_t>(ZipGet16(theBytes, at + 8));
    e.mMethod = static_cast<uint16_t>(ZipGet16(theBytes, at + 10));
    e.mDosTime = ZipGet32(theBytes, at + 12);
    e.mCrc = ZipGet32(theBytes, at + 16);
    e.mCompressedSize = ZipGet32(theBytes, at + 20);
    e.mSize = ZipGet32(theBytes, at + 24);
    const uint32_t nameLength = ZipGet16(theBytes, at + 28);
    // The extra field is the extended timestamp: 4 bytes of tag and length, 1 of flags and 4 for
    // the modification time, 9 in all. The local header's has three times, hence 17.
    EXPECT_EQ(ZipGet16(theBytes, at + 30), 9u);
    EXPECT_EQ(ZipGet32(theBytes, at + 32), 0u);  // comment length, disk
    EXPECT_EQ(ZipGet16(theBytes, at + 36), 0u);
    e.mAttributes = ZipGet32(theBytes, at + 38);
    const uint32_t local = ZipGet32(theBytes, at + 42);
    e.mName = theBytes.substr(at + 46, nameLength);
    const size_t extra = at + 46 + nameLength;
    EXPECT_EQ(ZipGet32(theBytes, extra), 0x00055455u);
    EXPECT_EQ(static_cast<uint8_t>(theBytes[extra + 4]), 7);
    e.mModified = ZipGet32(theBytes, extra + 5);
    // The next record follows directly: with a name of 5 characters it starts 46 + 5 + 9 = 60
    // bytes on. Moving on here lets the continue below go to the next entry.
    at = extra + 9;

    // The local header.
    EXPECT_EQ(ZipGet32(theBytes, local), 0x04034B50u) << e.mName;
    EXPECT_EQ(ZipGet16(theBytes, local + 4), 20u);
    EXPECT_EQ(ZipGet16(theBytes, local + 6), e.mFlags) << e.mName;
    EXPECT_EQ(ZipGet16(theBytes, local + 8), e.mMethod);
    EXPECT_EQ(ZipGet32(theBytes, local + 10), e.mDosTime);
    const bool descriptor = (e.mFlags & 8) != 0;
    // With a descriptor the CRC and sizes are checked behind the data instead of here.
    if (!descriptor) {
      EXPECT_EQ(ZipGet32(theBytes, local + 14), e.mCrc) << e.mName;
      EXPECT_EQ(ZipGet32(theBytes, local + 18), e.mCompressedSize) << e.mName;
      EXPECT_EQ(ZipGet32(theBytes, local + 22), e.mSize) << e.mName;
    }
    EXPECT_EQ(ZipGet16(theBytes, local + 26), nameLength);
    EXPECT_EQ(ZipGet16(theBytes, local + 28), 17u);
    EXPECT_EQ(theBytes.substr(local + 30, nameLength), e.mName);
    const size_t localExtra = local + 30 + nameLength;
    EXPECT_EQ(ZipGet32(theBytes, localExtra), 0x000D5455u);
    EXPECT_EQ(ZipGet32(theBytes, localExtra + 5), e.mModified);
    const size_t data = localExtra + 17;
    // substr would quietly cut the data short. The entry is still added, so that the count at the
    // end agrees.
    if (data + e.mCompressedSize > theBytes.size()) {
      ADD_FAILURE() << e.mName << ": data runs past the archive";
      entries.push_back(e);
      continue;
    }
    if (descriptor) {
      const size_t d = data + e.mCompressedSize;
      EXPECT_EQ(ZipGet32(theBytes, d), 0x08074B50u) << e.mName;
      EXPECT_EQ(ZipGet32(theBytes, d + 4), e.mCrc);
      EXPECT_EQ(ZipGet32(theBytes, d + 8), e.mCompressedSize);
      EXPECT_EQ(ZipGet32(theBytes, d + 12), e.mSize);
    }

    std::string stored = theBytes.substr(data, e.mCompressedSize);
    // Encrypted data starts with a 12-byte header, which the compressed size includes. It must be
    // decoded as well, because it moves the keys on.
    if ((e.mFlags & 1) != 0) {
      ZipTestKeys keys;
      for (const char* p = thePassword ? thePassword : ""; *p != '\0'; ++p)
        keys.Update(static_cast<uint8_t>(*p));
      EXPECT_GE(stored.size(), 12u);
      std::string plain;
      for (char c : stored) plain.push_back(static_cast<char>(keys.Decode(static_cast<uint8_t>(c))));
      // The header's last byte must repeat bits 8 to 15 of the DOS time word: 0x6C for a low half
      // of 0x6C40. A wrong password can still match by chance, so the CRC below has the last word.
      e.mCheckByteOk = static_cast<uint8_t>(plain[11]) == ((e.mDosTime >> 8) & 0xFF);
      stored = plain.substr(12);
    }
    if (e.mMethod == 8) {
      e.mDataOk = ZipInflate(stored, e.mData);
    } else {
      EXPECT_EQ(e.mMethod, 0u);
      e.mData = stored;
    }
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.mData.data()), static_cast<uInt>(e.mData.size())));
    // Computed over the decrypted and inflated data; an earlier inflate failure is kept.
    e.mDataOk = e.mDataOk && crc == e.mCrc && e.mData.size() == e.mSize;
    entries.push_back(e);
  }
  EXPECT_EQ(at, end);
  EXPECT_EQ(entries.size(), count);
  return entries;
}

// Every entry readable with its data intact.
inline void ExpectZipIntact(const std::vector<ZipReadEntry>& theEntries) {
  // ReadZip only records these two flags, so a test that expects a bad password can look at them
  // itself; here they fail the test.
  for (const ZipReadEntry& e : theEntries) {
    EXPECT_TRUE(e.mCheckByteOk) << e.mName;
    EXPECT_TRUE(e.mDataOk) << e.mName;
  }
}

// The entry of theName, or null.
inline const ZipReadEntry* FindZipEntry(const std::vector<ZipReadEntry>& theEntries,
                                        const std::string& theName) {
  // The first of several equal names wins. The pointer leads into theEntries and holds only while
  // that vector lives unchanged.
  for (const ZipReadEntry& anEntry : theEntries)
    if (anEntry.mName == theName) return &anEntry;
  return nullptr;
}

}  // namespace Support
