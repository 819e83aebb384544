// The boss inside a saved game: round trips mid-fight, mid-death, with a dancer's coconut falling and
// mid-volley, and the saved games that are refused.
#include "BossFixture.h"

#include "Corvane/Bosses/BossSyncChecks.h"

#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Drives a boss into some state, saves it to bytes, loads those bytes into a boss of a freshly
// started play and compares the two. The round-trip tests end by saving the loaded boss again and
// expecting identical bytes, which also covers saved fields no single check names. The refusal
// tests patch or cut a good record and expect the reader to throw. Loading starts a new play,
// which ends the saved boss, so whatever a test still needs from that boss is copied out before
// the load. Bosses on both sides come from the same level definition, so a difference after
// loading comes from the record.
class BossSaveStateTest : public BossTest {
 protected:
  // The base setup runs first, then the level is filled in before a test starts a boss. The tests
  // index into what is added here (the first wall, the first tiki, the second death line), so
  // removing or reordering entries changes what they look at.
  void SetUp() override {
    BossTest::SetUp();
    Definition().AddWall(100, 300, 60, 20, 1);
    Definition().AddWall(400, 300, 60, 20, 2);
    Definition().AddTiki(100, 400, 1, 50, 0, 10);
    Definition().AddTiki(400, 400, 2, 0, 0, 0);
    Definition().mDeathText = {Fayn::BossText(L"one"), Fayn::BossText(L"two")};
  }

  // Loads into a fresh play of the level, as a saved game does.
  Fayn::Boss& Load(const std::vector<uint8_t>& theBytes) { return LoadInto(StartBoss(), theBytes); }
  // Passes only if the reader's own exception comes out; a load that succeeds or throws another
  // type fails the test. Each call loads into a new play, so one refused record leaves nothing
  // behind for the next, and a boss reference held from before the call must not be used after it.
  void ExpectRefused(const std::vector<uint8_t>& theBytes) {
    EXPECT_THROW(Load(theBytes), Fayn::DataReaderException);
  }
};

TEST_F(BossSaveStateTest, AFightInProgressComesBackAsItWas) {
  Fayn::Boss& aBoss = StartBoss();
  for (int i = 0; i < 40; ++i) aBoss.Update(1);
  aBoss.DoHit(nullptr, false);
  aBoss.mTikis[0].mHit = true;
  aBoss.mTikis[0].mAlphaDir = -1;
  aBoss.mWalls[0].mState = -1;
  aBoss.mWallDownTimer = 77;
  aBoss.mCurHulaEntry.mSpawn = 300;
  aBoss.mCurHulaEntry.mVX = 1.5f;
  Fayn::TauntText aTaunt;
  // The first letter lies outside ASCII, so the text has to survive saving as wide characters and
  // not as single bytes.
  aTaunt.mText = L"Ç'est tout?";
  aTaunt.mTimer = 12;
  aBoss.mActiveTaunts = {aTaunt};
  const std::vector<uint8_t> aBytes = Save(aBoss);
  WriteSeed("mid-fight", aBytes);
  // Copied now because the load below ends the play that aBoss belongs to.
  const float aTikiX = aBoss.mTikis[0].mX;
  const int aCount = aBoss.mUpdateCount;

  Fayn::Boss& aLoaded = Load(aBytes);
  EXPECT_FLOAT_EQ(aLoaded.mHP, 95);
  EXPECT_EQ(aLoaded.mUpdateCount, aCount);
  EXPECT_EQ(aLoaded.mWallDownTimer, 77);
  EXPECT_EQ(aLoaded.mWalls[0].mState, -1);
  EXPECT_TRUE(aLoaded.mTikis[0].mHit);
  EXPECT_EQ(aLoaded.mTikis[0].mX, aTikiX);
  EXPECT_EQ(aLoaded.mCurHulaEntry.mSpawn, 300);
  ASSERT_EQ(aLoaded.mActiveTaunts.size(), 1u);
  EXPECT_EQ(aLoaded.mActiveTaunts[0].mText, L"Ç'est tout?");
  EXPECT_EQ(aLoaded.mActiveTaunts[0].mTimer, 12);
  // Equal bytes catch a saved field that was read into the wrong place or not restored, even
  // though the checks above do not list it.
  EXPECT_EQ(Save(aLoaded), aBytes);

  // An empty taunt list is kept empty over the start taunts.
  Definition().mHints = {Fayn::TauntText()};
  // This hint makes a new boss start with an active taunt, as the assertion below confirms. The
  // boss that receives the load starts with one too, so the load has to remove it and not merely
  // add nothing.
  Definition().mHints[0].mCondition = 0;
  Fayn::Boss& aQuiet = StartBoss();
  ASSERT_FALSE(aQuiet.mActiveTaunts.empty());
  aQuiet.mActiveTaunts.clear();
  EXPECT_TRUE(Load(Save(aQuiet)).mActiveTaunts.empty());
}

