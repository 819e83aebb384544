// Throughput of the hot foundation paths: short formatted strings (stack buffer, no allocation), byte and
// bit appends to a buffer, CRC-32 and the serialisation stream's memory writer. Bit writes have two
// anchors with the same byte layout: the exact-bytes packer, whose vector holds exactly the bytes written
// after every field as the buffer's does, is the one doing the same work and the goal's anchor; the plain
// word-at-a-time packer, which leaves its last bytes to the end, shows what keeping the bytes exact costs.
// Bit reads are measured against the plain unpacker, the CRC against zlib's crc32 (another polynomial,
// the same work per byte); compare each pair in one run.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "OmbLib/DataSync.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Least significant bit first, like the buffer: bits gather in a 64-bit word and leave it 32 at a time.
class PlainPacker {
 public:
  void Write(uint32_t theValue, int theBits) {
    mWord |= static_cast<uint64_t>(theValue & static_cast<uint32_t>((uint64_t(1) << theBits) - 1)) << mBits;
    mBits += theBits;
    if (mBits >= 32) {
      const uint32_t aLow = static_cast<uint32_t>(mWord);
      const uint8_t aBytes[4] = {static_cast<uint8_t>(aLow), static_cast<uint8_t>(aLow >> 8),
                                 static_cast<uint8_t>(aLow >> 16), static_cast<uint8_t>(aLow >> 24)};
      mData.insert(mData.end(), aBytes, aBytes + 4);
      mWord >>= 32;
      mBits -= 32;
    }
  }
  const std::vector<uint8_t>& Finish() {
    for (; mBits > 0; mBits -= 8, mWord >>= 8) mData.push_back(static_cast<uint8_t>(mWord));
    mBits = 0;
    return mData;
  }

 private:
  std::vector<uint8_t> mData;
  uint64_t mWord = 0;
  int mBits = 0;
};

class PlainUnpacker {
 public:
  explicit PlainUnpacker(const std::vector<uint8_t>& theData) : mData(theData) {}
  uint32_t Read(int theBits) {
    while (mBits < theBits) {
      const uint64_t aByte = mAt < mData.size() ? mData[mAt] : 0;
      mAt++;
      mWord |= aByte << mBits;
      mBits += 8;
    }
    const uint32_t aValue = static_cast<uint32_t>(mWord & ((uint64_t(1) << theBits) - 1));
    mWord >>= theBits;
    mBits -= theBits;
    return aValue;
  }

 private:
  const std::vector<uint8_t>& mData;
  size_t mAt = 0;
  uint64_t mWord = 0;
  int mBits = 0;
};

// Mixed widths, as a saved game's fields have.
constexpr int kWidths[8] = {5, 1, 12, 3, 17, 7, 32, 9};

std::vector<uint8_t> PackedSample(int theCount) {
  PlainPacker aPacker;
  for (int i = 0; i < theCount; i++) aPacker.Write(static_cast<uint32_t>(i * 2654435761u), kWidths[i % 8]);
  return aPacker.Finish();
}

}  // namespace

static void BM_StrFormatShort(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Fayn::StrFormat("Score %d of %s", i++, "level"));
}
BENCHMARK(BM_StrFormatShort);

static void BM_StrFormatWideShort(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Fayn::StrFormat(L"Score %d of %s", i++, L"level"));
}
BENCHMARK(BM_StrFormatWideShort);

