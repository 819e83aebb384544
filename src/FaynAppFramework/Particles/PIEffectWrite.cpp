// Writing an effect as a compact file (.ppf), the layout the reader takes. The file is assembled in memory
// and replaces the target only when it and every texture image were written.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Files/AtomicWrite.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Fayn {

namespace {

// Strings hold at most 255 bytes in this format.
constexpr size_t kMaxString = 255;
constexpr int64_t kMaxStripSide = 16384;
constexpr int64_t kMaxStripPixels = 16777216;

// True when a cel has a pixel that is not fully transparent on its border.
bool HasOpaqueBorder(MemoryImage* theCel) {
  const int w = theCel->mWidth;
  const int h = theCel->mHeight;
  const uint32_t* aBits = theCel->GetBits();
  if (aBits == nullptr || w < 1 || h < 1) return false;
  for (int x = 0; x < w; ++x)
    if ((aBits[x] >> 24) != 0 || (aBits[size_t(h - 1) * size_t(w) + size_t(x)] >> 24) != 0) return true;
  for (int y = 1; y < h - 1; ++y)
    if ((aBits[size_t(y) * size_t(w)] >> 24) != 0 ||
        (aBits[size_t(y) * size_t(w) + size_t(w - 1)] >> 24) != 0)
      return true;
  return false;
}

// The display image of a handle, shared or held outside the registry.
DDImage* DDImageOf(const SharedImageRef& theRef) {
  DDImage* anImage = theRef.GetDDImage();
  return anImage != nullptr ? anImage : dynamic_cast<DDImage*>(theRef.GetMemoryImage());
}

// Keys are written with tangents when the curve has a point for each key.
bool HasTangents(const Bezier& theCurve, int theCount) {
  return theCount > 1 && theCurve.IsInitialized() && theCurve.GetNumPoints() == theCount;
}

// A key's two tangents out of the curve's control points, two a segment: into the key (none at the first)
// and out of it (none at the last).
std::array<TPoint<double>, 2> KeyTangents(const Bezier& theCurve, const TPoint<double>& theKey, int theIndex,
                                          int theCount) {
  std::array<TPoint<double>, 2> aTangents;
  if (theIndex > 0) aTangents[0] = theCurve.GetControl(2 * theIndex - 1) - theKey;
  if (theIndex < theCount - 1) aTangents[1] = theCurve.GetControl(2 * theIndex) - theKey;
  return aTangents;
}

}  // namespace

void PIEffect::WriteByte(uint8_t theByte) { mWriteData.push_back(theByte); }

void PIEffect::WriteShort(int16_t theShort) {
  const uint16_t v = uint16_t(theShort);
  mWriteData.push_back(uint8_t(v));
  mWriteData.push_back(uint8_t(v >> 8));
}

void PIEffect::WriteInt(int32_t theInt) {
  const uint32_t v = uint32_t(theInt);
  for (int i = 0; i < 4; ++i) mWriteData.push_back(uint8_t(v >> (8 * i)));
}

void PIEffect::WriteFloat(float theFloat) {
  int32_t aBits;
  std::memcpy(&aBits, &theFloat, sizeof aBits);
  WriteInt(aBits);
}

void PIEffect::WriteBool(bool theBool) { WriteByte(theBool ? 1 : 0); }

void PIEffect::WriteString(const std::string& theString) {
  const size_t aLength = std::min(theString.size(), kMaxString);
  WriteByte(uint8_t(aLength));
  mWriteData.insert(mWriteData.end(), theString.begin(), theString.begin() + std::ptrdiff_t(aLength));
}

void PIEffect::WriteValue(const PIValue& theValue) {
  const std::vector<PIValuePoint>& aKeys = theValue.mValuePointVector;
  const int aCount = int(std::min<size_t>(aKeys.size(), 32767));
  const bool hasTangents = HasTangents(theValue.mBezier, aCount);
  uint8_t aFlags = uint8_t(std::min(aCount, 7));
  if (hasTangents) aFlags |= 8;
  if (aCount > 0) {
    if (aKeys[0].mTime == 0) aFlags |= 0x10;
    if (aKeys[0].mValue == 0)
      aFlags |= 0x20;
    else if (aKeys[0].mValue == 1)
      aFlags |= 0x40;
    else if (aKeys[0].mValue == 2)
      aFlags |= 0x60;
  }
  WriteByte(aFlags);
  if (aCount >= 7) WriteShort(int16_t(aCount));
  for (int j = 0; j < aCount; ++j) {
    const PIValuePoint& aKey = aKeys[size_t(j)];
    if (j != 0 || (aFlags & 0x10) == 0) WriteFloat(aKey.mTime);
    if (j != 0 || (aFlags & 0x60) == 0) WriteFloat(aKey.mValue);
    if (hasTangents) WriteTangents(KeyTangents(theValue.mBezier, {aKey.mTime, aKey.mValue}, j, aCount));
  }
}

