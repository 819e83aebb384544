// The word-at-a-time bit fields and the sliced CRC against the bit-at-a-time and byte-at-a-time code they
// replaced, kept here as the model: same bytes, same positions, same values, over random mixed sequences.
#include "FaynAppFramework/Foundation/Buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using Fayn::Buffer;
using Fayn::ByteVector;

namespace {

void ModelWriteNumBits(Buffer& theBuffer, int theNum, int theBits) {
  theBits = std::clamp(theBits, 0, 32);
  const uint32_t aValue = static_cast<uint32_t>(theNum);
  for (int i = 0; i < theBits; i++) {
    const size_t aByteIdx = static_cast<size_t>(theBuffer.mWriteBitPos / 8);
    const int aBitIdx = theBuffer.mWriteBitPos % 8;
    if (aBitIdx == 0) {
      if (aByteIdx >= theBuffer.mData.size())
        theBuffer.mData.resize(aByteIdx + 1, 0);
      else
        theBuffer.mData[aByteIdx] = 0;
    } else if (aByteIdx >= theBuffer.mData.size()) {
      theBuffer.mData.resize(aByteIdx + 1, 0);
    }
    if ((aValue >> i) & 1) theBuffer.mData[aByteIdx] |= static_cast<uint8_t>(1 << aBitIdx);
    theBuffer.mWriteBitPos++;
  }
  theBuffer.mDataBitSize = std::max(theBuffer.mDataBitSize, theBuffer.mWriteBitPos);
}

int ModelReadNumBits(const Buffer& theBuffer, int theBits, bool isSigned) {
  theBits = std::clamp(theBits, 0, 32);
  uint32_t aResult = 0;
  int aLastBit = 0;
  for (int i = 0; i < theBits; i++) {
    const size_t aByteIdx = static_cast<size_t>(theBuffer.mReadBitPos / 8);
    if (theBuffer.mReadBitPos < 0 || aByteIdx >= theBuffer.mData.size()) break;
    aLastBit = (theBuffer.mData[aByteIdx] >> (theBuffer.mReadBitPos % 8)) & 1;
    if (aLastBit) aResult |= 1u << i;
    theBuffer.mReadBitPos++;
  }
  if (isSigned && aLastBit && theBits < 32) aResult |= ~0u << theBits;
  return static_cast<int>(aResult);
}

uint32_t ModelCRC(uint32_t theCRC, const uint8_t* theData, size_t theCount) {
  for (size_t i = 0; i < theCount; i++) {
    theCRC ^= static_cast<uint32_t>(theData[i]) << 24;
    for (int j = 0; j < 8; j++) theCRC = (theCRC & 0x80000000u) ? (theCRC << 1) ^ 0x04C11DB7u : theCRC << 1;
  }
  return theCRC;
}

// One step of a random sequence, applied alike to the buffer under test (with the new bit code) and to the
// model (with the old): everything but bit fields goes through the same unchanged calls.
struct Step {
  enum Kind { kBits, kByte, kShort, kLong, kString, kUTF8, kSetData } mKind;
  int mValue;
  int mBits;
  std::string mText;
};

Step RandomStep(std::mt19937& theRandom) {
  std::uniform_int_distribution<int> aKind(0, 19);
  const int k = aKind(theRandom);
  Step aStep{Step::kBits, static_cast<int>(theRandom()), 0, {}};
  // Mostly bit fields of every width (and a few outside 0..32, which are clamped).
  if (k < 12) {
    aStep.mBits = std::uniform_int_distribution<int>(-2, 34)(theRandom);
  } else if (k < 18) {
    aStep.mKind = static_cast<Step::Kind>(1 + k % 5);
    aStep.mText.assign(theRandom() % 6, static_cast<char>('a' + theRandom() % 26));
  } else if (k == 18) {
    aStep.mKind = Step::kSetData;
    aStep.mText.assign(theRandom() % 5, static_cast<char>(theRandom()));
  }
  return aStep;
}

void Apply(Buffer& theBuffer, const Step& theStep, bool isModel) {
  switch (theStep.mKind) {
    case Step::kBits:
      isModel ? ModelWriteNumBits(theBuffer, theStep.mValue, theStep.mBits)
              : theBuffer.WriteNumBits(theStep.mValue, theStep.mBits);
      break;
    case Step::kByte:
      theBuffer.WriteByte(static_cast<uint8_t>(theStep.mValue));
      break;
    case Step::kShort:
      theBuffer.WriteShort(static_cast<int16_t>(theStep.mValue));
      break;
    case Step::kLong:
      theBuffer.WriteLong(theStep.mValue);
      break;
    case Step::kString:
      theBuffer.WriteString(theStep.mText);
      break;
    case Step::kUTF8:
      theBuffer.WriteUTF8String(std::wstring(theStep.mText.begin(), theStep.mText.end()));
      break;
    case Step::kSetData:
      // Leaves the write position where it was, inside or beyond the new bytes.
      theBuffer.SetData(reinterpret_cast<const uint8_t*>(theStep.mText.data()),
                        static_cast<int>(theStep.mText.size()));
      break;
  }
}

std::string ModelWebString(const Buffer& theBuffer) {
  Buffer aCopy(theBuffer);
  aCopy.mReadBitPos = 0;
  char aHeader[16];
  snprintf(aHeader, sizeof(aHeader), "%08X", static_cast<uint32_t>(aCopy.mWriteBitPos));
  std::string aResult(aHeader);
  for (int i = 0; i < (aCopy.mWriteBitPos + 5) / 6; i++)
    aResult += Fayn::gWebEncodeMap[ModelReadNumBits(aCopy, 6, false) & 0x3F];
  return aResult;
}

}  // namespace

