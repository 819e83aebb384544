// The curve file: every version's layout through one old-version writer, the defaults a file leaves,
// every error, and the newest version written and read back.
#include "Corvane/Chains/CurveData.h"
#include "Support/CurveFileWriter.h"
#include "Support/PlayfieldFixture.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Fayn::CurveData;
using Fayn::CurveTuning;
using Fayn::PathPoint;
using TestSupport::CurveFile;

// isAbsolute asks the writer for full coordinates instead of a step from the point before. The
// version test expects the flag to be false after a load, so it describes how the bytes are laid
// out and is not something a reader gets back.
PathPoint Point(float x, float y, bool inTunnel = false, uint8_t thePriority = 0, bool isAbsolute = false) {
  PathPoint p;
  p.mX = x;
  p.mY = y;
  p.mInTunnel = inTunnel;
  p.mPriority = thePriority;
  p.mAbsolute = isAbsolute;
  return p;
}

// A tuning block unlike the defaults in every field.
CurveTuning OddTuning() {
  CurveTuning t;
  t.mStartDistance = 33;
  t.mNumBalls = 77;
  t.mBallRepeat = 61;
  t.mMaxSingles = 3;
  t.mNumColors = 5;
  t.mSpeed = 0.75f;
  t.mSlowDistance = 321;
  // Both are set because a load fills the base from the one stored acceleration, and the version
  // test compares both with mAcceleration.
  t.mAcceleration = t.mBaseAcceleration = 0.002f;
  t.mMaxSpeed = 7.5f;
  t.mVimuScore = 4321;
  t.mHoleAngle = 90;
  t.mVimuBack = 111;
  t.mVimuSlow = 222;
  t.mSlowFactor = 2.5f;
  t.mMaxClumps = 6;
  for (int i = 0; i < Fayn::kNumPowerTypes; ++i) {
    // The index is part of the value: type 2 gets frequency 102 and maximum 12. An entry read into
    // the wrong slot, or a frequency taken for a maximum, then fails a comparison.
    t.mPowerFreq[i] = 100 + i;
    t.mPowerMax[i] = 10 + i;
  }
  t.mOverallPowerupChance = 999;
  // These four flags default to true, so only false can prove that a value came from the file.
  t.mReserved = false;
  t.mDestroyAll = false;
  t.mShowHole = false;
  t.mDieAtEnd = false;
  return t;
}

// The file's defaults, spelled out: what a file that cannot be read leaves.
void ExpectDefaults(const CurveData& d) {
  const CurveTuning& t = d.mTuning;
  EXPECT_EQ(t.mStartDistance, 50);
  EXPECT_EQ(t.mNumBalls, 0);
  EXPECT_EQ(t.mBallRepeat, 50);
  EXPECT_EQ(t.mMaxSingles, 10);
  EXPECT_EQ(t.mNumColors, 4);
  EXPECT_EQ(t.mSpeed, 0.5f);
  EXPECT_EQ(t.mSlowDistance, 200);
  EXPECT_EQ(t.mAcceleration, 0.0f);
  EXPECT_EQ(t.mBaseAcceleration, 0.0f);
  EXPECT_EQ(t.mMaxSpeed, 100.0f);
  EXPECT_EQ(t.mVimuScore, 1000);
  EXPECT_EQ(t.mHoleAngle, -1);
  EXPECT_EQ(t.mVimuBack, 300);
  EXPECT_EQ(t.mVimuSlow, 1100);
  EXPECT_EQ(t.mSlowFactor, 4.0f);
  EXPECT_EQ(t.mMaxClumps, 10);
  for (int i = 0; i < Fayn::kNumPowerTypes; ++i) {
    EXPECT_EQ(t.mPowerFreq[i], 0) << i;
    EXPECT_EQ(t.mPowerMax[i], 100000000) << i;
  }
  EXPECT_EQ(t.mOverallPowerupChance, 1200);
  // The four flags share one check, so a failure here does not say which of them is off.
  EXPECT_TRUE(t.mReserved && t.mDestroyAll && t.mShowHole && t.mDieAtEnd);
  EXPECT_TRUE(d.mEditorFlag1);
  EXPECT_FALSE(d.mEditorFlag2);
  EXPECT_EQ(d.mEditorValue, 0);
  EXPECT_EQ(d.mEditorBuffer.GetDataLen(), 0);
  EXPECT_TRUE(d.mPointList.empty());
}

