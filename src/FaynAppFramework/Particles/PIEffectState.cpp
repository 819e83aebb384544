// The saved state of a playing effect: time, generator, emitter counters, and every live particle and
// free emitter, as one length-prefixed block that starts at a whole byte. Saved games, saved animations
// and the developers' reload keep the full form; a compact file keeps the short form as its start state.
// Blocks come from the user's files: every count and index is checked against the definition and the
// block's bytes, and a block that does not fit is refused whole with the effect rewound.
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Fayn {

namespace {

// LoadState accepts this number and 0. If it is raised, blocks already written as 1 are refused
// unless that test is widened as well.
constexpr int16_t kStateVersion = 1;
// Version 0 kept the emit flag and both transforms in the short form too.
constexpr int kVersion0ShortExtra = 1 + 72;
// The smallest particle record: eleven floats and three points, the mask, no variations or options.
constexpr int64_t kMinParticleRecord = 4 * 4 + 3 * 16 + 4 + 2 + 2 * 4;
// A particle in a list carries its type index; a free emitter also its particle count.
constexpr int64_t kMinListedParticle = 2 + kMinParticleRecord;
// The bare record is 78 bytes, so a listed particle takes at least 80 and a free emitter 84.
// ReadCount divides by these sizes: they must stay lower bounds, or blocks that are in order would
// be refused. A field dropped from SaveParticle has to be dropped here too.
constexpr int64_t kMinListedFreeEmitter = 2 + kMinParticleRecord + 4;
// Variations smaller than this are not stored and load back as 0.
constexpr float kVariationEpsilon = 0.00001f;

// The order of this table is part of the saved format: entry i belongs to bit i of the mask in
// SaveParticle. Moving an entry would make stored values load into other fields.
float* VariationField(PIParticleInstance* theRecord, int theIndex) {
  float* const kFields[] = {
      &theRecord->mVariationLife,       &theRecord->mVariationSizeX,  &theRecord->mVariationSizeY,
      &theRecord->mVariationVelocity,   &theRecord->mVariationWeight, &theRecord->mVariationSpin,
      &theRecord->mVariationMotionRand, &theRecord->mVariationBounce, &theRecord->mVariationZoom};
  return kFields[theIndex];
}
// Must equal the number of entries in VariationField and may not exceed 16, the bits of the stored
// mask.
constexpr int kNumVariations = 9;

// Copies the bits as they lie in memory, so a value loads back without rounding, in the byte order
// of the machine that wrote it.
void WriteRawFloat(Buffer& theBuffer, float theValue) {
  uint8_t aBytes[4];
  std::memcpy(aBytes, &theValue, 4);
  theBuffer.WriteBytes(aBytes, 4);
}

void WriteRawPoint(Buffer& theBuffer, const TPoint<double>& thePoint) {
  for (double aValue : {thePoint.mX, thePoint.mY}) {
    uint8_t aBytes[8];
    std::memcpy(aBytes, &aValue, 8);
    theBuffer.WriteBytes(aBytes, 8);
  }
}

// Nine floats, 36 bytes; two of them make up the 72 in kVersion0ShortExtra.
void WriteMatrix(Buffer& theBuffer, const FaynMatrix3& theMatrix) {
  for (const auto& aRow : theMatrix.m)
    for (float aValue : aRow) WriteRawFloat(theBuffer, aValue);
}

// Raw values read back. One that is not finite, or so large that a few updates of motion could overflow
// it, marks the record as damaged: no playing effect holds one, and the motion and drawing code would
// carry it everywhere.
constexpr double kMaxStoredMagnitude = 1e9;

// The negated comparison catches NaN as well, since every comparison with NaN is false. isBad is
// set but not cleared here, so one flag can gather the result of many reads and be tested once
// after them.
float ReadRawFloat(const Buffer& theBuffer, bool& isBad) {
  uint8_t aBytes[4];
  theBuffer.ReadBytes(aBytes, 4);
  float aValue;
  std::memcpy(&aValue, aBytes, 4);
  if (!(std::fabs(aValue) <= kMaxStoredMagnitude)) {
    isBad = true;
    return 0;
  }
  return aValue;
}

// Both coordinates are read even if the first is bad, which keeps the read position at a field's
// start.
TPoint<double> ReadRawPoint(const Buffer& theBuffer, bool& isBad) {
  double aValues[2];
  for (double& aValue : aValues) {
    uint8_t aBytes[8];
    theBuffer.ReadBytes(aBytes, 8);
    std::memcpy(&aValue, aBytes, 8);
    if (!(std::fabs(aValue) <= kMaxStoredMagnitude)) {
      isBad = true;
      aValue = 0;
    }
  }
  return TPoint<double>(aValues[0], aValues[1]);
}

void ReadMatrix(const Buffer& theBuffer, FaynMatrix3& theMatrix, bool& isBad) {
  for (auto& aRow : theMatrix.m)
    for (float& aValue : aRow) aValue = ReadRawFloat(theBuffer, isBad);
}

// The index of a particle type within its emitter type; 0 for one that is not there.
int16_t ParticleTypeIndex(const PIEmitter* theEmitter, const PIParticleDef* theDef) {
  if (theEmitter == nullptr) return 0;
  // Types are compared by address, so theDef has to point into this very vector; an equal copy
  // elsewhere would give 0.
  const std::vector<PIParticleDef>& aTypes = theEmitter->mParticleDefVector;
  for (size_t i = 0; i < aTypes.size(); ++i)
    if (&aTypes[i] == theDef) return int16_t(i);
  return 0;
}

// A block being read, copied out of the caller's buffer with zeros after it. The buffer stops its read
// position at its end, so a read that runs out of bytes could not be told from one that fits; in the copy
// every field read moves the position on, and a record that ran past the block's end is seen as such
// after it. The padding holds more than the longest run read between two of those checks.
constexpr int kBlockPadding = 512;

// Reads with checks against the block's end. mBad stays set once a check fails, and the failing
// reader returns 0 or an empty string. Because 0 is also a valid index, callers must test mBad
// before they use a result. Fields read directly from mData are not checked until the next call of
// Fits.
struct StateBlock {
  Buffer mData;
  int64_t mEndBit = 0;
  bool mBad = false;

  // Can be negative once a read has gone past the end, which is why the readers call Fits first.
  int64_t BytesLeft() const { return (mEndBit - int64_t(mData.mReadBitPos)) / 8; }
  // After a field: reading may not have gone past the block's end.
  bool Fits() {
    // Standing exactly at the end is fine: the last field of a block finishes there.
    if (int64_t(mData.mReadBitPos) > mEndBit) mBad = true;
    return !mBad;
  }
  std::string ReadString() {
    const int16_t aLength = mData.ReadShort();
    // The length is checked before the string is allocated, so a damaged one cannot ask for more
    // than the block holds.
    if (!Fits() || aLength < 0 || aLength > BytesLeft()) {
      mBad = true;
      return std::string();
    }
    std::string aString(size_t(aLength), '\0');
    mData.ReadBytes(reinterpret_cast<uint8_t*>(aString.data()), aLength);
    return aString;
  }
  // A count of records of at least theMinBytes each that the rest of the block can hold.
  int ReadCount(int64_t theMinBytes) {
    const int32_t aCount = mData.ReadLong();
    // With 800 bytes left and records of at least 80, a count of 10 passes and 11 is refused
    // before anything is allocated for it. Dividing the bytes left, rather than multiplying the
    // count, also avoids overflow.
    if (!Fits() || aCount < 0 || int64_t(aCount) > BytesLeft() / theMinBytes) {
      mBad = true;
      return 0;
    }
    return aCount;
  }
  // A 16-bit index below theLimit.
  int ReadIndex(size_t theLimit) {
    const int16_t anIndex = mData.ReadShort();
    // A limit of 0 refuses every index, so an emitter without particle types cannot receive a
    // particle.
    if (!Fits() || anIndex < 0 || size_t(anIndex) >= theLimit) {
      mBad = true;
      return 0;
    }
    return anIndex;
  }
};

}  // namespace

// Sixteen bytes, in the order LoadParticleDefInstance reads them; there is no count or tag to
// bring the two back in step.
void PIEffect::SaveParticleDefInstance(Buffer& theBuffer, const PIParticleDefInstance& theState) {
  WriteRawFloat(theBuffer, theState.mNumberAcc);
  WriteRawFloat(theBuffer, theState.mCurNumberVariation);
  theBuffer.WriteLong(theState.mParticlesEmitted);
  theBuffer.WriteLong(theState.mTicks);
}

// False means a damaged float. Running out of bytes is not noticed here, so callers must follow up
// with Fits.
bool PIEffect::LoadParticleDefInstance(const Buffer& theBuffer, PIParticleDefInstance& theState) {
  bool isBad = false;
  theState.mNumberAcc = ReadRawFloat(theBuffer, isBad);
  theState.mCurNumberVariation = ReadRawFloat(theBuffer, isBad);
  theState.mParticlesEmitted = theBuffer.ReadLong();
  theState.mTicks = theBuffer.ReadLong();
  return !isBad;
}

// The optional fields carry no flag of their own: whether they are present follows from the
// particle's definition and the layer's deflectors. LoadParticle makes the same tests in the same
// order, so a change to one needs the same change in the other. Without a definition, the fields
// that depend on it are left out.
void PIEffect::SaveParticle(Buffer& theBuffer, PILayer* theLayer, PIParticleInstance* theRecord) {
  const PIParticleDef* P = theRecord->mParticleDef;
  WriteRawFloat(theBuffer, theRecord->mLife);
  WriteRawFloat(theBuffer, theRecord->mLifetime);
  WriteRawFloat(theBuffer, theRecord->mLifePct);
  WriteRawFloat(theBuffer, theRecord->mZoom);
  WriteRawPoint(theBuffer, theRecord->mPos);
  WriteRawPoint(theBuffer, theRecord->mVel);
  WriteRawPoint(theBuffer, theRecord->mOrigEmitterPos);
  if (P != nullptr && P->mAttachToEmitter) {
    WriteRawPoint(theBuffer, theRecord->mEmittedPos);
    WriteRawFloat(theBuffer, theRecord->mOrigEmitterAng);
  }
  WriteRawFloat(theBuffer, theRecord->mImgAngle);
  // If just mVariationSizeX and mVariationSpin are in use, bits 1 and 5 give the mask 0x22 and two
  // floats follow instead of nine.
  uint16_t aMask = 0;
  for (int i = 0; i < kNumVariations; ++i)
    if (std::fabs(*VariationField(theRecord, i)) >= kVariationEpsilon) aMask |= uint16_t(1u << i);
  theBuffer.WriteShort(int16_t(aMask));
  for (int i = 0; i < kNumVariations; ++i)
    if ((aMask & (1u << i)) != 0) WriteRawFloat(theBuffer, *VariationField(theRecord, i));
  WriteRawFloat(theBuffer, theRecord->mSizeX);
  WriteRawFloat(theBuffer, theRecord->mSizeY);
  if (P != nullptr && P->mRandomStartColor) WriteRawFloat(theBuffer, theRecord->mColorRand);
  if (P != nullptr && P->mRandomStartFrame) theBuffer.WriteShort(int16_t(theRecord->mAnimFrameRand));
  if (theLayer->mLayerDef != nullptr && !theLayer->mLayerDef->mDeflectorVector.empty())
    WriteRawFloat(theBuffer, theRecord->mThicknessHitVariation);
}

// The caller must set mParticleDef first, since it decides which fields are read. The result
// reports damaged floats; a read past the block's end has to be checked with Fits afterwards.
bool PIEffect::LoadParticle(const Buffer& theBuffer, PILayer* theLayer, PIParticleInstance* theRecord) {
  const PIParticleDef* P = theRecord->mParticleDef;
  bool isBad = false;
  theRecord->mLife = ReadRawFloat(theBuffer, isBad);
  theRecord->mLifetime = ReadRawFloat(theBuffer, isBad);
  theRecord->mLifePct = ReadRawFloat(theBuffer, isBad);
  theRecord->mZoom = ReadRawFloat(theBuffer, isBad);
  theRecord->mPos = ReadRawPoint(theBuffer, isBad);
  theRecord->mVel = ReadRawPoint(theBuffer, isBad);
  theRecord->mOrigEmitterPos = ReadRawPoint(theBuffer, isBad);
  // The last emitter position is not part of the record, so it starts out equal to the original
  // one.
  theRecord->mLastEmitterPos = theRecord->mOrigEmitterPos;
  if (P != nullptr && P->mAttachToEmitter) {
    theRecord->mEmittedPos = ReadRawPoint(theBuffer, isBad);
    theRecord->mOrigEmitterAng = ReadRawFloat(theBuffer, isBad);
  }
  theRecord->mImgAngle = ReadRawFloat(theBuffer, isBad);
  const uint16_t aMask = uint16_t(theBuffer.ReadShort());
  // Variations without a bit are set to 0 rather than skipped, so nothing the record held before
  // remains.
  for (int i = 0; i < kNumVariations; ++i)
    *VariationField(theRecord, i) = (aMask & (1u << i)) != 0 ? ReadRawFloat(theBuffer, isBad) : 0;
  theRecord->mSizeX = ReadRawFloat(theBuffer, isBad);
  theRecord->mSizeY = ReadRawFloat(theBuffer, isBad);
  if (P != nullptr && P->mRandomStartColor) theRecord->mColorRand = ReadRawFloat(theBuffer, isBad);
  // The stored start cel is skipped: the restored generator draws it again.
  if (P != nullptr && P->mRandomStartFrame) theBuffer.ReadShort();
  if (theLayer->mLayerDef != nullptr && !theLayer->mLayerDef->mDeflectorVector.empty())
    theRecord->mThicknessHitVariation = ReadRawFloat(theBuffer, isBad);
  // One number is drawn per particle that starts on a random cel, so the order of loading decides
  // which particle gets which. The mask keeps the result between 0 and 32767. ParticleCel is given
  // the record and therefore runs after the fields are filled.
  theRecord->mAnimFrameRand = P != nullptr && P->mRandomStartFrame ? int(mRand.Next() & 0x7fff) : 0;
  if (P != nullptr) theRecord->mAnimFrame = ParticleCel(P, theRecord);
  return !isBad;
}

// Writes the block in exactly the order LoadState reads it. The short form leaves out the file
// name, checksum, generator, emit flag and both effect transforms. An effect with an error returns
// false before the buffer is touched.
bool PIEffect::SaveState(Buffer& theBuffer, bool shortForm) {
  if (!mError.empty()) return false;

  if (theBuffer.mWriteBitPos % 8 != 0) {
    // Rounds up to the next whole byte, for example from bit 13 to bit 16. The data size grows
    // with it, so that the skipped bits count as data.
    theBuffer.mWriteBitPos = (theBuffer.mWriteBitPos + 7) / 8 * 8;
    if (theBuffer.mWriteBitPos > theBuffer.mDataBitSize) theBuffer.mDataBitSize = theBuffer.mWriteBitPos;
  }
  const size_t aStart = size_t(theBuffer.mWriteBitPos / 8);
  // Holds the place of the length, which is known only after the rest is written.
  theBuffer.WriteLong(0);
  theBuffer.WriteShort(kStateVersion);
  if (!shortForm) {
    theBuffer.WriteString(mFileName);
    theBuffer.WriteLong(mFileChecksum);
  }
  WriteRawFloat(theBuffer, mFrameNum);
  if (!shortForm) {
    theBuffer.WriteString(mRand.Serialize());
    theBuffer.WriteBoolean(mEmitAfterTimeline);
    WriteMatrix(theBuffer, mEmitterTransform);
    WriteMatrix(theBuffer, mDrawTransform);
  }

  // At time 0 there is nothing more to store. LoadState makes the same test on the time it has
  // read, so the two conditions must agree.
  if (mFrameNum > 0) {
    const std::vector<PIEmitter*>& anEmitters = mDef->mEmitterVector;
    for (size_t i = 0; i < NumLayers(); ++i) {
      PILayer& aLayer = mLayerVector[i];
      for (PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector) {
        const PIEmitterInstanceDef& aDef = *anInstance.mEmitterInstanceDef;
        // An identity transform, the usual case for an emitter that was not moved, costs just the
        // flag.
        const bool isMoved = !IsIdentityMatrix(anInstance.mTransform);
        theBuffer.WriteBoolean(isMoved);
        if (isMoved) WriteMatrix(theBuffer, anInstance.mTransform);
        theBuffer.WriteBoolean(anInstance.mWasActive);
        theBuffer.WriteBoolean(anInstance.mWithinLifetime);

        const PIEmitter* anEmitter =
            size_t(aDef.mEmitterIdx) < anEmitters.size() ? anEmitters[size_t(aDef.mEmitterIdx)] : nullptr;
        // No count of counters is stored: the loader takes it from the definition. Exactly that
        // many must be written, so missing ones are filled in with default counters.
        const size_t aNumTypes = anEmitter != nullptr ? anEmitter->mParticleDefVector.size() : 0;
        for (size_t n = 0; n < aNumTypes; ++n)
          SaveParticleDefInstance(theBuffer, n < anInstance.mParticleDefInstanceVector.size()
                                                 ? anInstance.mParticleDefInstanceVector[n]
                                                 : PIParticleDefInstance());
        for (size_t m = 0; m < aDef.mFreeEmitterIndices.size(); ++m)
          SaveParticleDefInstance(theBuffer, m < anInstance.mSuperEmitterParticleDefInstanceVector.size()
                                                 ? anInstance.mSuperEmitterParticleDefInstanceVector[m]
                                                 : PIParticleDefInstance());

        theBuffer.WriteLong(CountParticles(anInstance.mSuperEmitterGroup.mHead));
        for (PIParticleInstance* aRecord = anInstance.mSuperEmitterGroup.mHead; aRecord != nullptr;
             aRecord = aRecord->mNext) {
          auto* aFree = static_cast<PIFreeEmitterInstance*>(aRecord);
          // Stores the place within this emitter's own mFreeEmitterIndices, not within
          // mEmitterVector. With the indices {4, 7}, a free emitter of type 7 is stored as 1. If
          // two entries name the same type, the first is taken.
          int16_t aTypeIndex = 0;
          for (size_t m = 0; m < aDef.mFreeEmitterIndices.size(); ++m) {
            const size_t anIdx = size_t(aDef.mFreeEmitterIndices[m]);
            if (anIdx < anEmitters.size() && anEmitters[anIdx] == aFree->mEmitter) {
              aTypeIndex = int16_t(m);
              break;
            }
          }
          theBuffer.WriteShort(aTypeIndex);
          SaveParticle(theBuffer, &aLayer, aFree);
          const size_t aFreeTypes =
              aFree->mEmitter != nullptr ? aFree->mEmitter->mParticleDefVector.size() : 0;
          const std::vector<PIParticleDefInstance>& aCounters =
              aFree->mEmitterPart.mParticleDefInstanceVector;
          for (size_t n = 0; n < aFreeTypes; ++n)
            SaveParticleDefInstance(theBuffer, n < aCounters.size() ? aCounters[n] : PIParticleDefInstance());
          // The particles of a free emitter follow directly after its counters, nested inside its
          // record, so the loader has their parent ready when it reaches them.
          PIParticleGroup& aChildren = aFree->mEmitterPart.mParticleGroup;
          theBuffer.WriteLong(CountParticles(aChildren.mHead));
          for (PIParticleInstance* aChild = aChildren.mHead; aChild != nullptr; aChild = aChild->mNext) {
            theBuffer.WriteShort(ParticleTypeIndex(aFree->mEmitter, aChild->mParticleDef));
            SaveParticle(theBuffer, &aLayer, aChild);
          }
        }

        theBuffer.WriteLong(CountParticles(anInstance.mParticleGroup.mHead));
        for (PIParticleInstance* aRecord = anInstance.mParticleGroup.mHead; aRecord != nullptr;
             aRecord = aRecord->mNext) {
          theBuffer.WriteShort(ParticleTypeIndex(anEmitter, aRecord->mParticleDef));
          SaveParticle(theBuffer, &aLayer, aRecord);
        }
      }
    }
  }

  // The length does not count its own four bytes: a block from byte 8 to byte 108 stores 96. It is
  // patched in low byte first, directly in the data, which leaves the write position at the
  // block's end.
  const uint32_t aLength = uint32_t(theBuffer.mWriteBitPos / 8 - int32_t(aStart) - 4);
  for (size_t i = 0; i < 4; ++i) theBuffer.mData[aStart + i] = uint8_t(aLength >> (8 * i));
  return true;
}

// Copies the block out, checks its head, then rebuilds the layers record by record. A false result
// with isDamaged unset means that the effect has an error, its file could not be loaded, or the
// checksum differs; with isDamaged set, the block itself did not hold together. The buffer is
// const, yet its read position moves.
bool PIEffect::LoadState(const Buffer& theBuffer, bool shortForm, bool* isDamaged) {
  if (isDamaged != nullptr) *isDamaged = false;
  if (!mError.empty()) return false;
  // Comes before any reading, so a block refused without damage also leaves the effect rewound,
  // although Refuse does not reset it again in that case.
  ResetAnim();

  if (theBuffer.mReadBitPos % 8 != 0) theBuffer.mReadBitPos = (theBuffer.mReadBitPos + 7) / 8 * 8;
  const int64_t aDataEndBit = int64_t(theBuffer.GetDataLen()) * 8;
  // Until the length has been read and checked, the block counts as reaching to the buffer's end.
  // Refuse sees this variable by reference and so picks up the real end once it is set.
  int64_t aBlockEndBit = aDataEndBit;
  // Refuses the block: nothing of it stays, and reading goes on after it, or at the buffer's end when its
  // length runs past that.
  const auto Refuse = [&](bool isDamage) {
    if (isDamage) {
      ResetAnim();
      if (isDamaged != nullptr) *isDamaged = true;
    }
    theBuffer.mReadBitPos = int32_t(std::min(aBlockEndBit, aDataEndBit));
    return false;
  };

  if (theBuffer.mReadBitPos < 0 || theBuffer.BytesLeftToRead() < 4) return Refuse(true);
  const int32_t aLength = theBuffer.ReadLong();
  // Has to pass before the copy below, which takes aLength bytes from the caller's data.
  if (aLength < 0 || aLength > theBuffer.BytesLeftToRead()) return Refuse(true);
  const int32_t aStartByte = theBuffer.mReadBitPos / 8;
  aBlockEndBit = int64_t(theBuffer.mReadBitPos) + int64_t(aLength) * 8;

  StateBlock aBlock;
  aBlock.mEndBit = int64_t(aLength) * 8;
  {
    std::vector<uint8_t> aBytes(size_t(aLength) + kBlockPadding, 0);
    std::memcpy(aBytes.data(), theBuffer.GetDataPtr() + aStartByte, size_t(aLength));
    aBlock.mData.SetData(aBytes);
  }
  const Buffer& aData = aBlock.mData;

  const int16_t aVersion = aData.ReadShort();
  if (!aBlock.Fits() || (aVersion != 0 && aVersion != kStateVersion)) return Refuse(true);

  if (!shortForm) {
    const std::string aName = aBlock.ReadString();
    if (aBlock.mBad) return Refuse(true);
    // An effect that never had a file saved an empty name, and has nothing to load.
    if (!mLoaded && !aName.empty()) {
      LoadEffect(aName);
      // Without its file the effect cannot take the state; that is no fault of the block.
      if (!mError.empty()) return Refuse(false);
    }
    const int32_t aChecksum = aData.ReadLong();
    if (!aBlock.Fits()) return Refuse(true);
    // The definition determines how many counters and which optional fields the block holds, so
    // one saved against different file contents cannot be read in step.
    if (aChecksum != mFileChecksum) return Refuse(false);
  }

  bool isBad = false;
  const float aFrameNum = ReadRawFloat(aData, isBad);
  if (isBad || aFrameNum < 0 || !aBlock.Fits()) return Refuse(true);
  if (!shortForm) {
    const std::string aRandState = aBlock.ReadString();
    const bool anEmitAfter = aData.ReadBoolean();
    // Everything is read into locals first and handed to the effect after the check, so no damaged
    // matrix or generator state reaches it.
    FaynTransform2D anEmitterTransform(false);
    FaynTransform2D aDrawTransform(false);
    ReadMatrix(aData, anEmitterTransform, isBad);
    ReadMatrix(aData, aDrawTransform, isBad);
    if (isBad || !aBlock.Fits()) return Refuse(true);
    mRand.SRand(aRandState);
    mWantsSRand = false;
    mEmitAfterTimeline = anEmitAfter;
    mEmitterTransform = anEmitterTransform;
    mDrawTransform = aDrawTransform;
  } else if (aVersion == 0) {
    // Passes over the 73 bytes without using them. The next check comes after at most two more
    // flags, a transform and its flag, well within the padding of 512 bytes.
    for (int i = 0; i < kVersion0ShortExtra; ++i) aData.ReadByte();
  }
  mFrameNum = aFrameNum;

  if (mFrameNum > 0) {
    const std::vector<PIEmitter*>& anEmitters = mDef->mEmitterVector;
    // The breaks further down leave just the loop over emitters; the two flags tested here then
    // stop the loop over layers.
    for (size_t i = 0; i < NumLayers() && !isBad && !aBlock.mBad; ++i) {
      PILayer& aLayer = mLayerVector[i];
      for (PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector) {
        const PIEmitterInstanceDef& aDef = *anInstance.mEmitterInstanceDef;
        // Without the flag no matrix follows, and the transform stays as the reset left it.
        if (aData.ReadBoolean()) {
          FaynTransform2D aTransform(false);
          ReadMatrix(aData, aTransform, isBad);
          anInstance.mTransform = aTransform;
        }
        anInstance.mWasActive = aData.ReadBoolean();
        anInstance.mWithinLifetime = aData.ReadBoolean();
        if (isBad || !aBlock.Fits()) break;

        PIEmitter* anEmitter =
            size_t(aDef.mEmitterIdx) < anEmitters.size() ? anEmitters[size_t(aDef.mEmitterIdx)] : nullptr;
        const size_t aNumTypes = anEmitter != nullptr ? anEmitter->mParticleDefVector.size() : 0;
        // The sizes come from the definition, matching what SaveState wrote, so no number from the
        // block decides how much is allocated here.
        anInstance.mParticleDefInstanceVector.resize(aNumTypes);
        anInstance.mSuperEmitterParticleDefInstanceVector.resize(aDef.mFreeEmitterIndices.size());
        for (auto* aCounters :
             {&anInstance.mParticleDefInstanceVector, &anInstance.mSuperEmitterParticleDefInstanceVector}) {
          for (PIParticleDefInstance& aState : *aCounters) {
            isBad |= !LoadParticleDefInstance(aData, aState);
            // Leaves the inner loop alone; the test after both loops then ends the work on this
            // emitter.
            if (isBad || !aBlock.Fits()) break;
          }
        }
        if (isBad || aBlock.mBad) break;

        const int aFreeCount = aBlock.ReadCount(kMinListedFreeEmitter);
        for (int m = 0; m < aFreeCount && !isBad && !aBlock.mBad; ++m) {
          const int aTypeIndex = aBlock.ReadIndex(aDef.mFreeEmitterIndices.size());
          if (aBlock.mBad) break;
          // The stored index leads to an index in the definition, which needs a check of its own.
          // A negative one becomes a huge size_t and fails the same comparison.
          const size_t anEmitterIdx = size_t(aDef.mFreeEmitterIndices[size_t(aTypeIndex)]);
          if (anEmitterIdx >= anEmitters.size()) {
            aBlock.mBad = true;
            break;
          }
          PIEmitter* aType = anEmitters[anEmitterIdx];
          PIFreeEmitterInstance* aFree = mFreeEmitterPool.Alloc();
          aFree->mEmitter = aType;
          // Numbers are not stored: loaded records are counted from 0 in the order of the list.
          aFree->mNum = m;
          // Linked before its fields are read, so a record that turns out damaged already belongs
          // to a group when Refuse resets the effect.
          LinkRecord(anInstance.mSuperEmitterGroup, aFree, false);
          isBad |= !LoadParticle(aData, &aLayer, aFree);
          if (isBad || !aBlock.Fits()) break;
          aFree->mEmitterPart.mParticleDefInstanceVector.resize(aType->mParticleDefVector.size());
          for (PIParticleDefInstance& aState : aFree->mEmitterPart.mParticleDefInstanceVector) {
            isBad |= !LoadParticleDefInstance(aData, aState);
            if (isBad || !aBlock.Fits()) break;
          }
          if (isBad || aBlock.mBad) break;
          // Its particles are placed from where it stands.
          CalcParticleTransform(&aLayer, &anInstance, aType, nullptr, &anInstance.mSuperEmitterGroup, aFree);

          PIParticleGroup& aChildren = aFree->mEmitterPart.mParticleGroup;
          const int aChildCount = aBlock.ReadCount(kMinListedParticle);
          for (int j = 0; j < aChildCount && !isBad && !aBlock.mBad; ++j) {
            const int aDefIndex = aBlock.ReadIndex(aType->mParticleDefVector.size());
            if (aBlock.mBad) break;
            PIParticleInstance* aChild = mParticlePool.Alloc();
            aChild->mEmitter = aType;
            aChild->mParentFreeEmitter = aFree;
            // Must be set before LoadParticle, which reads the optional fields according to it.
            aChild->mParticleDef = &aType->mParticleDefVector[size_t(aDefIndex)];
            aChild->mNum = j;
            LinkRecord(aChildren, aChild, false);
            isBad |= !LoadParticle(aData, &aLayer, aChild);
            if (isBad || !aBlock.Fits()) break;
            CalcParticleTransform(&aLayer, &anInstance, aType, aChild->mParticleDef, &aChildren, aChild);
          }
        }
        if (isBad || aBlock.mBad) break;

        const int aCount = aBlock.ReadCount(kMinListedParticle);
        for (int n = 0; n < aCount && !isBad && !aBlock.mBad; ++n) {
          const int aDefIndex = aBlock.ReadIndex(aNumTypes);
          if (aBlock.mBad) break;
          PIParticleInstance* aRecord = mParticlePool.Alloc();
          aRecord->mEmitter = anEmitter;
          // anEmitter cannot be null here: without an emitter aNumTypes is 0, and ReadIndex has
          // then refused the index.
          aRecord->mParticleDef = &anEmitter->mParticleDefVector[size_t(aDefIndex)];
          aRecord->mNum = n;
          LinkRecord(anInstance.mParticleGroup, aRecord, false);
          isBad |= !LoadParticle(aData, &aLayer, aRecord);
          if (isBad || !aBlock.Fits()) break;
          // Follows the loading of the record because the transform is worked out for the values
          // just read.
          CalcParticleTransform(&aLayer, &anInstance, anEmitter, aRecord->mParticleDef,
                                &anInstance.mParticleGroup, aRecord);
        }
        if (isBad || aBlock.mBad) break;
      }
    }
  }
  // Catches failures that ended the loops early as well as a last field that ran past the end.
  if (isBad || !aBlock.Fits()) return Refuse(true);
  // Goes by the stored length and not by the bytes used, so whatever follows the block in the
  // buffer is found even if some of the block was left unread.
  theBuffer.mReadBitPos = int32_t(aBlockEndBit);
  return true;
}

}  // namespace Fayn