void PIEffect::WriteValue2D(const PIValue2D& theValue) {
  const std::vector<PIValuePoint2D>& aKeys = theValue.mValuePoint2DVector;
  const int aCount = int(std::min<size_t>(aKeys.size(), 32767));
  const bool hasTangents = HasTangents(theValue.mBezier, aCount);
  WriteShort(int16_t(aCount));
  if (aCount > 1) WriteBool(hasTangents);
  for (int j = 0; j < aCount; ++j) {
    const PIValuePoint2D& aKey = aKeys[size_t(j)];
    WriteInt(int32_t(aKey.mTime));
    WriteFloat(float(aKey.mValue.mX));
    WriteFloat(float(aKey.mValue.mY));
    if (hasTangents) WriteTangents(KeyTangents(theValue.mBezier, aKey.mValue, j, aCount));
  }
}

void PIEffect::WriteTangents(const std::array<TPoint<double>, 2>& theTangents) {
  for (const TPoint<double>& aTangent : theTangents) {
    WriteFloat(float(aTangent.mX));
    WriteFloat(float(aTangent.mY));
  }
}

void PIEffect::WritePath(const std::vector<PIValue2D>& thePoints) {
  WriteShort(int16_t(thePoints.size()));
  for (const PIValue2D& aPoint : thePoints) {
    WriteFloat(0);
    WriteFloat(0);
    WriteEPoint(aPoint);
  }
}

void PIEffect::WriteEPoint(const PIValue2D& theValue) {
  const int aCount = int(std::min<size_t>(theValue.mValuePoint2DVector.size(), 32767));
  WriteShort(int16_t(aCount));
  for (int j = 0; j < aCount; ++j) {
    const PIValuePoint2D& aKey = theValue.mValuePoint2DVector[size_t(j)];
    WriteInt(int32_t(aKey.mTime));
    WriteFloat(float(aKey.mValue.mX));
    WriteFloat(float(aKey.mValue.mY));
  }
}

