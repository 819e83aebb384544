/*
 * Checks how PIL::TimeLine turns key frames into a current record for a given frame, and how
 * records are copied. Fill gives a line its current record and its key frames, Update(frame)
 * writes the interpolated values into that current record, and Current reads them back. The
 * KeyFrameData tests leave the line out and assign records directly, with tables of other lengths
 * or tables made anew by Reset.
 */
#include "PIL/TimeLine.h"

#include "PIL/DeflectorSettings.h"
#include "PIL/ParticleSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using PIL::ParticleSettings;

// A time line of particle settings whose current record starts at a value no key frame holds.
constexpr int kUntouched = -7;

struct Keyed {
  int mFrame;
  int mLife;      // an int member
  float mWeight;  // a float member
};

void Fill(PIL::TimeLine& theLine, const std::vector<Keyed>& theKeys, bool loop) {
  auto* aCurrent = new ParticleSettings();
  // A frame that writes nothing leaves -7 here, which sets it apart from a frame that wrote 0.
  aCurrent->mLife = kUntouched;
  theLine.mCurrentSettings = aCurrent;
  theLine.mLoop = loop;
  for (const Keyed& k : theKeys) {
    auto* aRecord = new ParticleSettings();
    aRecord->mLife = k.mLife;
    aRecord->mWeight = k.mWeight;
    // The records are handed over to the line, like the current one above; the tests free none of
    // them.
    theLine.AddKeyFrame(k.mFrame, aRecord);
  }
}

const ParticleSettings& Current(const PIL::TimeLine& theLine) {
  // Valid only for a line whose current record is a ParticleSettings, as Fill makes it;
  // static_cast checks nothing.
  return static_cast<const ParticleSettings&>(*theLine.mCurrentSettings);
}

TEST(TimeLine, IntMembersTruncateTowardZeroAndLoopByTheLastKeyFrame) {
  struct Case {
    const char* mName;
    std::vector<Keyed> mKeys;
    bool mLoop;
    std::vector<std::pair<int, int>> mFrameToLife;
  };
  // The step from the previous key frame is truncated, not the result: falling from 3 to 0, frame
  // 1 gives 3 + trunc(-0.75) = 3, where truncating 2.25 would give 2. Looping takes the frame
  // modulo the last key frame: 125 % 100 = 25 lies halfway from 0 to 100, hence 50. A single key
  // frame holds even when looping, although 99 % 10 = 9 would lie before it. With the last key
  // frame at 0 there is no length to divide by, and the last record's value stands.
  const Case kCases[] = {
      {"rising", {{0, 0, 0}, {4, 3, 0}}, false, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}}},
      {"falling", {{0, 3, 0}, {4, 0, 0}}, false, {{0, 3}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}},
      {"past the last key frame", {{0, 0, 0}, {10, 50, 0}}, false, {{11, 50}, {1000, 50}}},
      {"empty", {}, false, {{0, kUntouched}, {5, kUntouched}}},
      {"one key frame", {{10, 4, 0}}, false, {{10, 4}, {99, 4}}},
      {"one key frame looping", {{10, 4, 0}}, true, {{10, 4}, {99, 4}}},
      {"looping 0, 50, 100",
       {{0, 0, 0}, {50, 100, 0}, {100, 200, 0}},
       true,
       {{100, 0}, {125, 50}, {150, 100}, {250, 100}}},
      // The remainder keeps the frame's sign, so a negative frame lands before the first key frame.
      {"looping a negative frame", {{0, 0, 0}, {100, 100, 0}}, true, {{-30, kUntouched}, {130, 30}}},
      {"before the first key frame", {{10, 1, 0}, {20, 2, 0}}, false, {{5, kUntouched}, {-3, kUntouched}}},
      {"looping with every key at 0", {{0, 1, 0}, {0, 2, 0}}, true, {{0, 2}, {7, 2}}},
      {"two key frames on one frame step", {{0, 0, 0}, {10, 10, 0}, {10, 20, 0}}, false, {{5, 5}, {10, 20}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    // One line serves all frames of a case in order, so a frame that expects kUntouched has to
    // come before those that write a value.
    PIL::TimeLine aLine;
    Fill(aLine, c.mKeys, c.mLoop);
    for (const auto& [aFrame, aLife] : c.mFrameToLife) {
      SCOPED_TRACE(aFrame);
      aLine.Update(aFrame);
      EXPECT_EQ(Current(aLine).mLife, aLife);
    }
  }
}