// One mData serves all loads of a test, so a value left over from the previous file would reach
// the next check. Googletest builds a new fixture for each test, so nothing carries over between
// tests.
class CurveDataTest : public TempFolderTest {
 protected:
  // Writes the file and loads it into mData.
  bool Load(const CurveFile& theFile) { return LoadBytes(theFile.Bytes()); }
  // Takes raw bytes so that a test can damage a file after the writer has built it. Each call
  // reuses the same file name, so only the latest bytes are on disk.
  bool LoadBytes(const std::string& theBytes) {
    Write("curve.dat", theBytes);
    return mData.Load(Path("curve.dat"));
  }

  CurveData mData;
};

TEST_F(CurveDataTest, ClearGivesTheFileDefaults) {
  // Nothing has been loaded or cleared yet, so this checks that a newly constructed object already
  // holds the defaults that Clear restores.
  ExpectDefaults(mData);
  CurveFile aFile;
  aFile.mTuning = OddTuning();
  aFile.mEditorBytes = "abc";
  aFile.mPoints = {Point(1, 2), Point(3, 4, false, 0, true)};
  ASSERT_TRUE(Load(aFile));
  mData.Clear();
  ExpectDefaults(mData);

  // Copy hands over the tuning block and the first editor flag only.
  ASSERT_TRUE(Load(aFile));
  // Changed in memory after the load because the default is true: only false shows that Copy
  // carried the flag over.
  mData.mEditorFlag1 = false;
  CurveData anOther;
  mData.Copy(&anOther);
  EXPECT_EQ(anOther.mTuning.mVimuScore, 4321);
  EXPECT_FALSE(anOther.mEditorFlag1);
  // The source holds two points and three editor bytes here, so the empty list and buffer show
  // that Copy leaves both out.
  EXPECT_TRUE(anOther.mPointList.empty());
  EXPECT_EQ(anOther.mEditorBuffer.GetDataLen(), 0);
}