void PIEffect::WriteEmitterType(const PIEmitter* theEmitter) {
  WriteInt(0);
  WriteString(theEmitter->mName);
  WriteBool(theEmitter->mStoredFlag);
  WriteInt(0);
  WriteBool(theEmitter->mOldestInFront);
  const std::vector<PIParticleDef>& aDefs = theEmitter->mParticleDefVector;
  WriteShort(int16_t(aDefs.size()));
  for (size_t n = 0; n < aDefs.size(); ++n) {
    // The reader puts each type at the front when the oldest are in front: written backwards, the order
    // survives.
    const PIParticleDef& aDef = aDefs[theEmitter->mOldestInFront ? aDefs.size() - 1 - n : n];
    static const int32_t kHeader[16] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3};
    for (int32_t aWord : kHeader) WriteInt(aWord);
    WriteBool(aDef.mIntense);
    WriteBool(aDef.mSingleParticle);
    WriteBool(aDef.mPreserveColor);
    WriteBool(aDef.mAttachToEmitter);
    WriteFloat(aDef.mAttachVal);
    WriteBool(aDef.mFlipX);
    WriteBool(aDef.mFlipY);
    WriteBool(aDef.mRandomStartFrame);
    WriteInt(aDef.mColorRepeat);
    WriteInt(aDef.mAlphaRepeat);
    WriteBool(aDef.mStoredFlag);
    WriteString(aDef.mName);
    WriteBool(aDef.mAlignToMotion);
    WriteBool(aDef.mRandomAngle);
    WriteBool(aDef.mAngleKeepAligned);
    WriteInt(aDef.mAngleValue);
    WriteInt(aDef.mAlignAngleOffset);
    WriteInt(aDef.mAnimSpeed);
    WriteBool(aDef.mRandomStartColor);
    WriteInt(0);
    WriteInt(aDef.mTextureIdx);
    WriteShort(int16_t(aDef.mColor.mInterpolatorPointVector.size()));
    for (const PIInterpolatorPoint& aKey : aDef.mColor.mInterpolatorPointVector) {
      WriteByte(uint8_t(aKey.mValue >> 16));
      WriteByte(uint8_t(aKey.mValue >> 8));
      WriteByte(uint8_t(aKey.mValue));
      WriteFloat(aKey.mTime);
    }
    WriteShort(int16_t(aDef.mAlpha.mInterpolatorPointVector.size()));
    for (const PIInterpolatorPoint& aKey : aDef.mAlpha.mInterpolatorPointVector) {
      WriteByte(uint8_t(aKey.mValue));
      WriteFloat(aKey.mTime);
    }
    for (int i = 0; i <= PARTICLE_VISIBILITY; ++i) WriteValue(aDef.mValues[i]);
    WriteFloat(float(aDef.mRefPoint.mX));
    WriteFloat(float(aDef.mRefPoint.mY));
    WriteInt(0);
    WriteInt(0);
    WriteBool(aDef.mLockAspect);
    WriteValue(aDef.mValues[PARTICLE_SIZE_Y]);
    WriteValue(aDef.mValues[PARTICLE_SIZE_Y_VARIATION]);
    WriteValue(aDef.mValues[PARTICLE_SIZE_Y_OVER_LIFE]);
    WriteInt(aDef.mAngleRange);
    WriteInt(aDef.mAngleOffset);
    WriteBool(aDef.mGetColorFromLayer);
    WriteBool(aDef.mUpdateColorFromLayer);
    WriteBool(aDef.mUseEmitterAngle);
    WriteValue(aDef.mValues[PARTICLE_EMISSION_ANGLE]);
    WriteValue(aDef.mValues[PARTICLE_EMISSION_RANGE]);
    WriteInt(0);
    WriteValue(aDef.mValues[PARTICLE_EMISSION_RANGE]);
    WriteBool(aDef.mPickColorKey);
    WriteBool(aDef.mUpdateAlphaFromLayer);
    WriteBool(aDef.mColorByNumber);
    WriteInt(aDef.mParticlesPerColor);
    WriteBool(aDef.mGetAlphaFromLayer);
  }
  WriteInt(999);
  for (const PIValue& aValue : theEmitter->mValues) WriteValue(aValue);
  WriteInt(0);
  WriteInt(0);
}

bool PIEffect::WriteTextureImages(PITexture& theTexture, int& theImageCounter, int& theRows, bool& isPadded,
                                  std::string& theFileName) {
  theRows = 1;
  isPadded = false;
  std::vector<SharedImageRef>& aCels = theTexture.mImageVector;
  if (aCels.size() == 1) {
    DDImage* anImage = DDImageOf(aCels[0]);
    if (anImage == nullptr) return Fail("No image for texture: " + theTexture.mName);
    theFileName = WriteImage(theTexture.mName, theImageCounter++, anImage, &isPadded);
  } else if (aCels.size() > 1) {
    MemoryImage* aFirst = aCels[0].GetMemoryImage();
    if (aFirst == nullptr) return Fail("No image for texture: " + theTexture.mName);
    if (mAutoPadImages) {
      for (SharedImageRef& aCel : aCels) {
        MemoryImage* anImage = aCel.GetMemoryImage();
        if (anImage != nullptr && HasOpaqueBorder(anImage)) isPadded = true;
      }
    }
    const int aPad = isPadded ? 1 : 0;
    const int aCellWidth = aFirst->mWidth + 2 * aPad;
    const int aCellHeight = aFirst->mHeight + 2 * aPad;
    const int aCount = int(aCels.size());
    const int aColumns = aCount;
    theRows = 1;
    // The picture budget of every image: cels of a read file can add up to more than one picture holds.
    if (int64_t(aColumns) * aCellWidth > kMaxStripSide || int64_t(aCellHeight) > kMaxStripSide ||
        int64_t(aColumns) * aCellWidth * aCellHeight > kMaxStripPixels)
      return Fail("Texture too large: " + theTexture.mName);
    DDImage aStrip(nullptr);
    aStrip.Create(aColumns * aCellWidth, theRows * aCellHeight);
    aStrip.SetImageMode(true, true);
    uint32_t* aBits = aStrip.GetBits();
    std::fill(aBits, aBits + size_t(aStrip.mWidth) * size_t(aStrip.mHeight), 0u);
    for (int k = 0; k < aCount; ++k) {
      MemoryImage* aCel = aCels[size_t(k)].GetMemoryImage();
      const uint32_t* aCelBits = aCel != nullptr ? aCel->GetBits() : nullptr;
      if (aCelBits == nullptr) continue;
      const int x0 = (k % aColumns) * aCellWidth + aPad;
      const int y0 = (k / aColumns) * aCellHeight + aPad;
      const int w = std::min(aCel->mWidth, aFirst->mWidth);
      const int h = std::min(aCel->mHeight, aFirst->mHeight);
      for (int y = 0; y < h; ++y)
        std::copy(aCelBits + size_t(y) * size_t(aCel->mWidth),
                  aCelBits + size_t(y) * size_t(aCel->mWidth) + w,
                  aBits + size_t(y0 + y) * size_t(aStrip.mWidth) + size_t(x0));
    }
    aStrip.mColumns = aColumns;
    aStrip.mRows = theRows;
    theFileName = WriteImage(theTexture.mName, theImageCounter++, &aStrip, &isPadded);
  } else {
    DDImage* anImage = DDImageOf(theTexture.mImageStrip);
    if (anImage == nullptr) return Fail("No image for texture: " + theTexture.mName);
    theRows = std::max(1, anImage->mRows);
    isPadded = theTexture.mPadded;
    theFileName = WriteImage(theTexture.mName, theImageCounter++, anImage, &isPadded);
  }
  return mError.empty();
}