TEST(TimeLine, FloatsInterpolateAndBoolsStepAtTheNextKeyFrame) {
  PIL::TimeLine aFloats;
  Fill(aFloats, {{0, 0, 0.0f}, {4, 0, 10.0f}}, false);
  // Frame 1 is a quarter of the way from 0 to 4, and a quarter of 10.0 is 2.5.
  aFloats.Update(1);
  EXPECT_FLOAT_EQ(Current(aFloats).mWeight, 2.5f);
  EXPECT_EQ(aFloats.mPrevKeyFrame, &aFloats.mKeyFrames[0]);
  EXPECT_EQ(aFloats.mNextKeyFrame, &aFloats.mKeyFrames[1]);

  PIL::TimeLine aBools;
  aBools.mCurrentSettings = new PIL::DeflectorSettings();
  auto* aLate = new PIL::DeflectorSettings();
  aLate->mReservedFlag = false;
  // Frame 10 goes in before frame 0, so the checks below hold only if the line orders its key
  // frames by frame.
  aBools.AddKeyFrame(10, aLate);
  aBools.AddKeyFrame(0, new PIL::DeflectorSettings());
  // Update writes into the record already in place, so this reference stays good through all the
  // calls.
  const auto& aCurrent = static_cast<const PIL::DeflectorSettings&>(*aBools.mCurrentSettings);
  // A bool is not blended: frames 5 and 9 keep the value of the key at 0, and the one at 10 takes
  // over in frame 10 itself.
  for (int aFrame : {0, 5, 9}) {
    aBools.Update(aFrame);
    EXPECT_TRUE(aCurrent.mReservedFlag) << aFrame;
  }
  aBools.Update(10);
  EXPECT_FALSE(aCurrent.mReservedFlag);
}

TEST(TimeLine, CopiesAreDeepAndKeepTheConcreteRecordClass) {
  PIL::TimeLine aSource;
  Fill(aSource, {{0, 1, 0}, {10, 11, 0}}, true);
  PIL::TimeLine aCopy;
  aCopy = aSource;
  static_cast<ParticleSettings*>(aSource.mKeyFrames[1].second)->mLife = 99;
  ASSERT_EQ(aCopy.mKeyFrames.size(), 2u);
  EXPECT_TRUE(aCopy.mLoop);
  EXPECT_NE(dynamic_cast<ParticleSettings*>(aCopy.mCurrentSettings), nullptr);
  EXPECT_NE(aCopy.mKeyFrames[1].second, aSource.mKeyFrames[1].second);
  // Frame 15 loops to 5, halfway from 1 to 11, which is 6. Had the copy shared the changed record,
  // it would be 1 + 49 = 50.
  aCopy.Update(15);
  EXPECT_EQ(Current(aCopy).mLife, 6);

  // Copy returns a new record that the caller has to free, hence the unique_ptr.
  const std::unique_ptr<PIL::KeyFrameData> aRecord(aSource.mKeyFrames[0].second->Copy());
  const auto* aSettings = dynamic_cast<const ParticleSettings*>(aRecord.get());
  ASSERT_NE(aSettings, nullptr);
  EXPECT_EQ(aSettings->mLife, 1);
  EXPECT_TRUE(aSettings->HasCounts(6, 4, 0));
}

// A record whose tables a loader left at other lengths.
class ResizedSettings : public ParticleSettings {
 public:
  // All three lengths differ from the 6, 4 and 0 of a plain ParticleSettings.
  void Shrink() { AllocateTables(2, 1, 3); }
};

TEST(KeyFrameData, AssigningAcrossTableLengthsReallocatesAndCopiesEveryValue) {
  ParticleSettings aSource;
  aSource.mLife = 5;
  aSource.mNumber = 6;
  aSource.mVisibility = 0.25f;
  ResizedSettings aTarget;
  aTarget.Shrink();
  ASSERT_FALSE(aTarget.HasCounts(6, 4, 0));
  // The cast selects KeyFrameData's assignment; the one ResizedSettings has by default takes only
  // another ResizedSettings.
  static_cast<PIL::KeyFrameData&>(aTarget) = aSource;
  EXPECT_TRUE(aTarget.HasCounts(6, 4, 0));
  EXPECT_EQ(aTarget.mLife, 5);
  EXPECT_EQ(aTarget.mNumber, 6);
  EXPECT_EQ(aTarget.mVisibility, 0.25f);
}

// A record registers its members once, but tables made anew (a reset does that) are filled again.
TEST(KeyFrameData, AssigningAfterTheTablesWereMadeAnewStillCopiesEveryValue) {
  ParticleSettings aSource;
  aSource.mLife = 5;
  ParticleSettings aTarget;
  // Assigned once before Reset, so the target has already been through an assignment when its
  // tables are made anew.
  aTarget = aSource;
  aTarget.Reset();
  aSource.mLife = 7;
  aSource.mWeight = 2.5f;
  aTarget = aSource;
  EXPECT_EQ(aTarget.mLife, 7);
  EXPECT_EQ(aTarget.mWeight, 2.5f);
  aSource.mNumber = 9;
  aTarget = aSource;
  EXPECT_EQ(aTarget.mNumber, 9);
}

}  // namespace