TEST_F(BossSaveStateTest, ADeathAndADancerCarryOn) {
  Fayn::Boss& aBoss = StartBoss();
  aBoss.mHP = 0;
  aBoss.mDying = true;
  aBoss.mDeathText[0].mAlpha = 255;
  aBoss.mDeathText[1].mAlpha = 42;
  aBoss.MoveToDeathPosition(400, 100);
  auto* aDancer = new Fayn::HulaDancer();
  aDancer->Setup(true, 500, 2);
  aDancer->mX = 300;
  // Firing and then updating once puts the coconut in flight, so the record holds a moving one and
  // not its starting values.
  aDancer->Fire();
  aDancer->Update(1);
  // From here on the test leaves the dancer to the boss's list and does not delete it.
  aBoss.mHulaDancers.push_back(aDancer);
  const std::vector<uint8_t> aBytes = Save(aBoss);
  WriteSeed("mid-death-with-dancer", aBytes);
  const float aDeathVX = aBoss.mDeathVX;
  const float aCoconutY = aDancer->mCoconutY;

  Fayn::Boss& aLoaded = Load(aBytes);
  EXPECT_TRUE(aLoaded.mDying);
  EXPECT_EQ(aLoaded.mDeathText[1].mAlpha, 42);
  EXPECT_FLOAT_EQ(aLoaded.mDeathVX, aDeathVX);
  ASSERT_EQ(aLoaded.mHulaDancers.size(), 1u);
  const Fayn::HulaDancer& aCopy = *aLoaded.mHulaDancers[0];
  EXPECT_TRUE(aCopy.HasFired());
  EXPECT_FLOAT_EQ(aCopy.mCoconutY, aCoconutY);
  EXPECT_FLOAT_EQ(aCopy.mCoconutVY, 2);
  EXPECT_EQ(Save(aLoaded), aBytes);
}

// Offsets of the fixed rows: 1 byte for a bool, 4 for an int or a float.
constexpr size_t kXOffset = 1;
// Comes to 31: 1 + 16 + 4 + 8 + 2. A field added to or removed from the record ahead of the width
// moves this, and the constant has to follow.
constexpr size_t kWidthOffset = 1 + 4 * 4 + 4 + 4 * 2 + 2;

// Takes the record by value, so the caller's good bytes stay unchanged and one record can serve
// many patches. The copy works at unaligned offsets and writes the value in the machine's own byte
// order.
std::vector<uint8_t> WithLong(std::vector<uint8_t> theBytes, size_t theOffset, uint32_t theValue) {
  std::memcpy(theBytes.data() + theOffset, &theValue, 4);
  return theBytes;
}
std::vector<uint8_t> WithFloat(std::vector<uint8_t> theBytes, size_t theOffset, float theValue) {
  std::memcpy(theBytes.data() + theOffset, &theValue, 4);
  return theBytes;
}

TEST_F(BossSaveStateTest, BadSizesPositionsCountsAndEveryTruncationAreRefused) {
  Fayn::Boss& aBoss = StartBoss();
  aBoss.mActiveTaunts = {Fayn::TauntText()};
  const std::vector<uint8_t> aBytes = Save(aBoss);
  // Guards the offset worked out by hand: if the layout shifts, the test stops here instead of
  // patching some other field.
  ASSERT_EQ(aBytes[kWidthOffset], uint8_t(aBoss.mWidth));
  // The smallest size taken, next to the refused 1 in the list below. There 0xFFFFFFFF stands for
  // -1 when read as a signed int.
  EXPECT_NO_THROW(Load(WithLong(aBytes, kWidthOffset, 2)));
  for (uint32_t aSize : {0u, 1u, 4097u, 0xFFFFFFFFu}) {
    ExpectRefused(WithLong(aBytes, kWidthOffset, aSize));
    ExpectRefused(WithLong(aBytes, kWidthOffset + 4, aSize));
  }
  ExpectRefused(WithFloat(aBytes, kXOffset, std::numeric_limits<float>::quiet_NaN()));
  ExpectRefused(WithFloat(aBytes, kXOffset + 4, std::numeric_limits<float>::infinity()));

  // Tries every proper prefix, from no bytes at all to one byte short; the full length is left out
  // because it loads. The taunt added above puts a list entry in the record for the cuts to fall
  // into.
  for (size_t aLength = 0; aLength < aBytes.size(); ++aLength)
    ExpectRefused(std::vector<uint8_t>(aBytes.begin(), aBytes.begin() + std::ptrdiff_t(aLength)));
}