static void BM_BufferWriteBytes(benchmark::State& state) {
  for (auto _ : state) {
    Fayn::Buffer aBuffer;
    for (int i = 0; i < state.range(0); i++) aBuffer.WriteByte(static_cast<uint8_t>(i));
    benchmark::DoNotOptimize(aBuffer.GetDataPtr());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BufferWriteBytes)->Arg(4096);

static void BM_BufferWriteBits(benchmark::State& state) {
  for (auto _ : state) {
    Fayn::Buffer aBuffer;
    for (int i = 0; i < state.range(0); i++)
      aBuffer.WriteNumBits(static_cast<int>(i * 2654435761u), kWidths[i % 8]);
    benchmark::DoNotOptimize(aBuffer.GetDataPtr());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BufferWriteBits)->Arg(4096);

static void BM_PackerWriteBitsAnchor(benchmark::State& state) {
  for (auto _ : state) {
    PlainPacker aPacker;
    for (int i = 0; i < state.range(0); i++)
      aPacker.Write(static_cast<uint32_t>(i * 2654435761u), kWidths[i % 8]);
    benchmark::DoNotOptimize(aPacker.Finish().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PackerWriteBitsAnchor)->Arg(4096);

// The goal's anchor for bit writes, the floor for a byte vector that must hold exactly the bytes written
// after every field (as the buffer's public data does): the same packer, but each finished byte is appended
// as soon as it is complete and the partial last byte is kept in the vector too.
static void BM_ExactBytesPackerFloor(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> aData;
    int aBits = 0;
    for (int i = 0; i < state.range(0); i++) {
      const int aWidth = kWidths[i % 8];
      uint64_t aValue = (static_cast<uint64_t>(i * 2654435761u) & ((uint64_t(1) << aWidth) - 1))
                        << (aBits & 7);
      if ((aBits & 7) != 0) {
        aData.back() |= static_cast<uint8_t>(aValue);
        aValue >>= 8;
      }
      const size_t aNew = static_cast<size_t>(aBits + aWidth + 7) / 8 - aData.size();
      for (size_t k = 0; k < aNew; k++, aValue >>= 8) aData.push_back(static_cast<uint8_t>(aValue));
      aBits += aWidth;
    }
    benchmark::DoNotOptimize(aData.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExactBytesPackerFloor)->Arg(4096);

static void BM_BufferReadBits(benchmark::State& state) {
  Fayn::Buffer aBuffer;
  const std::vector<uint8_t> aData = PackedSample(static_cast<int>(state.range(0)));
  aBuffer.SetData(aData);
  for (auto _ : state) {
    aBuffer.SeekFront();
    uint32_t aSum = 0;
    for (int i = 0; i < state.range(0); i++)
      aSum += static_cast<uint32_t>(aBuffer.ReadNumBits(kWidths[i % 8], false));
    benchmark::DoNotOptimize(aSum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BufferReadBits)->Arg(4096);

static void BM_PackerReadBitsAnchor(benchmark::State& state) {
  const std::vector<uint8_t> aData = PackedSample(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PlainUnpacker anUnpacker(aData);
    uint32_t aSum = 0;
    for (int i = 0; i < state.range(0); i++) aSum += anUnpacker.Read(kWidths[i % 8]);
    benchmark::DoNotOptimize(aSum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PackerReadBitsAnchor)->Arg(4096);

// The web string is six bits per character each way; its anchor packs and unpacks the same characters.
static void BM_BufferWebStringRoundTrip(benchmark::State& state) {
  Fayn::Buffer aBuffer;
  aBuffer.SetData(PackedSample(static_cast<int>(state.range(0))));
  aBuffer.mWriteBitPos = aBuffer.GetDataLenBits();
  Fayn::Buffer aBack;
  for (auto _ : state) {
    const std::string aText = aBuffer.ToWebString();
    aBack.FromWebString(aText);
    benchmark::DoNotOptimize(aBack.GetDataPtr());
  }
  state.SetBytesProcessed(state.iterations() * aBuffer.GetDataLen());
}
BENCHMARK(BM_BufferWebStringRoundTrip)->Arg(4096);

static void BM_PackerWebStringRoundTripAnchor(benchmark::State& state) {
  const std::vector<uint8_t> aData = PackedSample(static_cast<int>(state.range(0)));
  const int aBits = static_cast<int>(aData.size() * 8);
  for (auto _ : state) {
    std::string aText = "00000000";
    PlainUnpacker anUnpacker(aData);
    aText.reserve(8 + static_cast<size_t>(aBits + 5) / 6);
    for (int aLeft = aBits; aLeft > 0; aLeft -= 6) aText += Fayn::gWebEncodeMap[anUnpacker.Read(6)];
    PlainPacker aPacker;
    int aLeft = aBits;
    for (size_t i = 8; i < aText.size(); i++, aLeft -= 6) {
      const int aWidth = aLeft < 6 ? aLeft : 6;
      aPacker.Write(static_cast<uint32_t>(Fayn::gWebDecodeMap[static_cast<unsigned char>(aText[i])]), aWidth);
    }
    benchmark::DoNotOptimize(aPacker.Finish().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(aData.size()));
}
BENCHMARK(BM_PackerWebStringRoundTripAnchor)->Arg(4096);

static void BM_BufferCRC32(benchmark::State& state) {
  Fayn::Buffer aBuffer;
  for (int i = 0; i < state.range(0); i++) aBuffer.WriteByte(static_cast<uint8_t>(i * 7));
  for (auto _ : state) benchmark::DoNotOptimize(aBuffer.GetCRC32(0xFFFFFFFF));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BufferCRC32)->Arg(65536);

static void BM_ZlibCRC32Anchor(benchmark::State& state) {
  std::vector<uint8_t> aData(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < aData.size(); i++) aData[i] = static_cast<uint8_t>(i * 7);
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0L, aData.data(), static_cast<uInt>(aData.size())));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZlibCRC32Anchor)->Arg(65536);

static void BM_DataSyncWriteLongs(benchmark::State& state) {
  for (auto _ : state) {
    Fayn::DataSync aSync;
    aSync.StartWriteMemory();
    for (int i = 0; i < state.range(0); i++) aSync.SyncLong(i);
    benchmark::DoNotOptimize(aSync.GetWriter()->GetDataPtr());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_DataSyncWriteLongs)->Arg(16384);