// One file per version, each field checked against what that version stores.
TEST_F(CurveDataTest, EveryVersionReadsItsOwnLayout) {
  const CurveTuning anOdd = OddTuning();
  const CurveTuning aDefault;
  for (int v = 1; v <= 15; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    CurveFile aFile;
    aFile.mVersion = v;
    aFile.mTuning = anOdd;
    aFile.mEditorFlag1 = false;
    aFile.mEditorFlag2 = true;
    aFile.mEditorValue = 42;
    // The length is passed because the text contains a zero byte; built from the bare literal, the
    // string would end after "ed".
    aFile.mEditorBytes = std::string("ed\0it", 5);
    // The second and third points lie less than one unit from their predecessor on each axis and
    // are written as steps. The fourth is almost 200 units away, so it is written as an absolute
    // point.
    aFile.mPoints = {Point(100.5f, 200.25f, true, 3), Point(101.0f, 199.5f, true, 2),
                     Point(101.75f, 199.0f, false, 7), Point(300.0f, 50.0f, false, 1, true)};
    ASSERT_TRUE(Load(aFile)) << mData.mErrorString;
    const CurveTuning& t = mData.mTuning;
    const bool hasTuning = v >= 7;
    // The tuning block exists from version 7. For older files the expected values are the
    // defaults, although the writer was given the odd tuning each time.
    const CurveTuning& anExpected = hasTuning ? anOdd : aDefault;
    EXPECT_EQ(mData.mVersion, v);
    EXPECT_EQ(mData.mEditorFlag2, v >= 8);
    // The file is given false, so true before version 7 means the flag was not read and kept its
    // default.
    EXPECT_EQ(mData.mEditorFlag1, !hasTuning);
    EXPECT_EQ(t.mStartDistance, anExpected.mStartDistance);
    EXPECT_EQ(t.mNumColors, anExpected.mNumColors);
    EXPECT_EQ(t.mSpeed, anExpected.mSpeed);
    EXPECT_EQ(t.mAcceleration, anExpected.mAcceleration);
    EXPECT_EQ(t.mBaseAcceleration, anExpected.mAcceleration);
    EXPECT_EQ(t.mVimuSlow, anExpected.mVimuSlow);
    EXPECT_EQ(t.mDestroyAll, anExpected.mDestroyAll);
    // Show-hole arrived in version 9, die-at-end in 10, the slow factor in 13 and the clump limit
    // in 14. Version 9, for example, reads show-hole as false but leaves die-at-end true, the
    // factor 4 and the limit 10.
    EXPECT_EQ(t.mShowHole, v >= 9 ? anOdd.mShowHole : true);
    EXPECT_EQ(t.mDieAtEnd, v >= 10 ? anOdd.mDieAtEnd : true);
    EXPECT_EQ(t.mSlowFactor, v >= 13 ? anOdd.mSlowFactor : 4.0f);
    EXPECT_EQ(t.mMaxClumps, v >= 14 ? anOdd.mMaxClumps : 10);
    // Without a chance (versions 7 to 11) power-ups are off; with no tuning block at all the default holds.
    EXPECT_EQ(t.mOverallPowerupChance, v >= 12 ? 999 : hasTuning ? 0 : 1200);
    EXPECT_EQ(t.mPowerFreq[2], hasTuning ? 102 : 0);
    // The maximum per power type is taken from the file from version 12 on, where type 2 has 10 +
    // 2 = 12. Versions 7 to 11 supply a frequency only.
    EXPECT_EQ(t.mPowerMax[2], v >= 12 ? 12 : 100000000);
    // Deprecated types keep their defaults whatever the file says.
    EXPECT_EQ(t.mPowerFreq[5], 0);
    EXPECT_EQ(t.mPowerMax[11], 100000000);
    EXPECT_EQ(mData.mEditorValue, 42);
    // Pointer and length are used together so that the zero byte inside the block and the two
    // bytes after it are compared as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mData.mEditorBuffer.GetDataPtr()),
                          size_t(mData.mEditorBuffer.GetDataLen())),
              aFile.mEditorBytes);

    ASSERT_EQ(mData.mPointList.size(), 4u);
    const std::vector<PathPoint>& p = mData.mPointList;
    EXPECT_EQ(p[0].mX, 100.5f);
    EXPECT_EQ(p[0].mY, 200.25f);
    EXPECT_TRUE(p[0].mInTunnel);
    EXPECT_EQ(p[0].mPriority, 3);
    // This point went through a rounded step, so it is compared with a tolerance, while the first
    // point is expected to be exact.
    EXPECT_NEAR(p[1].mX, 101.0f, 0.001f);
    EXPECT_NEAR(p[2].mY, 199.0f, 0.001f);
    EXPECT_EQ(p[2].mPriority, 7);  // stored as read; the way points clamp it
    EXPECT_FALSE(p[2].mInTunnel);
    // Absolute points exist from version 4; before, the point is a (wrapped) delta.
    if (v >= 4) {
      EXPECT_EQ(p[3].mX, 300.0f);
    }
    // The point was marked absolute for the writer, but a load gives plain coordinates and leaves
    // the flag unset.
    EXPECT_FALSE(p[3].mAbsolute);
  }
}

TEST_F(CurveDataTest, PointDetailsAreOptional) {
  // Version 3 lies before the flags byte of version 4, version 5 has that byte but stores the
  // priority only with the details, and 15 stores the priority in either case.
  for (int v : {3, 5, 15}) {
    SCOPED_TRACE("version " + std::to_string(v));
    CurveFile aFile;
    aFile.mVersion = v;
    aFile.mPointDetails = false;
    aFile.mNoEditorData = true;
    aFile.mEditorValue = 9;
    aFile.mPoints = {Point(10, 10, true, 2), Point(10.5f, 10, true, 2)};
    ASSERT_TRUE(Load(aFile)) << mData.mErrorString;
    ASSERT_EQ(mData.mPointList.size(), 2u);
    // The writer was given 9 but told to leave the editor data out, so the value must stay at its
    // default of 0.
    EXPECT_EQ(mData.mEditorValue, 0);
    // Only the newest version always stores the priority; the flags byte always holds the tunnel bit.
    EXPECT_EQ(mData.mPointList[1].mPriority, v == 15 ? 2 : 0);
    EXPECT_EQ(mData.mPointList[1].mInTunnel, v >= 4);
    EXPECT_NEAR(mData.mPointList[1].mX, 10.5f, 0.001f);
  }
}