// More saved death-text alphas than the level has lines: every one is read, the lines keep theirs.
TEST_F(BossSaveStateTest, ExtraDeathTextAlphasAreReadPast) {
  Fayn::Boss& aBoss = StartBoss();
  // Only this boss gets a third line. The loaded boss builds its lines from the level's two, so it
  // has no place for the saved 99.
  aBoss.mDeathText.emplace_back(L"three");
  aBoss.mDeathText[2].mAlpha = 99;
  aBoss.mDeathText[0].mAlpha = 7;
  Fayn::Boss& aLoaded = Load(Save(aBoss));
  ASSERT_EQ(aLoaded.mDeathText.size(), 2u);
  EXPECT_EQ(aLoaded.mDeathText[0].mAlpha, 7);
  EXPECT_EQ(aLoaded.mTikis.size(), 2u);
}

// The shooting boss mid-volley: its timers, warp points, a broken quadrant and a shot of every type.
TEST_F(BossSaveStateTest, AShooterMidVolleyComesBackWithItsShots) {
  auto& aBoss = dynamic_cast<Fayn::BossShoot&>(StartBoss());
  // Below full alpha a boss is still fading in and would not fire.
  aBoss.mAlpha = 255;
  aBoss.mWarpPoints = {{150, 90}, {450, 120}};
  aBoss.mLastWarpIndex = 1;
  // A respawn timer of 40 marks the quadrant as broken, with 3 points for its return.
  aBoss.mShieldQuadrants[2] = Fayn::ShieldQuadrant{40, 3, nullptr};
  aBoss.mSubType = 1;
  aBoss.mShotType = Fayn::kAnyShot;
  aBoss.mMaxBullets = 5;
  aBoss.mShotDelay = 20;
  aBoss.mMinBullet = aBoss.mMaxBullet = 3;
  aBoss.mSineShotsTargetPlayer = true;  // the wave shot is a lob
  aBoss.mMinSineShotTime = aBoss.mMaxSineShotTime = 100;
  // Far longer than the updates run here, because the end of a hover makes a boss with warp points
  // jump.
  aBoss.mHoverTimer = 500;
  aBoss.mFireTimer = 0;
  // Long enough for the volley to begin but too short for five shots spaced 20 updates apart, so
  // the save holds flying and waiting shots together.
  for (int i = 0; i < 25; ++i) aBoss.Update(1);
  ASSERT_EQ(aBoss.mBullets.size(), 5u);
  const std::vector<uint8_t> aBytes = Save(aBoss);
  WriteSeed("shooter-mid-volley", aBytes);
  const int aLastId = Fayn::gLastBulletId;
  // Cleared so that the check after the load can pass only if the id comes back from the record.
  Fayn::gLastBulletId = 0;
  // The loading starts a new play, and the saved boss goes with the old one.
  const std::vector<Fayn::BossBullet> aShots = aBoss.mBullets;
  const auto aWarpPoints = aBoss.mWarpPoints;
  const int aHoverTimer = aBoss.mHoverTimer;

  auto& aLoaded = dynamic_cast<Fayn::BossShoot&>(Load(aBytes));
  EXPECT_EQ(Fayn::gLastBulletId, aLastId);
  ASSERT_EQ(aLoaded.mBullets.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(aLoaded.mBullets[i].mId, aShots[i].mId);
    EXPECT_EQ(aLoaded.mBullets[i].mShotType, aShots[i].mShotType);
    // The loaded shots have no boss pointer and no lob acceleration, and the updates further down
    // must run with them in that state.
    EXPECT_EQ(aLoaded.mBullets[i].mBoss, nullptr);
    EXPECT_EQ(aLoaded.mBullets[i].mLobAccel, 0);
  }
  EXPECT_EQ(aLoaded.mWarpPoints, aWarpPoints);
  EXPECT_EQ(aLoaded.mShieldQuadrants[2].mRespawnTimer, 40);
  EXPECT_EQ(aLoaded.mHoverTimer, aHoverTimer);
  EXPECT_EQ(Save(aLoaded), aBytes);
  // The volley goes on: the waiting shots leave and new ids follow the saved ones.
  for (int i = 0; i < 60; ++i) aLoaded.Update(1);
  aLoaded.mFireTimer = 0;
  aLoaded.Update(1);
  EXPECT_GT(Fayn::gLastBulletId, aLastId);

  // Cuts only the last 200 bytes, where the shots are stored. The subtraction is unsigned, so the
  // record has to be at least that long for the loop to run.
  for (size_t aLength = aBytes.size() - 200; aLength < aBytes.size(); ++aLength)
    ExpectRefused(std::vector<uint8_t>(aBytes.begin(), aBytes.begin() + std::ptrdiff_t(aLength)));
}

