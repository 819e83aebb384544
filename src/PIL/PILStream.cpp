/*
 * Writes the basic values of the save form and reads them back through StreamReader. Reads check
 * the bytes left before taking them, and a refusal sets mFailed, after which Has turns down
 * further reads and they give zero or empty values. Callers can therefore read a whole record and
 * ask Ok once.
 */
#include "PIL/PILStream.h"

#include "FaynAppFramework/Foundation/Buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace PIL {

void WriteLong(Fayn::Buffer& theBuffer, int32_t theValue) { theBuffer.WriteLong(theValue); }

void WriteBool(Fayn::Buffer& theBuffer, bool theValue) { theBuffer.WriteBoolean(theValue); }

void WriteString(Fayn::Buffer& theBuffer, const std::string& theValue) { theBuffer.WriteString(theValue); }

void WriteFloat(Fayn::Buffer& theBuffer, float theValue) {
  char aText[64];
  // The largest float has 39 digits before the point; with sign, point, six decimals and
  // terminator that is 48 bytes.
  std::snprintf(aText, sizeof aText, "%f", std::isfinite(theValue) ? double(theValue) : 0.0);
  theBuffer.WriteString(aText);
}

void WriteColor(Fayn::Buffer& theBuffer, const Fayn::Color& theValue) {
  theBuffer.WriteLong(int32_t(theValue.ToInt()));
}

void WriteImage(Fayn::Buffer& theBuffer, Fayn::Image* theImage, const ImageToId& theImageToId) {
  theBuffer.WriteLong(theImageToId ? theImageToId(theImage) : -1);
}

StreamReader::StreamReader(const Fayn::Buffer& theBuffer) : mBuffer(theBuffer) {}

int StreamReader::BytesLeft() const { return mBuffer.BytesLeftToRead(); }

bool StreamReader::Fail() {
  mFailed = true;
  return false;
}

bool StreamReader::Has(int theBytes) {
  if (mFailed) return false;
  if (BytesLeft() < theBytes) return Fail();
  return true;
}

int32_t StreamReader::ReadLong() { return Has(4) ? mBuffer.ReadLong() : 0; }

int32_t StreamReader::PeekLong() const {
  if (mFailed || BytesLeft() < 4) return 0;
  const int32_t aPosition = mBuffer.mReadBitPos;
  const int32_t aValue = mBuffer.ReadLong();
  // Puts the position back, since reading moves it even on a const buffer.
  mBuffer.mReadBitPos = aPosition;
  return aValue;
}

bool StreamReader::ReadBool() { return Has(1) ? mBuffer.ReadByte() != 0 : false; }

std::string StreamReader::ReadString() {
  if (!Has(2)) return std::string();
  const int aLength = mBuffer.ReadShort();
  if (aLength <= 0) return std::string();
  // A length beyond the bytes left is refused before anything is allocated for it.
  if (!Has(aLength)) return std::string();
  std::string aText(size_t(aLength), '\0');
  mBuffer.ReadBytes(reinterpret_cast<uint8_t*>(aText.data()), aLength);
  return aText;
}

float StreamReader::ReadFloat() {
  const std::string aText = ReadString();
  if (mFailed) return 0;
  // Written as "%f" in the C locale, which the program never leaves.
  const float aValue = float(std::atof(aText.c_str()));
  if (!std::isfinite(aValue)) {
    Fail();
    return 0;
  }
  return aValue;
}

Fayn::Color StreamReader::ReadColor() { return Fayn::Color::FromInt(uint32_t(ReadLong())); }

Fayn::Image* StreamReader::ReadImage(const IdToImage& theIdToImage) {
  const int32_t anId = ReadLong();
  if (mFailed || !theIdToImage) return nullptr;
  return theIdToImage(anId);
}

int32_t StreamReader::ReadCount(int theLeastBytes) {
  const int32_t aCount = ReadLong();
  if (mFailed) return 0;
  // Multiplied in 64 bits so a huge count cannot wrap. Ten entries of 24 bytes need 240 bytes
  // left; a least size below 1 counts as 1.
  if (aCount < 0 || int64_t(aCount) * int64_t(theLeastBytes < 1 ? 1 : theLeastBytes) > BytesLeft()) {
    Fail();
    return 0;
  }
  return aCount;
}

int32_t StreamReader::ReadCounter() {
  const int32_t aValue = ReadLong();
  if (aValue >= -kMaxCounter && aValue <= kMaxCounter) return aValue;
  Fail();
  return 0;
}

int32_t StreamReader::ClampCounter(int64_t theValue) {
  return int32_t(std::clamp<int64_t>(theValue, -kMaxCounter, kMaxCounter));
}

bool StreamReader::Enter() {
  // The depth rises even on refusal; the ninth nested Enter is the first refused.
  if (++mDepth > kMaxDepth) return Fail();
  return true;
}

}  // namespace PIL