TEST_F(CurveDataTest, PowerTableOfAnyLength) {
  CurveFile aFile;
  aFile.mTuning = OddTuning();
  aFile.mPoints = {Point(1, 1), Point(2, 1)};

  // Entries 0 to 2 are in the file. Entry 3 is the first one missing and must keep its default
  // frequency and maximum.
  aFile.mPowerCount = 3;
  ASSERT_TRUE(Load(aFile));
  EXPECT_EQ(mData.mTuning.mPowerFreq[2], 102);
  EXPECT_EQ(mData.mTuning.mPowerMax[2], 12);
  EXPECT_EQ(mData.mTuning.mPowerFreq[3], 0);
  EXPECT_EQ(mData.mTuning.mPowerMax[3], 100000000);

  // Entries past the table are read and dropped: what follows them still reads right.
  for (int v : {11, 15}) {
    aFile.mVersion = v;
    aFile.mPowerCount = 17;
    ASSERT_TRUE(Load(aFile)) << mData.mErrorString;
    EXPECT_EQ(mData.mTuning.mPowerFreq[13], 113);
    EXPECT_EQ(mData.mTuning.mOverallPowerupChance, v >= 12 ? 999 : 0);
    // The default is true, so false shows that reading went on at the right place after the
    // surplus entries.
    EXPECT_FALSE(mData.mTuning.mDestroyAll);
    ASSERT_EQ(mData.mPointList.size(), 2u);
    EXPECT_EQ(mData.mPointList[1].mX, 2.0f);
  }

  // A negative count reads no entry.
  aFile.mPowerCount = -5;
  ASSERT_TRUE(Load(aFile));
  // The previous load put 100 here, so 0 also shows that a load starts from the defaults and not
  // from the last file's tuning.
  EXPECT_EQ(mData.mTuning.mPowerFreq[0], 0);
  EXPECT_EQ(mData.mTuning.mOverallPowerupChance, 999);
}

TEST_F(CurveDataTest, NoPointsIsALoadedFile) {
  CurveFile aFile;
  ASSERT_TRUE(Load(aFile));
  EXPECT_TRUE(mData.mPointList.empty());
  aFile.mPoints = {Point(1, 1)};
  // The point's bytes are still in the file, but a count of -3 reads none of them, and the bytes
  // left over are no error.
  aFile.mPointCountOverride = -3;
  ASSERT_TRUE(Load(aFile));
  EXPECT_TRUE(mData.mPointList.empty());
}