TEST(BufferModelTest, RandomWriteSequencesMatchTheBitAtATimeModel) {
  std::mt19937 aRandom(20261212);
  for (int aSequence = 0; aSequence < 400; aSequence++) {
    Buffer aBuffer, aModel;
    std::vector<Step> aSteps(aRandom() % 40);
    for (Step& aStep : aSteps) {
      aStep = RandomStep(aRandom);
      Apply(aBuffer, aStep, false);
      Apply(aModel, aStep, true);
    }
    SCOPED_TRACE(::testing::Message() << "sequence " << aSequence);
    ASSERT_EQ(aBuffer.mData, aModel.mData);
    ASSERT_EQ(aBuffer.mWriteBitPos, aModel.mWriteBitPos);
    ASSERT_EQ(aBuffer.mDataBitSize, aModel.mDataBitSize);
    EXPECT_EQ(aBuffer.ToWebString(), ModelWebString(aModel));

    // Reads of every width from random positions, also negative and past the end, signed and not.
    for (int aRead = 0; aRead < 40; aRead++) {
      const int aStart = static_cast<int>(aRandom() % (aModel.mData.size() * 8 + 48)) - 8;
      const int aBits = std::uniform_int_distribution<int>(-2, 34)(aRandom);
      const bool isSigned = aRandom() % 2 == 0;
      aBuffer.mReadBitPos = aModel.mReadBitPos = aStart;
      ASSERT_EQ(aBuffer.ReadNumBits(aBits, isSigned), ModelReadNumBits(aModel, aBits, isSigned))
          << aStart << " " << aBits << " " << isSigned;
      ASSERT_EQ(aBuffer.mReadBitPos, aModel.mReadBitPos);
    }

    // A sequence without SetData reads back what was written, field by field.
    if (std::none_of(aSteps.begin(), aSteps.end(), [](const Step& s) { return s.mKind == Step::kSetData; })) {
      aBuffer.SeekFront();
      for (const Step& aStep : aSteps) {
        const int aBits = std::clamp(aStep.mBits, 0, 32);
        switch (aStep.mKind) {
          case Step::kBits:
            ASSERT_EQ(aBuffer.ReadNumBits(aBits, false) & static_cast<int>((uint64_t(1) << aBits) - 1),
                      aStep.mValue & static_cast<int>((uint64_t(1) << aBits) - 1));
            break;
          case Step::kByte:
            ASSERT_EQ(aBuffer.ReadByte(), static_cast<uint8_t>(aStep.mValue));
            break;
          case Step::kShort:
            ASSERT_EQ(aBuffer.ReadShort(), static_cast<int16_t>(aStep.mValue));
            break;
          case Step::kLong:
            ASSERT_EQ(aBuffer.ReadLong(), aStep.mValue);
            break;
          case Step::kString:
            ASSERT_EQ(aBuffer.ReadString(), aStep.mText);
            break;
          case Step::kUTF8:
            ASSERT_EQ(aBuffer.ReadUTF8String(), std::wstring(aStep.mText.begin(), aStep.mText.end()));
            break;
          case Step::kSetData:
            break;
        }
      }
      // The web string carries the same bits.
      Buffer aBack;
      aBack.FromWebString(aBuffer.ToWebString());
      aBack.mData.resize(aBuffer.mData.size());
      EXPECT_EQ(aBack.mData, aBuffer.mData);
      EXPECT_EQ(aBack.GetDataLenBits(), aBuffer.mWriteBitPos);
    }
  }
}

TEST(BufferModelTest, CRCMatchesTheByteAtATimeModelAtEveryLengthAndAlignment) {
  std::vector<uint8_t> aBytes(4096 + 16);
  std::mt19937 aRandom(7);
  for (uint8_t& b : aBytes) b = static_cast<uint8_t>(aRandom());
  const size_t aLengths[] = {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 63, 64, 65, 255, 1000, 4096};
  for (const uint32_t aSeed : {0u, 0xFFFFFFFFu, 0x12345678u})
    for (const size_t aLength : aLengths)
      for (size_t anOffset = 0; anOffset < 8; anOffset++) {
        const uint8_t* aData = aBytes.data() + anOffset;
        EXPECT_EQ(Fayn::UpdateCRC(aSeed, aData, static_cast<int>(aLength)), ModelCRC(aSeed, aData, aLength))
            << aSeed << " " << aLength << " " << anOffset;
      }
  // Feeding the bytes in pieces gives the CRC of the whole.
  EXPECT_EQ(Fayn::UpdateCRC(Fayn::UpdateCRC(0xFFFFFFFFu, aBytes.data(), 13), aBytes.data() + 13, 1000),
            ModelCRC(0xFFFFFFFFu, aBytes.data(), 1013));
}
