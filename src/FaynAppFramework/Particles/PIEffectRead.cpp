// Reading effect files. Both forms share one sequence of records; the compact form (.ppf) stores bools in a
// byte and curves with a flag byte, the project form (.ip3, PIEffectReadProject.cpp) adds class tags, 4-byte
// bools and embedded cel images. Files are untrusted: every count is checked against the bytes left, every
// index against what it indexes, and a short file stops the load with "Unexpected end of file".
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PakLib/PakInterface.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Fayn {

namespace {

// A multiple of 4, so that a full block splits into whole 32-bit words for the sum in GetData and
// only a shorter block can leave bytes over.
constexpr int kReadBlockSize = 1024;
// A saved start state larger than this is no state this player wrote.
constexpr int64_t kMaxStartupState = 16 * 1024 * 1024;

}  // namespace

// Fills theDest with the next theLength bytes of the file, reading it in 1024-byte blocks and adding each
// block's whole words to the running check value. Past the end the bytes are 0 and the load fails.
uint8_t* GetData(PIEffect* theEffect, uint8_t* theDest, int theLength) {
  // The block buffer is refilled only when it has been used up, so a read may span two blocks. The
  // position, the bytes left and the check value belong to the effect and carry over from one call
  // to the next.
  for (int i = 0; i < theLength; ++i) {
    if (theEffect->mReadBufferPos >= theEffect->mReadBufferLen) {
      int aRead = 0;
      // Once the end has been met the file is not read again: later calls fall straight through to
      // the zero fill.
      if (!theEffect->mReadPastEnd && theEffect->mFileHandle != nullptr)
        aRead = p_fread(theEffect->mReadBuffer, 1, kReadBlockSize, theEffect->mFileHandle);
      if (aRead <= 0) {
        // Bytes already copied stay and only the rest become 0, so callers get defined values and
        // can run on to their next test of mReadPastEnd.
        std::memset(theDest + i, 0, size_t(theLength - i));
        if (!theEffect->mReadPastEnd) theEffect->Fail("Unexpected end of file");
        theEffect->mReadPastEnd = true;
        // With nothing left, a later count or length above 0 cannot pass its limit.
        theEffect->mReadBytesLeft = 0;
        return theDest;
      }
      theEffect->mReadBufferLen = aRead;
      theEffect->mReadBufferPos = 0;
      // The sum is unsigned so that overflow wraps. The word index starts at 0 again in each block
      // and is mixed in by XOR: a word of 5 at index 1 adds 1 ^ 5 = 4. In a block of 10 bytes two
      // words count and the last two bytes do not.
      uint32_t aSum = uint32_t(theEffect->mFileChecksum);
      for (int j = 0; j < aRead / 4; ++j) {
        const uint8_t* w = theEffect->mReadBuffer + j * 4;
        const uint32_t aWord =
            uint32_t(w[0]) | uint32_t(w[1]) << 8 | uint32_t(w[2]) << 16 | uint32_t(w[3]) << 24;
        aSum += uint32_t(j) ^ aWord;
      }
      theEffect->mFileChecksum = int32_t(aSum);
    }
    theDest[i] = theEffect->mReadBuffer[theEffect->mReadBufferPos++];
    // Counts bytes handed out, not bytes read into the buffer, so ReadCount compares against what
    // really follows the current position.
    if (theEffect->mReadBytesLeft > 0) --theEffect->mReadBytesLeft;
  }
  return theDest;
}

// Keeps the first error, since later ones are often only its consequences. Reading does not stop
// here: the caller goes on unless it returns by itself. The result is false so that a caller can
// write "return Fail(...)".
bool PIEffect::Fail(const std::string& theError) {
  if (mError.empty()) mError = theError;
  return false;
}

uint8_t PIEffect::ReadByte() { return *GetData(this, mReadTemp, 1); }

// Little-endian and signed: the bytes FF FF give -1, which ReadCount then refuses as negative.
int16_t PIEffect::ReadShort() {
  GetData(this, mReadTemp, 2);
  return int16_t(uint16_t(mReadTemp[0] | mReadTemp[1] << 8));
}

int32_t PIEffect::ReadInt() {
  GetData(this, mReadTemp, 4);
  return int32_t(uint32_t(mReadTemp[0]) | uint32_t(mReadTemp[1]) << 8 | uint32_t(mReadTemp[2]) << 16 |
                 uint32_t(mReadTemp[3]) << 24);
}

float PIEffect::ReadFloat() {
  // The bits are copied with memcpy because reading an int through a float pointer is undefined in
  // C++. Infinity and NaN fail the load and come back as 0, so neither spreads into curves or
  // positions.
  const int32_t aBits = ReadInt();
  float aValue;
  std::memcpy(&aValue, &aBits, sizeof aValue);
  if (!std::isfinite(aValue)) {
    Fail("Invalid number");
    return 0;
  }
  return aValue;
}

bool PIEffect::ReadBool() { return mIsPPF ? ReadByte() != 0 : ReadInt() != 0; }

// Goes through ReadByte rather than a seek, so the skipped bytes still enter the check value and
// are taken off the bytes left.
void PIEffect::Skip(int theBytes) {
  for (int i = 0; i < theBytes; ++i) ReadByte();
}

std::string PIEffect::ReadString() {
  // The length is a single byte, so a string has at most 255 characters and needs no limit against
  // the bytes left. If the file ends inside it, the rest of the string is zero characters.
  const int aLength = ReadByte();
  std::string aText(size_t(aLength), '\0');
  if (aLength > 0) GetData(this, reinterpret_cast<uint8_t*>(aText.data()), aLength);
  return aText;
}

// Returns a count that can drive a loop directly: 0 after any failure, otherwise 0 to 32767. The
// bytes left are those after the two count bytes. Callers still test mReadPastEnd in their loops,
// because records longer than one byte can run out before the count does.
int PIEffect::ReadCount(const char* theWhat) {
  const int aCount = ReadShort();
  if (mReadPastEnd) return 0;
  // Every record takes at least one byte, so no honest count exceeds the bytes left.
  if (aCount < 0 || aCount > mReadBytesLeft) {
    Fail(std::string("Invalid ") + theWhat + " count");
    return 0;
  }
  return aCount;
}

// Reads one curve of time and value keys. In the compact form the flag byte holds the key count in
// bits 0-2 (7 means a separate count follows), tangents in bit 3, a first time of 0 in bit 4 and a
// code for the first value in bits 5-6. For example 0x3A means 2 keys with tangents, first time 0
// and, from code 1, first value 0.
void PIEffect::ReadValue(PIValue& theValue) {
  FaynAutoPerf aPerf("PIEffect::ReadValue");
  uint8_t aFlags = 0;
  int aCount;
  if (mIsPPF) {
    aFlags = ReadByte();
    aCount = aFlags & 7;
    if (aCount == 7) aCount = ReadCount("key");
  } else {
    aCount = ReadCount("key");
  }
  // A single key has no segment to bend, so the tangent bit counts only from two keys up. Project
  // files start at false here and may turn it on key by key below.
  bool hasTangents = mIsPPF && aCount > 1 && (aFlags & 8) != 0;
  theValue = PIValue();
  std::vector<TPoint<double>> aPoints;
  std::vector<TPoint<double>> aControls;
  std::vector<float> aTimes;
  bool isComplete = true;
  for (int i = 0; i < aCount && !mReadPastEnd; ++i) {
    PIValuePoint aKey;
    bool isFrameKey = mIsPPF;
    if (!mIsPPF) {
      const std::string aClass = ReadClassTagName();
      if (aClass == "CDataKey") {
        isFrameKey = true;
      } else if (aClass != "CDataOverLifeKey") {
        Fail("CDataKey or CDataOverLifeKey expected");
        // A key with an unknown tag still takes its place in the vector but adds nothing to
        // aPoints, aControls or aTimes. Clearing isComplete is what keeps Init from being given
        // aCount for arrays that are shorter.
        theValue.mValuePointVector.push_back(aKey);
        isComplete = false;
        continue;
      } else {
        isFrameKey = false;
      }
    }
    // In the compact form a first key at time 0 takes no bytes for its time. In project files the
    // tag picks the type: CDataOverLifeKey stores a float, CDataKey an integer.
    if (i == 0 && mIsPPF && (aFlags & 0x10) != 0)
      aKey.mTime = 0;
    else if (mIsPPF || !isFrameKey)
      aKey.mTime = ReadFloat();
    else
      aKey.mTime = float(ReadInt());
    const int aValueCode = (aFlags >> 5) & 3;
    // Codes 1, 2 and 3 stand for the first values 0, 1 and 2 without any bytes in the file; code 0
    // means the float follows. Project files leave aFlags at 0 and so always read the float.
    aKey.mValue = i == 0 && aValueCode != 0 ? float(aValueCode - 1) : ReadFloat();
    const TPoint<double> aPoint(aKey.mTime, aKey.mValue);
    aPoints.push_back(aPoint);
    aTimes.push_back(aKey.mTime);
    if (!mIsPPF || hasTangents) {
      const float anInX = ReadFloat();
      const float anInY = ReadFloat();
      // Tangents are stored relative to their key and turned into absolute control points. The
      // first key has no segment before it, so its incoming tangent is read but dropped. That
      // leaves 2n - 1 control points for n keys, for example 5 for 3 keys.
      if (i > 0) aControls.push_back(aPoint + TPoint<double>(anInX, anInY));
      const float anOutX = ReadFloat();
      const float anOutY = ReadFloat();
      aControls.push_back(aPoint + TPoint<double>(anOutX, anOutY));
    }
    if (!mIsPPF) {
      Skip(4);
      // Project files store tangents with every key, wanted or not. One key with bit 0 clear is
      // enough to make the whole curve use them.
      if ((ReadInt() & 1) == 0) hasTangents = true;
    }
    theValue.mValuePointVector.push_back(aKey);
  }
  // A curve cut short by the end of the file keeps what was read, without tangents.
  if (int(theValue.mValuePointVector.size()) != aCount) isComplete = false;
  // Two equal keys without tangents describe a constant, so one key is enough. With tangents the
  // curve may leave that value between its ends, so both stay.
  if (!hasTangents && theValue.mValuePointVector.size() == 2 &&
      theValue.mValuePointVector[0].mValue == theValue.mValuePointVector[1].mValue)
    theValue.mValuePointVector.pop_back();
  if (hasTangents && isComplete && aCount > 1)
    theValue.mBezier.Init(aPoints.data(), aControls.data(), aTimes.data(), aCount);
}

// Reads a position curve, with whole-number key times in both forms. Two flags are needed:
// hasTangents says whether tangent bytes are present in the file, hasCurveTangents whether the
// curve is built from them. Project files always have the bytes, but want the curve only if some
// key has bit 0 clear.
void PIEffect::ReadValue2D(PIValue2D& theValue) {
  const int aCount = ReadCount("key");
  bool hasTangents = !mIsPPF;
  if (mIsPPF && aCount > 1) hasTangents = ReadBool();
  theValue = PIValue2D();
  std::vector<TPoint<double>> aPoints;
  std::vector<TPoint<double>> aControls;
  std::vector<float> aTimes;
  bool hasCurveTangents = mIsPPF && hasTangents;
  for (int i = 0; i < aCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CKey");
    PIValuePoint2D aKey;
    aKey.mTime = float(ReadInt());
    const float x = ReadFloat();
    const float y = ReadFloat();
    aKey.mValue = TPoint<double>(x, y);
    aPoints.push_back(aKey.mValue);
    aTimes.push_back(aKey.mTime);
    if (hasTangents) {
      const float anInX = ReadFloat();
      const float anInY = ReadFloat();
      if (i > 0) aControls.push_back(aKey.mValue + TPoint<double>(anInX, anInY));
      const float anOutX = ReadFloat();
      const float anOutY = ReadFloat();
      aControls.push_back(aKey.mValue + TPoint<double>(anOutX, anOutY));
    }
    if (!mIsPPF) {
      Skip(4);
      if ((ReadInt() & 1) == 0) hasCurveTangents = true;
    }
    theValue.mValuePoint2DVector.push_back(aKey);
  }
  // Init is told aCount, so the arrays must really hold that many keys. A curve cut short keeps
  // its keys without a Bezier.
  if (hasCurveTangents && aCount > 1 && int(aPoints.size()) == aCount)
    theValue.mBezier.Init(aPoints.data(), aControls.data(), aTimes.data(), aCount);
}

// The same key layout as ReadValue2D but without tangents, used for the points of emitters,
// deflectors and blockers.
void PIEffect::ReadEPoint(PIValue2D& theValue) {
  const int aCount = ReadCount("point");
  theValue = PIValue2D();
  for (int i = 0; i < aCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CPointKey");
    PIValuePoint2D aKey;
    aKey.mTime = float(ReadInt());
    const float x = ReadFloat();
    const float y = ReadFloat();
    aKey.mValue = TPoint<double>(x, y);
    theValue.mValuePoint2DVector.push_back(aKey);
  }
}

// The fields must be read in exactly this order, as the file has no names or offsets to find them
// by. A skip or a bool of the wrong width would shift every later field.
void PIEffect::ReadParticleType(PIParticleDef& theDef) {
  Skip(64);
  theDef.mIntense = ReadBool();
  theDef.mSingleParticle = ReadBool();
  theDef.mPreserveColor = ReadBool();
  theDef.mAttachToEmitter = ReadBool();
  theDef.mAttachVal = ReadFloat();
  theDef.mFlipX = ReadBool();
  theDef.mFlipY = ReadBool();
  theDef.mRandomStartFrame = ReadBool();
  theDef.mColorRepeat = ReadInt();
  theDef.mAlphaRepeat = ReadInt();
  theDef.mStoredFlag = ReadBool();
  theDef.mName = ReadString();
  theDef.mAlignToMotion = ReadBool();
  theDef.mRandomAngle = ReadBool();
  theDef.mAngleKeepAligned = ReadBool();
  theDef.mAngleValue = ReadInt();
  theDef.mAlignAngleOffset = ReadInt();
  theDef.mAnimSpeed = ReadInt();
  theDef.mRandomStartColor = ReadBool();
  Skip(4);
  theDef.mTextureIdx = ReadInt();
  // A bad index fails the load but the reading goes on, which is why the index is tested again
  // before it is used at the end of this method. The textures must already have been read.
  if (theDef.mTextureIdx < 0 || size_t(theDef.mTextureIdx) >= mDef->mTextureVector.size())
    Fail("Invalid texture index");
  const int aColorCount = ReadCount("colour key");
  for (int i = 0; i < aColorCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CColorPoint");
    const uint32_t r = ReadByte();
    const uint32_t g = ReadByte();
    const uint32_t b = ReadByte();
    PIInterpolatorPoint aKey;
    // Colour keys have no alpha of their own, so it is set to opaque: 12, 34, 56 in hex becomes
    // 0xFF123456. Alpha has its own keys below.
    aKey.mValue = 0xFF000000u | r << 16 | g << 8 | b;
    aKey.mTime = ReadFloat();
    theDef.mColor.mInterpolatorPointVector.push_back(aKey);
  }
  const int anAlphaCount = ReadCount("alpha key");
  for (int i = 0; i < anAlphaCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CAlphaPoint");
    PIInterpolatorPoint aKey;
    aKey.mValue = ReadByte();
    aKey.mTime = ReadFloat();
    theDef.mAlpha.mInterpolatorPointVector.push_back(aKey);
  }
  // Only the values up to PARTICLE_VISIBILITY lie together in the file, in enum order. The later
  // ones are read one by one further down, between other fields, so reordering the enum changes
  // what is read where.
  for (int i = 0; i <= PARTICLE_VISIBILITY; ++i) ReadValue(theDef.mValues[i]);
  const float aRefX = ReadFloat();
  const float aRefY = ReadFloat();
  theDef.mRefPoint = TPoint<double>(aRefX, aRefY);
  Skip(8);
  theDef.mLockAspect = ReadBool();
  ReadValue(theDef.mValues[PARTICLE_SIZE_Y]);
  ReadValue(theDef.mValues[PARTICLE_SIZE_Y_VARIATION]);
  ReadValue(theDef.mValues[PARTICLE_SIZE_Y_OVER_LIFE]);
  theDef.mAngleRange = ReadInt();
  theDef.mAngleOffset = ReadInt();
  theDef.mGetColorFromLayer = ReadBool();
  theDef.mUpdateColorFromLayer = ReadBool();
  theDef.mUseEmitterAngle = ReadBool();
  ReadValue(theDef.mValues[PARTICLE_EMISSION_ANGLE]);
  ReadValue(theDef.mValues[PARTICLE_EMISSION_RANGE]);
  Skip(4);
  PIValue aDropped;
  // This curve has a variable length and cannot be skipped by a fixed byte count, so it is parsed
  // and thrown away.
  ReadValue(aDropped);
  theDef.mPickColorKey = ReadBool();
  theDef.mUpdateAlphaFromLayer = ReadBool();
  theDef.mColorByNumber = ReadBool();
  theDef.mParticlesPerColor = ReadInt();
  theDef.mGetAlphaFromLayer = ReadBool();

  // Project files give the reference point in pixels of the texture's first cel.
  if (!mIsPPF && theDef.mTextureIdx >= 0 && size_t(theDef.mTextureIdx) < mDef->mTextureVector.size()) {
    const PITexture& aTexture = mDef->mTextureVector[size_t(theDef.mTextureIdx)];
    const MemoryImage* aCel =
        aTexture.mImageVector.empty() ? nullptr : aTexture.mImageVector[0].GetMemoryImage();
    if (aCel != nullptr && aCel->mWidth > 0 && aCel->mHeight > 0)
      theDef.mRefPoint =
          TPoint<double>(theDef.mRefPoint.mX / aCel->mWidth, theDef.mRefPoint.mY / aCel->mHeight);
    else
      Fail("Invalid texture index");
  }
}

void PIEffect::ReadEmitterType(PIEmitter* theEmitter) {
  Skip(4);
  theEmitter->mName = ReadString();
  theEmitter->mStoredFlag = ReadBool();
  Skip(4);
  theEmitter->mOldestInFront = ReadBool();
  const int aCount = ReadCount("particle type");
  for (int i = 0; i < aCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CEmParticleType");
    PIParticleDef aDef;
    ReadParticleType(aDef);
    // Inserting at the front reverses the file order, so types A, B, C end up as C, B, A.
    if (theEmitter->mOldestInFront)
      theEmitter->mParticleDefVector.insert(theEmitter->mParticleDefVector.begin(), std::move(aDef));
    else
      theEmitter->mParticleDefVector.push_back(std::move(aDef));
  }
  Skip(4);
  for (PIValue& aValue : theEmitter->mValues) ReadValue(aValue);
  Skip(8);
}

void PIEffect::ReadTexture() {
  PITexture aTexture;
  if (!mIsPPF) {
    ReadProjectTexture(aTexture);
    mDef->mTextureVector.push_back(std::move(aTexture));
    return;
  }
  aTexture.mName = ReadString();
  aTexture.mNumCels = ReadShort();
  const int aRows = ReadShort();
  aTexture.mPadded = ReadBool();
  const std::string anImageFile = ReadString();
  // A texture cut off by the end of the file is not added. One that only fails the tests below
  // still is, so later textures keep their index.
  if (mReadPastEnd) return;
  if (aTexture.mNumCels < 1) {
    Fail("Invalid cel count");
  } else if (aRows < 1) {
    Fail("Invalid texture rows");
  } else {
    FaynAutoPerf aPerf("Loading textures");
    aTexture.mImageStrip = GetImage(aTexture.mName, anImageFile);
    DDImage* anImage = aTexture.mImageStrip.GetDDImage();
    if (anImage != nullptr) {
      // An image that already has a cel grid keeps it. Otherwise the grid comes from the file: 12
      // cels in 3 rows give 4 columns. At least one column is kept when there are fewer cels than
      // rows.
      if (anImage->mRows == 1 && anImage->mColumns == 1) {
        anImage->mColumns = std::max(1, aTexture.mNumCels / aRows);
        anImage->mRows = aRows;
      }
      SetImageOpts(anImage);
    } else {
      Fail("Unable to load image: " + anImageFile);
    }
  }
  mDef->mTextureVector.push_back(std::move(aTexture));
}

// Fills the definition and its runtime record side by side, and marks in theUsed each emitter type
// the instance refers to. PruneEmitterTypes deletes the types left unmarked, so a new kind of
// reference to an emitter type has to be marked here too.
void PIEffect::ReadEmitterInstance(PIEmitterInstanceDef& theDef, PIEmitterInstance& theInstance,
                                   std::vector<bool>& theUsed) {
  Skip(48 + 8);
  theDef.mPreFrames = ReadInt();
  Skip(4);
  theDef.mName = ReadString();
  theDef.mEmitterGeom = ReadInt();
  Skip(8);
  const bool isCircle = ReadBool();
  // The circle is stored as geometry 2 plus a flag and becomes a geometry value of its own, 4.
  // With any other geometry the flag has no effect.
  if (isCircle && theDef.mEmitterGeom == 2) theDef.mEmitterGeom = 4;
  theDef.mEmitIn = ReadBool();
  theDef.mEmitOut = ReadBool();
  // Colour parts are stored as 4-byte integers and only the low byte is kept, so each stays within
  // 0 to 255.
  const int r = ReadInt() & 0xFF;
  const int g = ReadInt() & 0xFF;
  const int b = ReadInt() & 0xFF;
  theInstance.mTintColor = Color(r, g, b, 255);
  Skip(4);
  theDef.mNumPoints = ReadInt();
  theDef.mEmitterIdx = ReadInt();
  if (theDef.mEmitterIdx < 0 || size_t(theDef.mEmitterIdx) >= theUsed.size())
    Fail("Invalid emitter index");
  else
    theUsed[size_t(theDef.mEmitterIdx)] = true;
  ReadValue2D(theDef.mPosition);
  const int aPointCount = ReadCount("point");
  for (int i = 0; i < aPointCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CEPoint");
    Skip(8);
    theDef.mPoints.emplace_back();
    ReadEPoint(theDef.mPoints.back());
  }
  for (int i = 0; i <= EMITTER_YRADIUS; ++i) ReadValue(theDef.mValues[i]);
  theDef.mNumRows = ReadInt();
  Skip(4);
  ReadValue(theDef.mValues[EMITTER_SIZE_Y]);
  Skip(4);
  ReadValue(theDef.mValues[EMITTER_CARRIED_18]);
  const int aMaskFileCount = ReadCount("mask file");
  std::string aMaskFile;
  // Each name replaces the one before, so the last mask file in the list is the one loaded.
  for (int i = 0; i < aMaskFileCount && !mReadPastEnd; ++i) aMaskFile = ReadString();
  const bool hasMask = ReadBool();
  const std::string aMaskName = ReadString();
  if (hasMask && !mReadPastEnd) {
    theInstance.mMaskImage = GetImage(aMaskName, aMaskFile);
    if (theInstance.mMaskImage.GetMemoryImage() == nullptr) Fail("Unable to load image: " + aMaskFile);
  }
  Skip(8);
  theDef.mInvertMask = ReadBool();
  Skip(8);
  theDef.mIsSuperEmitter = ReadBool();
  const int aFreeCount = ReadCount("free emitter");
  for (int i = 0; i < aFreeCount && !mReadPastEnd; ++i) {
    int anIndex = ReadShort();
    // Project files name the emitter type by its archive number; an unknown number names type 0.
    if (!mIsPPF) anIndex = mDef->mEmitterRefMap[anIndex];
    if (anIndex < 0 || size_t(anIndex) >= theUsed.size())
      Fail("Invalid free emitter index");
    else
      theUsed[size_t(anIndex)] = true;
    // A bad index is stored as well, which keeps this list as long as the file says.
    // PruneEmitterTypes later turns it into -1.
    theDef.mFreeEmitterIndices.push_back(anIndex);
  }
  theInstance.mSuperEmitterParticleDefInstanceVector.resize(theDef.mFreeEmitterIndices.size());
  Skip(4 + 8);
}

void PIEffect::ReadLayer(PILayerDef& theLayerDef, PILayer& theLayer, std::vector<bool>& theUsed) {
  theLayerDef.mName = ReadString();
  const int anEmitterCount = ReadCount("emitter");
  for (int i = 0; i < anEmitterCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CEmitter");
    // Both vectors grow together so that entry i of one belongs to entry i of the other. The
    // references to their last entries hold during the call because neither vector grows until the
    // next round.
    theLayerDef.mEmitterInstanceDefVector.emplace_back();
    theLayer.mEmitterInstanceVector.emplace_back();
    ReadEmitterInstance(theLayerDef.mEmitterInstanceDefVector.back(), theLayer.mEmitterInstanceVector.back(),
                        theUsed);
  }
  const int aDeflectorCount = ReadCount("deflector");
  for (int i = 0; i < aDeflectorCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CDeflector");
    theLayerDef.mDeflectorVector.emplace_back();
    PIDeflector& aDeflector = theLayerDef.mDeflectorVector.back();
    aDeflector.mName = ReadString();
    aDeflector.mBounce = ReadFloat();
    aDeflector.mHits = ReadFloat();
    aDeflector.mThickness = ReadFloat();
    aDeflector.mVisible = ReadBool();
    ReadValue2D(aDeflector.mPos);
    const int aPointCount = ReadCount("point");
    for (int j = 0; j < aPointCount && !mReadPastEnd; ++j) {
      if (!mIsPPF) ReadClassTag("CEPoint");
      Skip(8);
      aDeflector.mPoints.emplace_back();
      ReadEPoint(aDeflector.mPoints.back());
    }
    // One current point for each stored point, sized once all points are known.
    aDeflector.mCurPoints.resize(aDeflector.mPoints.size());
    ReadValue(aDeflector.mActive);
    ReadValue(aDeflector.mAngle);
  }
  const int aBlockerCount = ReadCount("blocker");
  for (int i = 0; i < aBlockerCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CBlocker");
    theLayerDef.mBlockerVector.emplace_back();
    PIBlocker& aBlocker = theLayerDef.mBlockerVector.back();
    aBlocker.mName = ReadString();
    Skip(20);
    ReadValue2D(aBlocker.mPos);
    const int aPointCount = ReadCount("point");
    for (int j = 0; j < aPointCount && !mReadPastEnd; ++j) {
      if (!mIsPPF) ReadClassTag("CEPoint");
      Skip(8);
      aBlocker.mPoints.emplace_back();
      ReadEPoint(aBlocker.mPoints.back());
    }
    ReadValue(aBlocker.mActive);
    ReadValue(aBlocker.mAngle);
  }
  ReadValue2D(theLayerDef.mOffset);
  // The offset at frame 0 is kept apart from the curve, and can be taken only after the curve has
  // been read.
  theLayerDef.mOrigOffset = theLayerDef.mOffset.GetValueAt(0);
  ReadValue(theLayerDef.mAngle);
  ReadString();
  Skip(32);
  const int aStringCount = ReadCount("string");
  for (int i = 0; i < aStringCount && !mReadPastEnd; ++i) ReadString();
  Skip(36);
  const int aForceCount = ReadCount("force");
  for (int i = 0; i < aForceCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CForce");
    theLayerDef.mForceVector.emplace_back();
    PIForce& aForce = theLayerDef.mForceVector.back();
    aForce.mName = ReadString();
    aForce.mVisible = ReadBool();
    ReadValue2D(aForce.mPos);
    ReadValue(aForce.mActive);
    PIValue aDropped;
    ReadValue(aDropped);
    ReadValue(aForce.mStrength);
    ReadValue(aForce.mWidth);
    ReadValue(aForce.mHeight);
    ReadValue(aForce.mAngle);
    ReadValue(aForce.mDirection);
  }
  Skip(28);
}

void PIEffect::ReadTrailer() {
  const int r = ReadInt() & 0xFF;
  const int g = ReadInt() & 0xFF;
  const int b = ReadInt() & 0xFF;
  mBkgColor = Color(r, g, b, 255);
  Skip(8);
  mFrameRate = ReadShort();
  if (mFrameRate <= 0 && !mReadPastEnd) Fail("Invalid frame rate");
  Skip(6);
  mWidth = ReadInt();
  mHeight = ReadInt();
  Skip(20);
  mFirstFrameNum = ReadInt();
  mLastFrameNum = ReadInt();
  ReadString();
  Skip(1 + 4);
}

// Drops emitter types that no instance refers to and closes the gaps. With types 0 and 2 used out
// of three, the new indices are 0, -1, 1, so a reference to 2 becomes 1. The definition owns the
// types through raw pointers, hence the delete.
void PIEffect::PruneEmitterTypes(const std::vector<bool>& theUsed) {
  std::vector<int> aNewIndex(theUsed.size(), -1);
  std::vector<PIEmitter*> aKept;
  for (size_t i = 0; i < theUsed.size() && i < mDef->mEmitterVector.size(); ++i) {
    if (theUsed[i]) {
      aNewIndex[i] = int(aKept.size());
      aKept.push_back(mDef->mEmitterVector[i]);
    } else {
      delete mDef->mEmitterVector[i];
    }
  }
  mDef->mEmitterVector = std::move(aKept);
  // Indices that were out of range in the file become -1, which later code must treat as no
  // emitter type.
  const auto Renumber = [&](int theIndex) {
    return theIndex >= 0 && size_t(theIndex) < aNewIndex.size() && aNewIndex[size_t(theIndex)] >= 0
               ? aNewIndex[size_t(theIndex)]
               : -1;
  };
  // Both kinds of reference have to be renumbered, or they would point at the wrong type or past
  // the end of the shortened vector.
  for (PILayerDef& aLayerDef : mDef->mLayerDefVector) {
    for (PIEmitterInstanceDef& anInstance : aLayerDef.mEmitterInstanceDefVector) {
      anInstance.mEmitterIdx = Renumber(anInstance.mEmitterIdx);
      for (int& anIndex : anInstance.mFreeEmitterIndices) anIndex = Renumber(anIndex);
    }
  }
}

void PIEffect::SizeRuntimeRecords() {
  // The runtime records point into the definition: they are linked once its vectors have stopped growing.
  mLayerVector.resize(mDef->mLayerDefVector.size());
  for (size_t i = 0; i < mLayerVector.size(); ++i) {
    PILayer& aLayer = mLayerVector[i];
    PILayerDef& aLayerDef = mDef->mLayerDefVector[i];
    aLayer.mLayerDef = &aLayerDef;
    aLayer.mEmitterInstanceVector.resize(aLayerDef.mEmitterInstanceDefVector.size());
    for (size_t j = 0; j < aLayer.mEmitterInstanceVector.size(); ++j) {
      PIEmitterInstance& anInstance = aLayer.mEmitterInstanceVector[j];
      PIEmitterInstanceDef& anInstanceDef = aLayerDef.mEmitterInstanceDefVector[j];
      anInstance.mEmitterInstanceDef = &anInstanceDef;
      const int anIndex = anInstanceDef.mEmitterIdx;
      // An instance without a valid emitter type gets no particle records. The indices used here
      // must be the renumbered ones, so this runs after PruneEmitterTypes.
      anInstance.mParticleDefInstanceVector.assign(
          anIndex >= 0 && size_t(anIndex) < mDef->mEmitterVector.size()
              ? mDef->mEmitterVector[size_t(anIndex)]->mParticleDefVector.size()
              : 0,
          PIParticleDefInstance());
      anInstance.mSuperEmitterParticleDefInstanceVector.resize(anInstanceDef.mFreeEmitterIndices.size());
    }
  }
}

// Splits the notes into lines of "key: value" at the first colon, so a value may contain more
// colons. A line without a colon is stored with an empty value, and a repeated key keeps the last
// one. Keys go through Upper here and in GetNotesParam, so the two must stay alike.
void PIEffect::ParseNotes() {
  size_t aStart = 0;
  while (aStart <= mNotes.size()) {
    size_t anEnd = mNotes.find('\n', aStart);
    if (anEnd == std::string::npos) anEnd = mNotes.size();
    const std::string aLine = Trim(mNotes.substr(aStart, anEnd - aStart));
    // At the last line anEnd is the text length, so this steps one past it and ends the loop. The
    // seed loop below ends the same way.
    aStart = anEnd + 1;
    if (aLine.empty()) continue;
    const size_t aColon = aLine.find(':');
    if (aColon == std::string::npos)
      mNotesParams[Upper(aLine)] = "";
    else
      mNotesParams[Upper(aLine.substr(0, aColon))] = Trim(aLine.substr(aColon + 1));
  }
  const std::string aSeeds = GetNotesParam("Rand");
  if (!aSeeds.empty()) {
    size_t aPos = 0;
    while (aPos <= aSeeds.size()) {
      size_t aComma = aSeeds.find(',', aPos);
      if (aComma == std::string::npos) aComma = aSeeds.size();
      const std::string aPiece = Trim(aSeeds.substr(aPos, aComma - aPos));
      // "12, 7" gives the seeds 12 and 7. A piece that is empty or no number gives 0 rather than
      // being left out, so "5,,9" gives 5, 0, 9.
      mRandSeeds.push_back(int32_t(std::strtol(aPiece.c_str(), nullptr, 10)));
      aPos = aComma + 1;
    }
  }
  // A missing key counts as "no". Any other text turns this on, including the empty value of a
  // line without a colon.
  mEmitAfterTimeline = GetNotesParam("EmitAfter", "no") != "no";
}

std::string PIEffect::GetNotesParam(const std::string& theKey, const std::string& theDefault) const {
  const auto aFound = mNotesParams.find(Upper(theKey));
  return aFound == mNotesParams.end() ? theDefault : aFound->second;
}

// Textures come before emitter types and emitter types before layers, because each stage tests its
// indices against what the earlier one has read. Pruning has to wait for the last layer, since any
// layer may use any type.
void PIEffect::ReadFile() {
  ReadString();
  if (mIsPPF) {
    mFileVersion = ReadInt();
    if (mFileVersion < 0) Fail("PPF version too old");
  }
  mNotes = ReadString();

  const int aTextureCount = ReadCount("texture");
  for (int i = 0; i < aTextureCount && !mReadPastEnd; ++i) ReadTexture();

  const int anEmitterCount = ReadCount("emitter type");
  for (int k = 0; k < anEmitterCount && !mReadPastEnd; ++k) {
    // The type is handed to the definition before it is filled, so it has an owner even if the
    // load fails halfway.
    mDef->mEmitterVector.push_back(new PIEmitter());
    if (!mIsPPF) {
      ReadClassTag("CEmitterType");
      // Notes the archive number of this type for the free emitter lists, which name types by it.
      // It is taken before ReadEmitterType reads tags of its own.
      mDef->mEmitterRefMap[int(mClassNames.size())] = k;
    }
    ReadEmitterType(mDef->mEmitterVector.back());
  }
  // Sized by the types really read, which can be fewer than the count when the file ends early.
  std::vector<bool> aUsed(mDef->mEmitterVector.size(), false);

  const int aLayerCount = ReadCount("layer");
  std::vector<PILayer> aLayers;
  for (int i = 0; i < aLayerCount && !mReadPastEnd; ++i) {
    if (!mIsPPF) ReadClassTag("CLayer");
    mDef->mLayerDefVector.emplace_back();
    aLayers.emplace_back();
    ReadLayer(mDef->mLayerDefVector.back(), aLayers.back(), aUsed);
  }
  mLayerVector = std::move(aLayers);
  PruneEmitterTypes(aUsed);

  ReadTrailer();
  mStartupState.Clear();
  if (mIsPPF && mFileVersion > 0) {
    const int32_t aLength = ReadInt();
    // The length is tested before the buffer is allocated, so a wrong one cannot ask for a huge
    // block.
    if (aLength < 0 || aLength > mReadBytesLeft || aLength > kMaxStartupState) {
      if (!mReadPastEnd) Fail("Invalid state length");
    } else if (aLength > 0) {
      std::vector<uint8_t> aState(size_t(aLength), 0);
      GetData(this, aState.data(), aLength);
      mStartupState.SetData(aState.data(), aLength);
    }
  }
}

bool PIEffect::LoadEffect(const std::string& theFileName) {
  FaynAutoPerf aPerf("PIEffect::LoadIP3");
  // The definition is shared with other effects, so this one lets go of it and starts a new one.
  // Clearing it in place would take it away from them.
  if (mDef != nullptr && mDef->mRefCount > 1) {
    Deref();
    mDef = new PIEffectDef();
  }
  Clear();
  mLayerVector.clear();
  mFileChecksum = 0;
  mFileName = theFileName;
  mNotes.clear();
  mStartupState.Clear();
  mReadPastEnd = false;
  mReadBufferPos = 0;
  mReadBufferLen = 0;
  mEmbeddedCelCount = 0;
  mFrameRate = 0;
  mFirstFrameNum = 0;
  mLastFrameNum = 0;
  std::string aLower = theFileName;
  for (char& c : aLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Any name that contains ".ppf", in upper or lower case, is read as the compact form, and
  // everything else as a project file.
  mIsPPF = aLower.find(".ppf") != std::string::npos;

  // Opened as every framework reader opens a file: a resource name, or an absolute path as given, and only
  // a regular file (a FIFO would hold the load for ever).
  FILE* aStream = p_OpenForReading(theFileName.c_str());
  if (aStream == nullptr) return Fail("Unable to open file: " + theFileName);
  mFileHandle = new PFILE{nullptr, 0, aStream};
  p_fseek(mFileHandle, 0, SEEK_END);
  // ReadCount and the state length rely on this size, so it must be set before ReadFile. If the
  // position cannot be told, the -1 becomes 0 and any count above 0 is refused.
  mReadBytesLeft = std::max<long>(0, p_ftell(mFileHandle));
  p_fseek(mFileHandle, 0, SEEK_SET);

  ReadFile();

  p_fclose(mFileHandle);
  mFileHandle = nullptr;
  // Runs after a failed load too, so the runtime records match whatever part of the definition was
  // read.
  SizeRuntimeRecords();
  ParseNotes();
  // The developer reload confirms the entry itself once every resource has been taken again.
  const bool isReloading = gFaynAppBase != nullptr && gFaynAppBase->mReloadRunning;
  if (mError.empty() && !isReloading) WriteToCache();
  mLoaded = mError.empty();
  return mLoaded;
}

}  // namespace Fayn