void PIEffect::WriteLayer(const PILayerDef& theLayerDef, const PILayer& theLayer, int& theImageCounter) {
  WriteString(theLayerDef.mName);
  WriteShort(int16_t(theLayerDef.mEmitterInstanceDefVector.size()));
  for (size_t e = 0; e < theLayerDef.mEmitterInstanceDefVector.size(); ++e) {
    const PIEmitterInstanceDef& aDef = theLayerDef.mEmitterInstanceDefVector[e];
    const PIEmitterInstance* anInstance =
        e < theLayer.mEmitterInstanceVector.size() ? &theLayer.mEmitterInstanceVector[e] : nullptr;
    for (int i = 0; i < 12 + 2; ++i) WriteInt(0);
    WriteInt(aDef.mPreFrames);
    WriteInt(0);
    WriteString(aDef.mName);
    WriteInt(aDef.mEmitterGeom);
    WriteFloat(0);
    WriteFloat(0);
    WriteBool(aDef.mEmitterGeom == 4);
    WriteBool(aDef.mEmitIn);
    WriteBool(aDef.mEmitOut);
    const Color aTint = anInstance != nullptr ? anInstance->mTintColor : Color();
    WriteInt(aTint.mRed);
    WriteInt(aTint.mGreen);
    WriteInt(aTint.mBlue);
    WriteInt(0);
    WriteInt(aDef.mNumPoints);
    WriteInt(aDef.mEmitterIdx);
    WriteValue2D(aDef.mPosition);
    WritePath(aDef.mPoints);
    for (int i = 0; i <= EMITTER_YRADIUS; ++i) WriteValue(aDef.mValues[i]);
    WriteInt(aDef.mNumRows);
    WriteInt(0);
    WriteValue(aDef.mValues[EMITTER_SIZE_Y]);
    WriteInt(0);
    WriteValue(aDef.mValues[EMITTER_CARRIED_18]);
    DDImage* aMask = anInstance != nullptr ? DDImageOf(anInstance->mMaskImage) : nullptr;
    if (aMask != nullptr) {
      WriteShort(1);
      WriteString(WriteImage(aDef.mName, theImageCounter++, aMask, nullptr));
      WriteBool(true);
      WriteString("");
    } else {
      WriteShort(0);
      WriteBool(false);
      WriteString("empty");
    }
    WriteInt(0);
    WriteInt(0);
    WriteBool(aDef.mInvertMask);
    WriteInt(0);
    WriteInt(0);
    WriteBool(aDef.mIsSuperEmitter);
    WriteShort(int16_t(aDef.mFreeEmitterIndices.size()));
    for (int anIndex : aDef.mFreeEmitterIndices) WriteShort(int16_t(anIndex));
    WriteInt(0);
    WriteFloat(0);
    WriteFloat(0);
  }
  WriteShort(int16_t(theLayerDef.mDeflectorVector.size()));
  for (const PIDeflector& aDeflector : theLayerDef.mDeflectorVector) {
    WriteString(aDeflector.mName);
    WriteFloat(aDeflector.mBounce);
    WriteFloat(aDeflector.mHits);
    WriteFloat(aDeflector.mThickness);
    WriteBool(aDeflector.mVisible);
    WriteValue2D(aDeflector.mPos);
    WritePath(aDeflector.mPoints);
    WriteValue(aDeflector.mActive);
    WriteValue(aDeflector.mAngle);
  }
  WriteShort(int16_t(theLayerDef.mBlockerVector.size()));
  for (const PIBlocker& aBlocker : theLayerDef.mBlockerVector) {
    WriteString(aBlocker.mName);
    for (int i = 0; i < 5; ++i) WriteInt(0);
    WriteValue2D(aBlocker.mPos);
    WritePath(aBlocker.mPoints);
    WriteValue(aBlocker.mActive);
    WriteValue(aBlocker.mAngle);
  }
  WriteValue2D(theLayerDef.mOffset);
  WriteValue(theLayerDef.mAngle);
  WriteString("");
  for (int i = 0; i < 8; ++i) WriteInt(0);
  WriteShort(0);
  for (int i = 0; i < 9; ++i) WriteInt(0);
  WriteShort(int16_t(theLayerDef.mForceVector.size()));
  for (const PIForce& aForce : theLayerDef.mForceVector) {
    WriteString(aForce.mName);
    WriteBool(aForce.mVisible);
    WriteValue2D(aForce.mPos);
    WriteValue(aForce.mActive);
    WriteValue(aForce.mWidth);
    WriteValue(aForce.mStrength);
    WriteValue(aForce.mWidth);
    WriteValue(aForce.mHeight);
    WriteValue(aForce.mAngle);
    WriteValue(aForce.mDirection);
  }
  for (int i = 0; i < 7; ++i) WriteInt(0);
}

