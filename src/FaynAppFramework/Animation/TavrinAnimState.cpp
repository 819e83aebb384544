// The playing state of a player as one self-delimiting block: which file, a check value of its structure,
// where every sprite instance stands, the attached effects with their own saved states, and the random
// generator. The developer reload saves every player, unloads it and restores it; positions go back only
// into the structure they were saved from. A block is read as hostile data: every read stays inside it,
// and one that does not add up is refused like a changed structure, leaving the read position after it.
#include "FaynAppFramework/Animation/TavrinAnim.h"

#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

namespace Fayn {

namespace {

constexpr int16_t kStateVersion = 1;

// A value already scaled to 16.16 fixed point, truncated toward zero and held to the int32 range (NaN
// gives 0): offsets come from frame commands and may be of any size.
int32_t Fixed(double theScaled) {
  if (!(theScaled == theScaled)) return 0;
  return static_cast<int32_t>(std::trunc(std::clamp(theScaled, double(INT32_MIN), double(INT32_MAX))));
}

// Reads one block's fields; a field that would run past the block's end gives zero (or nothing) and marks
// the block bad, so no count or length from the block is trusted beyond what it holds.
class BlockReader {
 public:
  explicit BlockReader(const Buffer& theBuffer) : mBuffer(theBuffer) {}
  bool mBad = false;

  bool Has(int theBytes) {
    if (theBytes < 0 || mBuffer.BytesLeftToRead() < theBytes) mBad = true;
    return !mBad;
  }
  int32_t Long() { return Has(4) ? mBuffer.ReadLong() : 0; }
  int16_t Short() { return Has(2) ? mBuffer.ReadShort() : 0; }
  bool Boolean() { return Has(1) ? mBuffer.ReadBoolean() : false; }
  std::string String() {
    const int16_t aLength = Short();
    if (!Has(aLength)) return std::string();
    std::string aText(size_t(aLength), '\0');
    if (aLength > 0) mBuffer.ReadBytes(reinterpret_cast<uint8_t*>(aText.data()), aLength);
    return aText;
  }

