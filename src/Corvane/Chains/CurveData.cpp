/*
 * Reads and writes curve files. Load clears the object, then walks the stream strictly in file
 * order, with optional fields chosen by the version; a DataReaderException thrown by its helpers
 * becomes a false return with mErrorString set. Save writes the single layout that belongs to
 * gVersion. Its order of writes has to match ReadTuning, ReadFlags and ReadPoints, because nothing
 * in the file marks where a field begins. Both directions keep a running position for points
 * stored as byte deltas.
 */
#include "Corvane/Chains/CurveData.h"

#include "Corvane/LevelRuntime/GameHelpers.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "OmbLib/DataReader.h"
#include "OmbLib/DataWriter.h"

#include <cmath>
#include <cstring>

namespace Fayn {

// ReadPoints compares with the literal 15 to decide whether a priority byte follows, so raising
// this number means changing that test too; otherwise the priority would be read only when
// hasDetails is set.
int gVersion = 15;
const float SUBPIXEL_MULT = 100.0f;
const float INV_SUBPIXEL_MULT = 1.0f / SUBPIXEL_MULT;

std::atomic<bool> CurveData::sOutdatedNoticeShown{false};

namespace {

const char* const kOutdatedText =
    "One or more of your levels is outdated. The latest version of Pellacord\n"
    "has a new option to control overall powerup frequency,\n"
    "and uses a weighted system to pick the one that appears.\n"
    "Powerups have been disabled. Please edit your curve to fix this.\n"
    "This message will only be displayed once per session.\n"
    "The first level found with this error is: ";

int32_t ReadInt(DataReader& theReader) { return static_cast<int32_t>(theReader.ReadLong()); }

// A float the game computes with: a non-finite value marks the file as corrupt.
float ReadNumber(DataReader& theReader) {
  const float aValue = theReader.ReadFloat();
  if (!std::isfinite(aValue)) throw DataReaderException("non-finite number");
  return aValue;
}

// A point's coordinates end up truncated and used as indices, so they must stay on a sane plane.
void CheckPosition(float theX, float theY) {
  // Written as a negated <=, so that a NaN, which fails the comparison, is rejected too.
  if (!(std::fabs(theX) <= CurveData::kMaxCoordinate && std::fabs(theY) <= CurveData::kMaxCoordinate))
    throw DataReaderException("point out of range");
}

void ReadTuning(DataReader& theReader, int theVersion, CurveTuning& theTuning) {
  theTuning.mStartDistance = ReadInt(theReader);
  theTuning.mNumBalls = ReadInt(theReader);
  theTuning.mBallRepeat = ReadInt(theReader);
  theTuning.mMaxSingles = ReadInt(theReader);
  theTuning.mNumColors = ReadInt(theReader);
  if (theVersion <= 10) {  // an obsolete pair, dropped
    (void)theReader.ReadLong();
    (void)theReader.ReadFloat();
  }
  theTuning.mSpeed = ReadNumber(theReader);
  theTuning.mSlowDistance = ReadInt(theReader);
  theTuning.mAcceleration = ReadNumber(theReader);
  // The file holds one acceleration only; the base value is derived from it here and is not
  // written by Save.
  theTuning.mBaseAcceleration = theTuning.mAcceleration;
  theTuning.mMaxSpeed = ReadNumber(theReader);
  theTuning.mVimuScore = ReadInt(theReader);
  theTuning.mHoleAngle = ReadInt(theReader);
  theTuning.mVimuBack = ReadInt(theReader);
  theTuning.mVimuSlow = ReadInt(theReader);
  // Files too old to hold this field or the next keep the defaults that Clear put into mTuning.
  if (theVersion >= 13) theTuning.mSlowFactor = ReadNumber(theReader);
  if (theVersion >= 14) theTuning.mMaxClumps = ReadInt(theReader);

  const CurveTuning aDefaults;
  // Types that the file's table does not reach, and deprecated ones, stay at these defaults.
  std::memcpy(theTuning.mPowerFreq, aDefaults.mPowerFreq, sizeof theTuning.mPowerFreq);
  std::memcpy(theTuning.mPowerMax, aDefaults.mPowerMax, sizeof theTuning.mPowerMax);
  const int32_t aCount = ReadInt(theReader);
  // Entries past the table's end are read and dropped, so the rest of the file stays in step. A count
  // larger than the file runs into its end and fails there.
  for (int32_t i = 0; i < aCount; ++i) {
    // An entry is one number before version 12 and a pair from then on. Both reads come before the
    // skip test, since a skipped entry still takes up its bytes.
    const int32_t aWeight = ReadInt(theReader);
    const int32_t aCap = theVersion >= 12 ? ReadInt(theReader) : aDefaults.mPowerMax[0];
    if (i >= kNumPowerTypes || IsDeprecatedPowerUp(i)) continue;
    theTuning.mPowerFreq[i] = aWeight;
    if (theVersion >= 12) theTuning.mPowerMax[i] = aCap;
  }
  // Before version 12 there is no such field, and 0 gives the state the outdated notice describes:
  // powerups disabled.
  theTuning.mOverallPowerupChance = theVersion >= 12 ? ReadInt(theReader) : 0;
}

void ReadFlags(DataReader& theReader, int theVersion, CurveData& theData) {
  theData.mEditorFlag1 = theReader.ReadBool();
  theData.mTuning.mReserved = theReader.ReadBool();
  theData.mTuning.mDestroyAll = theReader.ReadBool();
  // Versions 7 and 8 store three flags here, version 9 four, and later ones five.
  if (theVersion >= 9) theData.mTuning.mShowHole = theReader.ReadBool();
  if (theVersion >= 10) theData.mTuning.mDieAtEnd = theReader.ReadBool();
}

void ShowOutdatedNotice(const std::string& theFileName) {
  // exchange sets the flag and returns its old value in one step, so of two threads loading
  // outdated files only one goes on. The flag is used up even when there is no app to show the
  // popup.
  if (CurveData::sOutdatedNoticeShown.exchange(true)) return;
  if (gFaynAppBase != nullptr) gFaynAppBase->Popup(kOutdatedText + theFileName);
}

// The points after the count. The list grows as points arrive: the count itself proves nothing.
void ReadPoints(DataReader& theReader, int theVersion, bool hasDetails, int32_t theCount,
                std::vector<PathPoint>& thePoints) {
  float aX = 0;
  float anY = 0;
  for (int32_t i = 0; i < theCount; ++i) {
    PathPoint aPoint;
    bool isAbsolute;
    bool readDetails = hasDetails;
    // Version 1 stores each point as two floats, then tunnel and priority. Versions 2 and 3 store
    // the first point as floats and the others as byte deltas, with the details behind them if
    // hasDetails is set. From version 4 a flags byte leads: bit 0 is the tunnel, bit 1 an absolute
    // position.
    if (theVersion == 1) {
      isAbsolute = true;
      readDetails = true;
    } else if (theVersion <= 3) {
      isAbsolute = i == 0;
    } else {
      const uint8_t aFlags = theReader.ReadByte();
      aPoint.mInTunnel = (aFlags & 1) != 0;
      isAbsolute = (aFlags & 2) != 0;
      if (hasDetails || theVersion == 15) aPoint.mPriority = theReader.ReadByte();
      // The tunnel bit came with the flags byte, so no trailing pair follows the position.
      readDetails = false;
    }
    if (isAbsolute) {
      aX = ReadNumber(theReader);
      anY = ReadNumber(theReader);
    } else {
      // The signed cast gives -128 to 127, a step of -1.28 to 1.27 units: a byte of 206 becomes
      // -50 and moves the point by -0.5.
      const int8_t aDx = static_cast<int8_t>(theReader.ReadByte());
      const int8_t aDy = static_cast<int8_t>(theReader.ReadByte());
      aX += aDx * INV_SUBPIXEL_MULT;
      anY += aDy * INV_SUBPIXEL_MULT;
    }
    if (readDetails) {
      aPoint.mInTunnel = theReader.ReadBool();
      aPoint.mPriority = theReader.ReadByte();
    }
    // Tests the running sum, since a long row of small deltas can walk past the limit although
    // each is tiny.
    CheckPosition(aX, anY);
    aPoint.mX = aX;
    aPoint.mY = anY;
    thePoints.push_back(aPoint);
  }
}

}  // namespace

CurveData::CurveData() { Clear(); }

// mErrorString is left alone, so an old error text can outlive a later successful Load; the return
// value tells whether a call worked.
void CurveData::Clear() {
  mPointList.clear();
  mEditorBuffer.Clear();
  mEditorValue = 0;
  mVersion = 0;
  mEditorFlag2 = false;
  mEditorFlag1 = true;
  mTuning = CurveTuning();
}

// Copies from this object into theOther, and only the tuning and one flag; the target keeps its
// own points, editor data and version.
void CurveData::Copy(CurveData* theOther) const {
  theOther->mTuning = mTuning;
  theOther->mEditorFlag1 = mEditorFlag1;
}

bool CurveData::Fail(const std::string& theError) {
  mErrorString = theError;
  return false;
}

// On failure the fields read so far stay in place, so after a false return the object may be
// partly filled.
bool CurveData::Load(const std::string& theFileName) {
  Clear();
  DataReader aReader;
  if (!aReader.OpenFile(theFileName)) return Fail("Failed to open file");
  try {
    char aMagic[4];
    aReader.ReadBytes(aMagic, 4);
    if (std::memcmp(aMagic, "CURV", 4) != 0) return Fail("Invalid file header");
    mVersion = ReadInt(aReader);
    if (mVersion <= 0 || mVersion > gVersion) return Fail("Invalid file version");

    if (mVersion >= 8) mEditorFlag2 = aReader.ReadBool();
    if (mVersion >= 7) {
      ReadTuning(aReader, mVersion, mTuning);
      // Only versions 7 to 11 get the notice; older files have no tuning block at all and keep the
      // defaults.
      if (mVersion <= 11) ShowOutdatedNotice(theFileName);
      ReadFlags(aReader, mVersion, *this);
    }

    // Versions 1 and 2 do not store these two flags; their files have the editor section, and
    // these values make the code below read it.
    bool hasNoEditorData = false;
    bool hasDetails = true;
    if (mVersion >= 3) {
      hasNoEditorData = aReader.ReadBool();
      hasDetails = aReader.ReadBool();
    }
    if (!hasNoEditorData) {
      mEditorValue = ReadInt(aReader);
      const uint32_t aLength = aReader.ReadLong();
      // The length is checked before the vector is allocated, so a corrupt file cannot ask for up
      // to 4 GB.
      if (aLength > kMaxEditorBytes) return Fail("File is corrupt");
      std::vector<uint8_t> aBytes(aLength);
      aReader.ReadBytes(aBytes.data(), aLength);
      mEditorBuffer.SetData(aBytes.data(), static_cast<int>(aLength));
    }

    // A count of 0 or less gives an empty point list, and Load still returns true.
    const int32_t aCount = ReadInt(aReader);
    ReadPoints(aReader, mVersion, hasDetails, aCount, mPointList);
  } catch (const DataReaderException&) {
    return Fail("File corrupt");
  }
  return true;
}

bool CurveData::Save(const std::string& theFileName) {
  DataWriter aWriter;
  if (!aWriter.OpenFile(theFileName)) return Fail("Failed to open file");
  aWriter.WriteBytes("CURV", 4);
  aWriter.WriteLong(static_cast<uint32_t>(gVersion));
  aWriter.WriteBool(mEditorFlag2);

  const CurveTuning& t = mTuning;
  for (int32_t aValue : {t.mStartDistance, t.mNumBalls, t.mBallRepeat, t.mMaxSingles, t.mNumColors})
    aWriter.WriteLong(static_cast<uint32_t>(aValue));
  aWriter.WriteFloat(t.mSpeed);
  aWriter.WriteLong(static_cast<uint32_t>(t.mSlowDistance));
  aWriter.WriteFloat(t.mAcceleration);
  aWriter.WriteFloat(t.mMaxSpeed);
  for (int32_t aValue : {t.mVimuScore, t.mHoleAngle, t.mVimuBack, t.mVimuSlow})
    aWriter.WriteLong(static_cast<uint32_t>(aValue));
  aWriter.WriteFloat(t.mSlowFactor);
  aWriter.WriteLong(static_cast<uint32_t>(t.mMaxClumps));
  aWriter.WriteLong(kNumPowerTypes);
  for (int i = 0; i < kNumPowerTypes; ++i) {
    // Deprecated types keep their place with weight 0, because the reader takes an entry's
    // position in the table as its power type.
    aWriter.WriteLong(static_cast<uint32_t>(IsDeprecatedPowerUp(i) ? 0 : t.mPowerFreq[i]));
    aWriter.WriteLong(static_cast<uint32_t>(t.mPowerMax[i]));
  }
  aWriter.WriteLong(static_cast<uint32_t>(t.mOverallPowerupChance));
  for (bool aFlag : {mEditorFlag1, t.mReserved, t.mDestroyAll, t.mShowHole, t.mDieAtEnd})
    aWriter.WriteBool(aFlag);

  bool anyInTunnel = false;
  for (const PathPoint& aPoint : mPointList) anyInTunnel |= aPoint.mInTunnel;
  // False here means that the editor section follows, even when it is empty. The next flag is what
  // the reader calls hasDetails; at version 15 the priority byte is present whatever its value.
  aWriter.WriteBool(false);
  aWriter.WriteBool(anyInTunnel);
  aWriter.WriteLong(static_cast<uint32_t>(mEditorValue));
  aWriter.WriteLong(static_cast<uint32_t>(mEditorBuffer.GetDataLen()));
  aWriter.WriteBytes(mEditorBuffer.GetDataPtr(), static_cast<uint32_t>(mEditorBuffer.GetDataLen()));

  aWriter.WriteLong(static_cast<uint32_t>(mPointList.size()));
  float aX = 0;
  float anY = 0;
  for (size_t i = 0; i < mPointList.size(); ++i) {
    const PathPoint& aPoint = mPointList[i];
    // Measured from the position a reader will have reached, not from the previous point.
    const float aDx = SUBPIXEL_MULT * (aPoint.mX - aX);
    const float aDy = SUBPIXEL_MULT * (aPoint.mY - anY);
    // A step a delta byte cannot hold is written as an absolute point instead of wrapping around, and so
    // is one whose decoded position would round past the range a reader accepts.
    const auto fitsByte = [](float d) { return d > -129.0f && d < 128.0f; };
    // The open limits in fitsByte match the truncation towards zero below: 127.9 becomes 127 and
    // -128.9 becomes -128, both of which an int8_t holds.
    bool isAbsolute = aPoint.mAbsolute || i == 0 || !fitsByte(aDx) || !fitsByte(aDy);
    const int8_t aByteX = isAbsolute ? 0 : static_cast<int8_t>(static_cast<int>(aDx));
    const int8_t aByteY = isAbsolute ? 0 : static_cast<int8_t>(static_cast<int>(aDy));
    // The running position follows what a reader decodes, so rounding errors do not add up.
    const float aNextX = aX + aByteX * INV_SUBPIXEL_MULT;
    const float aNextY = anY + aByteY * INV_SUBPIXEL_MULT;
    if (!(std::fabs(aNextX) <= kMaxCoordinate && std::fabs(aNextY) <= kMaxCoordinate)) isAbsolute = true;
    aWriter.WriteByte(static_cast<uint8_t>((aPoint.mInTunnel ? 1 : 0) | (isAbsolute ? 2 : 0)));
    aWriter.WriteByte(aPoint.mPriority);
    if (isAbsolute) {
      aWriter.WriteFloat(aPoint.mX);
      aWriter.WriteFloat(aPoint.mY);
      aX = aPoint.mX;
      anY = aPoint.mY;
    } else {
      aWriter.WriteByte(static_cast<uint8_t>(aByteX));
      aWriter.WriteByte(static_cast<uint8_t>(aByteY));
      aX = aNextX;
      anY = aNextY;
    }
  }
  // After the file is opened, the result of Close is the one place where a failed write is
  // reported.
  if (!aWriter.Close()) return Fail("Failed to write file");
  return true;
}

}  // namespace Fayn