bool PIEffect::SaveAsPPF(const std::string& theFileName, bool saveState) {
  mError.clear();
  mDestFileName = theFileName;
  mWriteData.clear();
  WriteString("PPF1");
  WriteInt(1);
  WriteString(mNotes);

  int anImageCounter = 0;
  WriteShort(int16_t(mDef->mTextureVector.size()));
  for (PITexture& aTexture : mDef->mTextureVector) {
    int aRows = 1;
    bool isPadded = false;
    std::string aFileName;
    WriteTextureImages(aTexture, anImageCounter, aRows, isPadded, aFileName);
    WriteString(aTexture.mName);
    WriteShort(int16_t(aTexture.mNumCels));
    WriteShort(int16_t(aRows));
    WriteBool(isPadded);
    WriteString(aFileName);
  }

  WriteShort(int16_t(mDef->mEmitterVector.size()));
  for (const PIEmitter* anEmitter : mDef->mEmitterVector) WriteEmitterType(anEmitter);

  WriteShort(int16_t(mDef->mLayerDefVector.size()));
  for (size_t i = 0; i < mDef->mLayerDefVector.size(); ++i) {
    static const PILayer kNoLayer;
    WriteLayer(mDef->mLayerDefVector[i], i < mLayerVector.size() ? mLayerVector[i] : kNoLayer,
               anImageCounter);
  }

  WriteInt(mBkgColor.mRed);
  WriteInt(mBkgColor.mGreen);
  WriteInt(mBkgColor.mBlue);
  WriteInt(0);
  WriteInt(0);
  WriteShort(int16_t(mFrameRate));
  for (int i = 0; i < 3; ++i) WriteShort(0);
  WriteInt(mWidth);
  WriteInt(mHeight);
  for (int i = 0; i < 5; ++i) WriteInt(0);
  WriteInt(mFirstFrameNum);
  WriteInt(mLastFrameNum);
  WriteString("");
  WriteByte(0);
  WriteShort(0);
  WriteShort(0);

  ResetAnim();
  mRand.SRand(mRandSeeds.empty() ? 0u : uint32_t(mRandSeeds[0]));
  mWantsSRand = false;
  if (saveState) {
    Update();
    Buffer aState;
    SaveState(aState, true);
    WriteInt(aState.GetDataLen());
    const uint8_t* aBytes = aState.GetDataPtr();
    if (aBytes != nullptr) mWriteData.insert(mWriteData.end(), aBytes, aBytes + aState.GetDataLen());
  } else {
    WriteInt(0);
  }

  if (!mError.empty()) {
    mWriteData.clear();
    return false;
  }
  const bool isWritten = Halvorn::WriteFileAtomically(theFileName, mWriteData.data(), mWriteData.size());
  mWriteData.clear();
  mWriteData.shrink_to_fit();
  if (!isWritten) return Fail("Unable to write file: " + theFileName);
  return true;
}

}  // namespace Fayn