TEST_F(CurveDataTest, EveryErrorHasItsText) {
  EXPECT_FALSE(mData.Load(Path("missing.dat")));
  EXPECT_EQ(mData.mErrorString, "Failed to open file");
  ExpectDefaults(mData);

  CurveFile aGood;
  // The second point is absolute so that the file ends in a full float, which a case below can
  // overwrite with NaN.
  aGood.mPoints = {Point(5, 5), Point(6, 5, false, 0, true)};
  const std::string aBytes = aGood.Bytes();
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  // Takes the bytes by value, so each case damages its own copy of the good file. The replaced
  // range is as long as the new value, so later offsets stay valid.
  auto aWith = [](std::string theBytes, size_t theAt, const std::string& theValue) {
    return theBytes.replace(theAt, theValue.size(), theValue);
  };
  auto aLong = [](int32_t v) {
    std::string b;
    CurveFile::Long(b, v);
    return b;
  };
  auto aFloat = [](float v) {
    std::string b;
    CurveFile::Float(b, v);
    return b;
  };
  // Offsets in a version-15 file: magic 0, version 4, flag 8, tuning from 9 (speed at 29), and the last
  // point's y in the final four bytes.
  const size_t aSpeedAt = 9 + 5 * 4;
  const size_t aLastY = aBytes.size() - 4;
  CurveFile aLongEditor = aGood;
  // An oversized editor block is the one case here that reports "File is corrupt" and not "File
  // corrupt".
  aLongEditor.mEditorBytes.assign(1000001, 'x');
  CurveFile aFarPoint = aGood;
  // Half a unit past the limit; a float can still hold that half at this size, so the value does
  // not round back to 100000.
  aFarPoint.mPoints[1] = Point(100000.5f, 5, false, 0, true);
  CurveFile aRunaway = aGood;
  // The count claims 2147483647 points while the file holds two, so loading has to end when the
  // bytes run out.
  aRunaway.mPointCountOverride = 0x7FFFFFFF;
  // The bytes are kept as std::string because the files contain zeros. The runaway count must stay
  // the last row, since the point check after the loop looks at what that load left behind.
  const struct {
    const char* mName;
    std::string mBytes;
    const char* mError;
  } kCases[] = {
      {"empty", "", "File corrupt"},
      {"short magic", "CUR", "File corrupt"},
      {"wrong magic", aWith(aBytes, 0, "CURX"), "Invalid file header"},
      {"version 0", aWith(aBytes, 4, aLong(0)), "Invalid file version"},
      {"version -1", aWith(aBytes, 4, aLong(-1)), "Invalid file version"},
      {"version 16", aWith(aBytes, 4, aLong(16)), "Invalid file version"},
      {"editor block too long", aLongEditor.Bytes(), "File is corrupt"},
      {"cut in the tuning", aBytes.substr(0, 40), "File corrupt"},
      {"cut in the points", aBytes.substr(0, aBytes.size() - 1), "File corrupt"},
      {"NaN speed", aWith(aBytes, aSpeedAt, aFloat(kNaN)), "File corrupt"},
      {"infinite speed", aWith(aBytes, aSpeedAt, aFloat(-kInf)), "File corrupt"},
      {"NaN coordinate", aWith(aBytes, aLastY, aFloat(kNaN)), "File corrupt"},
      {"coordinate beyond 100000", aFarPoint.Bytes(), "File corrupt"},
      {"more points than the file holds", aRunaway.Bytes(), "File corrupt"},
  };
  for (const auto& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    EXPECT_FALSE(LoadBytes(aCase.mBytes));
    EXPECT_EQ(mData.mErrorString, aCase.mError);
  }
  // What was read before the fault stays.
  EXPECT_EQ(mData.mPointList.size(), 2u);
  // Version 15 is what the file already has, so this patch changes nothing: it shows that the
  // patched bytes form a valid file and that loading works again after a failure.
  ASSERT_TRUE(LoadBytes(aWith(aBytes, 4, aLong(15))));
}