 private:
  const Buffer& mBuffer;
};

void AlignWrite(Buffer& theBuffer) {
  if (theBuffer.mWriteBitPos % 8 == 0) return;
  theBuffer.mWriteBitPos = (theBuffer.mWriteBitPos + 7) / 8 * 8;
  if (theBuffer.mWriteBitPos > theBuffer.mDataBitSize) theBuffer.mDataBitSize = theBuffer.mWriteBitPos;
}

// The smallest an effect record can be: the effect block's length and version, the name, the three flags
// and the two offsets.
constexpr int kMinEffectRecordBytes = 4 + 2 + 2 + 3 + 8;

}  // namespace

bool TavrinAnim::SaveState(Buffer& theBuffer) {
  AlignWrite(theBuffer);
  const int32_t aStart = theBuffer.mWriteBitPos / 8;
  theBuffer.WriteLong(0);
  theBuffer.WriteShort(kStateVersion);
  theBuffer.WriteBoolean(mLoaded);
  if (mLoaded) {
    theBuffer.WriteString(mLoadedQamFile);
    theBuffer.WriteLong(mCRCBuffer.GetDataLen() > 0 ? static_cast<int32_t>(mCRCBuffer.GetCRC32(0)) : 0);
    theBuffer.WriteBoolean(mMirror);
    theBuffer.WriteBoolean(mAnimRunning);
    theBuffer.WriteBoolean(mPaused);
    const bool isBound = SetupSpriteInst();
    const char* aName =
        isBound && mMainSpriteInst->mDef->mName != nullptr ? mMainSpriteInst->mDef->mName : "";
    theBuffer.WriteString(aName);
    if (isBound) {
      SaveStateSpriteInst(theBuffer, mMainSpriteInst);
    } else {
      // An unbound player stands nowhere: an empty record.
      TASpriteInst anEmpty;
      SaveStateSpriteInst(theBuffer, &anEmpty);
    }
    theBuffer.WriteBoolean(mRandUsed);
    if (mRandUsed) theBuffer.WriteString(mRand.Serialize());
  }
  const uint32_t aLength = static_cast<uint32_t>(theBuffer.mWriteBitPos / 8 - aStart - 4);
  for (int i = 0; i < 4; ++i) theBuffer.mData[size_t(aStart + i)] = static_cast<uint8_t>(aLength >> (8 * i));
  return true;
}

void TavrinAnim::SaveStateSpriteInst(Buffer& theBuffer, TASpriteInst* theSpriteInst) {
  theBuffer.WriteLong(Fixed(theSpriteInst->mFrameNum * 65536.0f));
  theBuffer.WriteLong(theSpriteInst->mDelayFrames);
  theBuffer.WriteLong(theSpriteInst->mLastUpdated);
  // Only effects that can save themselves are ever attached (an effect with an error is not), so every
  // record below carries its effect's block.
  std::vector<const TAParticleEffect*> aRecords;
  for (const TAParticleEffect& aRecord : theSpriteInst->mParticleEffectVector)
    if (aRecord.mEffect != nullptr && aRecord.mEffect->mError.empty()) aRecords.push_back(&aRecord);
  const size_t aCount = std::min<size_t>(aRecords.size(), INT16_MAX);
  theBuffer.WriteShort(static_cast<int16_t>(aCount));
  for (size_t i = 0; i < aCount; ++i) {
    const TAParticleEffect& aRecord = *aRecords[i];
    aRecord.mEffect->SaveState(theBuffer, false);
    theBuffer.WriteString(aRecord.mName);
    theBuffer.WriteBoolean(aRecord.mBehind);
    theBuffer.WriteBoolean(aRecord.mAttachEmitter);
    theBuffer.WriteBoolean(aRecord.mApplyTransform);
    theBuffer.WriteLong(Fixed(aRecord.mXOfs * 65536.0));
    theBuffer.WriteLong(Fixed(aRecord.mYOfs * 65536.0));
  }
  for (const TAObjectInst& aChild : theSpriteInst->mChildren)
    if (aChild.mSpriteInst != nullptr) SaveStateSpriteInst(theBuffer, aChild.mSpriteInst);
}

bool TavrinAnim::LoadState(const Buffer& theBuffer) {
  if (theBuffer.mReadBitPos % 8 != 0) theBuffer.mReadBitPos = (theBuffer.mReadBitPos + 7) / 8 * 8;
  const int32_t aDataEnd = theBuffer.GetDataLen();
  const bool hasLength = theBuffer.mReadBitPos >= 0 && theBuffer.BytesLeftToRead() >= 4;
  const int32_t aLength = hasLength ? theBuffer.ReadLong() : -1;
  if (aLength < 0 || aLength > theBuffer.BytesLeftToRead()) {
    // A block whose end lies outside the buffer: nothing after it can be read either.
    theBuffer.mReadBitPos = aDataEnd * 8;
    return false;
  }
  // Read from a copy of its own bytes, the block cannot lead a read into what follows it.
  const int32_t aStart = theBuffer.mReadBitPos / 8;
  Buffer aData;
  aData.SetData(theBuffer.GetDataPtr() + aStart, aLength);
  theBuffer.mReadBitPos = (aStart + aLength) * 8;
  BlockReader aBlock(aData);

  const int16_t aVersion = aBlock.Short();
  const bool isLoaded = aBlock.Boolean();
  if (aBlock.mBad || aVersion < 0 || aVersion > kStateVersion) return false;
  if (!isLoaded) return true;

  const std::string aFileName = aBlock.String();
  const int32_t aCheck = aBlock.Long();
  const bool isMirrored = aBlock.Boolean();
  if (aBlock.mBad) return false;
  mMirror = isMirrored;
  if (!mLoaded) {
    Load_Init();
    mMirror = isMirrored;
    Load_LoadQam(aFileName);
  } else if (mMainSpriteInst != nullptr) {
    ResetAnimHelper(mMainSpriteInst);
    CleanParticles(mMainSpriteInst, true);
    mAnimRunning = false;
  }
  const bool isRunning = aBlock.Boolean();
  const bool isPaused = aBlock.Boolean();
  if (aBlock.mBad) return false;
  mAnimRunning = isRunning;
  mPaused = isPaused;
  const int32_t aCRC = mCRCBuffer.GetDataLen() > 0 ? static_cast<int32_t>(mCRCBuffer.GetCRC32(0)) : 0;
  if (!mLoaded || aCRC != aCheck) return false;

  const std::string aSpriteName = aBlock.String();
  if (aBlock.mBad || !SetupSpriteInst(aSpriteName)) return false;
  bool isBad = !LoadStateSpriteInst(aData, mMainSpriteInst);
  bool isRandUsed = mRandUsed;
  std::string aRandState;
  if (!isBad && aVersion > 0) {
    isRandUsed = aBlock.Boolean();
    if (isRandUsed) {
      aRandState = aBlock.String();
      isBad = aRandState.size() != MTRand::kSerializedSize;
    }
  }
  // Every byte accounted for and none missing: anything else is a block this structure did not write.
  if (isBad || aBlock.mBad || !aData.AtEnd()) {
    ResetAnimHelper(mMainSpriteInst);
    CleanParticles(mMainSpriteInst, true);
    return false;
  }
  mRandUsed = isRandUsed;
  if (isRandUsed && aVersion > 0) mRand.SRand(aRandState);
  mTransDirty = true;
  return true;
}

bool TavrinAnim::LoadStateSpriteInst(const Buffer& theBuffer, TASpriteInst* theSpriteInst) {
  BlockReader aBlock(theBuffer);
  theSpriteInst->mFrameNum = static_cast<float>(aBlock.Long() / 65536.0);
  theSpriteInst->mFrameRepeats = 0;
  theSpriteInst->mDelayFrames = aBlock.Long();
  theSpriteInst->mLastUpdated = aBlock.Long();
  theSpriteInst->mOnNewFrame = false;
  const int16_t aCount = aBlock.Short();
  if (aBlock.mBad || aCount < 0 || aCount > theBuffer.BytesLeftToRead() / kMinEffectRecordBytes) return false;
  for (int16_t i = 0; i < aCount; ++i) {
    auto* anEffect = new PIEffect();
    bool isDamaged = false;
    anEffect->LoadState(theBuffer, false, &isDamaged);
    TAParticleEffect aRecord;
    aRecord.mEffect = anEffect;
    aRecord.mName = aBlock.String();
    aRecord.mBehind = aBlock.Boolean();
    aRecord.mAttachEmitter = aBlock.Boolean();
    aRecord.mApplyTransform = aBlock.Boolean();
    aRecord.mXOfs = aBlock.Long() / 65536.0;
    aRecord.mYOfs = aBlock.Long() / 65536.0;
    // Until the next update places it, a restored record counts as updated at its restore: one of a
    // sprite not shown then goes at that update.
    aRecord.mLastUpdated = mUpdateCount;
    if (isDamaged || aBlock.mBad) {
      delete anEffect;
      return false;
    }
    // An effect whose file is gone could not save its state again, which would break the next save.
    if (!anEffect->mError.empty()) {
      delete anEffect;
      continue;
    }
    theSpriteInst->mParticleEffectVector.push_back(std::move(aRecord));
  }
  // The tree was rebuilt from the checked structure, so this recursion is as deep as the tree.
  for (const TAObjectInst& aChild : theSpriteInst->mChildren)
    if (aChild.mSpriteInst != nullptr && !LoadStateSpriteInst(theBuffer, aChild.mSpriteInst)) return false;
  return true;
}

}  // namespace Fayn
