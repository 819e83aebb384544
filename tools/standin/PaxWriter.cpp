/*
 * Serialises a File into one byte string in a single forward pass. Write emits the version, the
 * footage and the compositions with their layers, and hands each property to WriteProperty;
 * everything appends to the same Out. No offsets or padding are stored, so the order of the calls
 * is the format itself.
 */
#include "PaxWriter.h"

namespace Pax {

namespace {

class Out {
 public:
  std::string mBytes;

  void Int(int32_t theValue) { Raw(&theValue, 4); }
  void Byte(uint8_t theValue) { Raw(&theValue, 1); }
  void Double(double theValue) { Raw(&theValue, 8); }
  // The length counts a terminating zero, as the authoring tool's exporter writes it.
  void String(const std::string& theText) {
    Int(int32_t(theText.size() + 1));
    mBytes.append(theText);
    mBytes.push_back('\0');
  }

 private:
  void Raw(const void* theData, size_t theSize) {
    // Little-endian on this host, as the file wants.
    mBytes.append(static_cast<const char*>(theData), theSize);
  }
};

void WriteProperty(Out& o, const Property& p) {
  o.Int(p.mType);
  o.Double(p.mFirst);
  o.Double(p.mSecond);
  const bool hasSamples = !p.mSamples.empty();
  // Samples win over keys: with 3 samples and 2 keys the counts written are 3 and 0, matching the
  // early return below.
  o.Int(int32_t(p.mSamples.size()));
  o.Int(hasSamples ? 0 : int32_t(p.mKeys.size()));
  o.Byte(p.mLoop ? 1 : 0);
  o.Int(p.mLoopMode);
  o.Int(p.mLoopStart);
  if (hasSamples) {
    o.Int(p.mFirstSample);
    for (const auto& [aFirst, aSecond] : p.mSamples) {
      o.Double(aFirst);
      o.Double(aSecond);
    }
    return;
  }
  for (const Key& k : p.mKeys) {
    o.Int(0);
    o.Int(k.mFrame);
    o.Double(k.mFirst);
    o.Double(k.mSecond);
  }
}

}  // namespace

std::string Write(const File& theFile) {
  Out o;
  o.Int(theFile.mVersion);
  o.Int(int32_t(theFile.mFootage.size()));
  for (const Footage& f : theFile.mFootage) {
    o.String(f.mName);
    o.Int(f.mId);
    o.String(f.mPath);
    o.Int(f.mWidth);
    o.Int(f.mHeight);
  }
  for (const Composition& c : theFile.mCompositions) {
    // Compositions have no count; a 1 announces each one, which is why an end marker must differ
    // from 1.
    o.Int(1);
    o.String(c.mName);
    o.Int(c.mWidth);
    o.Int(c.mHeight);
    o.Int(int32_t(c.mLayers.size()));
    o.Int(c.mMaxDuration);
    for (const Layer& l : c.mLayers) {
      o.Int(l.mTag);
      o.Byte(l.mPresent ? 1 : 0);
      // An absent layer also skips the closing 9, so the next layer's tag follows its present byte
      // directly.
      if (!l.mPresent) continue;
      o.Byte(l.mImage ? 1 : 0);
      o.Int(l.mFootageId);
      o.String(l.mFirstName);
      o.String(l.mSourceName);
      o.Int(l.mStart);
      o.Int(l.mDivisor);
      o.Int(l.mLength);
      o.Int(l.mOffset);
      // Version 4 has no such byte; writing it there would shift everything after it.
      if (theFile.mVersion > 4) o.Byte(l.mAdditive ? 1 : 0);
      for (const Property& p : l.mProperties) WriteProperty(o, p);
      // Properties have no count either. The 9 stands where the next property's type would,
      // outside the 3 to 7 of PropertyType, and ends the list.
      o.Int(9);
    }
  }
  if (theFile.mWriteEndMarker) o.Int(theFile.mEndMarker);
  return o.mBytes;
}

}  // namespace Pax