TEST_F(CurveDataTest, SaveAndLoadGiveBackTheCurve) {
  CurveData aSaved;
  aSaved.mTuning = OddTuning();
  // Deprecated types carry nothing through a file.
  for (int aType : {4, 5, 6, 10, 11, 12}) {
    aSaved.mTuning.mPowerFreq[aType] = 0;
    aSaved.mTuning.mPowerMax[aType] = 100000000;
  }
  aSaved.mEditorFlag1 = false;
  aSaved.mEditorFlag2 = true;
  aSaved.mEditorValue = -7;
  // Zero and 255 are included to show that the block is kept as binary data and not as text.
  const uint8_t anEditor[] = {0, 1, 2, 255};
  aSaved.mEditorBuffer.SetData(anEditor, 4);
  aSaved.mPointList = {Point(10.0f, 20.0f, true, 1), Point(10.5f, 19.25f, true, 1), Point(11.7f, 18.0f),
                       // Steps a delta byte cannot hold, both ways: saved as absolute points.
                       Point(14.0f, 18.0f, false, 4), Point(14.0f, 15.5f), Point(13.0f, 15.49f),
                       Point(200.0f, 300.0f, false, 2, true)};
  ASSERT_TRUE(aSaved.Save(Path("saved.dat")));
  ASSERT_TRUE(mData.Load(Path("saved.dat"))) << mData.mErrorString;

  EXPECT_EQ(mData.mVersion, 15);
  EXPECT_EQ(0, std::memcmp(&mData.mTuning.mPowerFreq, &aSaved.mTuning.mPowerFreq,
                           sizeof aSaved.mTuning.mPowerFreq));
  EXPECT_EQ(
      0, std::memcmp(&mData.mTuning.mPowerMax, &aSaved.mTuning.mPowerMax, sizeof aSaved.mTuning.mPowerMax));
  EXPECT_EQ(mData.mTuning.mSpeed, 0.75f);
  EXPECT_EQ(mData.mTuning.mMaxClumps, 6);
  EXPECT_EQ(mData.mTuning.mOverallPowerupChance, 999);
  EXPECT_FALSE(mData.mTuning.mDieAtEnd);
  EXPECT_FALSE(mData.mEditorFlag1);
  EXPECT_TRUE(mData.mEditorFlag2);
  EXPECT_EQ(mData.mEditorValue, -7);
  ASSERT_EQ(mData.mEditorBuffer.GetDataLen(), 4);
  EXPECT_EQ(0, std::memcmp(mData.mEditorBuffer.GetDataPtr(), anEditor, 4));

  ASSERT_EQ(mData.mPointList.size(), aSaved.mPointList.size());
  for (size_t i = 0; i < aSaved.mPointList.size(); ++i) {
    SCOPED_TRACE(i);
    // The tolerance is the same for every point, so rounding errors of the steps must not add up
    // along the curve.
    EXPECT_NEAR(mData.mPointList[i].mX, aSaved.mPointList[i].mX, 0.0101f);
    EXPECT_NEAR(mData.mPointList[i].mY, aSaved.mPointList[i].mY, 0.0101f);
    EXPECT_EQ(mData.mPointList[i].mInTunnel, aSaved.mPointList[i].mInTunnel);
    EXPECT_EQ(mData.mPointList[i].mPriority, aSaved.mPointList[i].mPriority);
  }
  // Far steps come back exact.
  EXPECT_EQ(mData.mPointList[3].mX, 14.0f);
  EXPECT_EQ(mData.mPointList[4].mY, 15.5f);

  // The folder does not exist, and the error text is set on the object that was saving.
  EXPECT_FALSE(aSaved.Save(Path("no-such-folder/saved.dat")));
  EXPECT_EQ(aSaved.mErrorString, "Failed to open file");
}

}  // namespace

namespace {

class CurveDataPopupTest : public PlayfieldTest {};

// Curves from before the overall power-up chance switch power-ups off and say so, once in a run however
// many there are.
TEST_F(CurveDataPopupTest, OutdatedFilesShowOnePopupPerRun) {
  // The flag is static and lasts for the whole process, and other tests here load versions 7 to 11
  // too. Without this reset the result would depend on which tests ran before.
  CurveData::sOutdatedNoticeShown = false;
  CurveFile aFile;
  aFile.mPoints = {Point(1, 1), Point(2, 1)};
  for (int v : {12, 11, 7, 11, 6}) {
    aFile.mVersion = v;
    WriteDataFile("levels/old/v" + std::to_string(v) + ".dat", aFile.Bytes());
  }
  CurveData aData;
  // Version 12 stores a chance and version 6 has no tuning block, so its default of 1200 holds.
  // Neither file has its power-ups switched off, so neither may raise the popup.
  ASSERT_TRUE(aData.Load("levels/old/v12.dat"));
  ASSERT_TRUE(aData.Load("levels/old/v6.dat"));
  EXPECT_TRUE(mGame->mPopups.empty());
  // Version 11 comes first because the popup names the first outdated file. The next two loads,
  // another file and the same one again, must add no popup.
  for (const char* aName : {"levels/old/v11.dat", "levels/old/v7.dat", "levels/old/v11.dat"}) {
    ASSERT_TRUE(aData.Load(aName));
    EXPECT_EQ(aData.mTuning.mOverallPowerupChance, 0);
  }
  ASSERT_EQ(mGame->mPopups.size(), 1u);
  EXPECT_EQ(mGame->mPopups[0],
            "One or more of your levels is outdated. The latest version of Pellacord\n"
            "has a new option to control overall powerup frequency,\n"
            "and uses a weighted system to pick the one that appears.\n"
            "Powerups have been disabled. Please edit your curve to fix this.\n"
            "This message will only be displayed once per session.\n"
            "The first level found with this error is: levels/old/v11.dat");
}

}  // namespace