// Where a 32-bit value sits in a record: every place, first to last.
std::vector<size_t> PlacesOf(const std::vector<uint8_t>& theBytes, int32_t theValue) {
  std::vector<size_t> aPlaces;
  // Steps by single bytes because one-byte bools leave the values unaligned. Adding 4 on the left,
  // not subtracting it from the size, gives no matches for records under four bytes.
  for (size_t i = 0; i + 4 <= theBytes.size(); ++i)
    if (std::memcmp(theBytes.data() + i, &theValue, 4) == 0) aPlaces.push_back(i);
  return aPlaces;
}

// Every saved float, timer and count of a boss and its shots is bounded: beyond its bound the save is
// refused, at the bound it plays on without leaving the int range (the sanitizers watch the updates). Each
// case marks its field with a value found once in the record.
TEST_F(BossSaveStateTest, PlacesSpeedsTimersAndCountsBeyondTheirBoundsAreRefused) {
  constexpr float kMarkFloat = 4321.5f;
  constexpr int32_t kMarkInt = 4321987;
  const float aFar = Fayn::kMaxSavedBossFloat;
  const int32_t aLong = Fayn::kMaxSavedBossInt;
  const int32_t aCount = Fayn::kMaxSavedBossCount;
  struct Case {
    const char* mName;
    std::function<void(Fayn::BossShoot&)> mMark;
    bool mIsFloat;
    std::vector<float> mTaken;
    // Doubles hold every 32-bit integer exactly, so a bound plus one stays distinct. The taken
    // values are floats, so an int bound listed there must be one a float represents exactly.
    std::vector<double> mRefused;
  };
  const std::vector<double> kBadFloats = {std::nan(""), INFINITY, 1.1e6, -2.1e9};
  const std::vector<double> kBadInts = {double(aLong) + 1, -double(aLong) - 1, 2147483647.0, -2147483648.0};
  const Case kCases[] = {
      {"the boss's place", [&](Fayn::BossShoot& b) { b.mX = kMarkFloat; }, true, {aFar, -aFar}, kBadFloats},
      {"a shot's place",
       [&](Fayn::BossShoot& b) { b.mBullets[0].mX = kMarkFloat; },
       true,
       {aFar, -aFar},
       kBadFloats},
      {"a shot's speed",
       [&](Fayn::BossShoot& b) { b.mBullets[0].mVX = kMarkFloat; },
       true,
       {aFar, -aFar},
       kBadFloats},
      {"the move speed", [&](Fayn::BossShoot& b) { b.mMoveSpeed = kMarkFloat; }, true, {aFar}, kBadFloats},
      {"the hover timer",
       [&](Fayn::BossShoot& b) { b.mHoverTimer = kMarkInt; },
       false,
       {float(aLong), float(-aLong)},
       kBadInts},
      {"a shot's wait",
       [&](Fayn::BossShoot& b) { b.mBullets[0].mFireDelay = kMarkInt; },
       false,
       {float(aLong), float(-aLong)},
       kBadInts},
      {"the stun timer",
       [&](Fayn::BossShoot& b) { b.mStunTimer = kMarkInt; },
       false,
       {float(-aLong)},
       kBadInts},
      {"a taunt's timer",
       [&](Fayn::BossShoot& b) { b.mActiveTaunts[0].mTimer = kMarkInt; },
       false,
       {float(aLong)},
       kBadInts},
      {"the update count",
       [&](Fayn::BossShoot& b) { b.mUpdateCount = kMarkInt; },
       false,
       {float(aCount)},
       {double(aCount) + 64, -1.0}},
      {"the last shot id",
       [&](Fayn::BossShoot&) { Fayn::gLastBulletId = kMarkInt; },
       false,
       {float(aCount)},
       {double(aCount) + 64, -1.0}},
      {"a tiki's alpha", [&](Fayn::BossShoot& b) { b.mTikis[0].mAlpha = kMarkInt; }, false, {255}, {256, -1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    auto& aBoss = dynamic_cast<Fayn::BossShoot&>(StartBoss());
    aBoss.mActiveTaunts = {Fayn::TauntText()};
    aBoss.mBullets.emplace_back();
    // The last id is a global that outlives each case, so it is reset here. This must come before
    // the mark, or it would wipe out the case that marks the id itself.
    aBoss.mBullets[0].mId = Fayn::gLastBulletId = 1;
    c.mMark(aBoss);
    const std::vector<uint8_t> aBytes = Save(aBoss);
    std::vector<size_t> aPlaces;
    for (size_t i = 0; i + 4 <= aBytes.size(); ++i)
      if (c.mIsFloat ? std::memcmp(aBytes.data() + i, &kMarkFloat, 4) == 0
                     : std::memcmp(aBytes.data() + i, &kMarkInt, 4) == 0)
        aPlaces.push_back(i);
    // With two matches, the patch might land in a field other than the one named.
    ASSERT_EQ(aPlaces.size(), 1u);
    // Negative ints go through int64_t because converting a negative double straight to unsigned
    // is undefined; -1.0 becomes 0xFFFFFFFF this way.
    for (double aBad : c.mRefused)
      ExpectRefused(c.mIsFloat ? WithFloat(aBytes, aPlaces[0], float(aBad))
                               : WithLong(aBytes, aPlaces[0], uint32_t(int64_t(aBad))));
    for (float aValue : c.mTaken) {
      Fayn::Boss& aLoaded = Load(c.mIsFloat ? WithFloat(aBytes, aPlaces[0], aValue)
                                            : WithLong(aBytes, aPlaces[0], uint32_t(int32_t(aValue))));
      for (int i = 0; i < 20; ++i) aLoaded.Update(1);
    }
  }
}

TEST_F(BossSaveStateTest, VolleySizesAreReadTwiceAndCapped) {
  auto& aBoss = dynamic_cast<Fayn::BossShoot&>(StartBoss());
  aBoss.mMaxBullets = 77;
  aBoss.mRetaliation = 88;
  const std::vector<uint8_t> aBytes = Save(aBoss);
  const std::vector<size_t> aSizes = PlacesOf(aBytes, 77);
  ASSERT_EQ(aSizes.size(), 2u);
  ASSERT_EQ(PlacesOf(aBytes, 88), (std::vector<size_t>{aSizes[0] + 4, aSizes[1] + 4}));
  // The second copy is the one kept.
  auto& aLoaded =
      dynamic_cast<Fayn::BossShoot&>(Load(WithLong(WithLong(aBytes, aSizes[1], 5), aSizes[1] + 4, 6)));
  // The first copy still says 77 and 88, so 5 and 6 can only come from the second.
  EXPECT_EQ(aLoaded.mMaxBullets, 5);
  EXPECT_EQ(aLoaded.mRetaliation, 6);
  // The first copy is checked too, although its values are later replaced.
  for (size_t aPlace : {aSizes[0], aSizes[0] + 4, aSizes[1], aSizes[1] + 4})
    for (uint32_t aBad : {101u, 0xFFFFFFFFu}) ExpectRefused(WithLong(aBytes, aPlace, aBad));
  // The shot count closes the record: more than the limit, or more than the bytes left, is refused.
  ASSERT_EQ(PlacesOf(aBytes, 0).back(), aBytes.size() - 4);
  ExpectRefused(WithLong(aBytes, aBytes.size() - 4, 100001));
  ExpectRefused(WithLong(aBytes, aBytes.size() - 4, 3));
}

}  // namespace
