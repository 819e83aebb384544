// The Boss element's two attribute groups: every attribute reaches its field (and its tunable the same
// field), then the rules beside the tables.
#include "BossFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Getter = double (*)(const Fayn::BossShoot&);

// Joins the map into text for the inside of a tag. Each pair gets a leading space, so the result
// can follow an earlier attribute directly: x=1 and y=2 become ` x="1" y="2"`, and an empty map
// adds nothing. The map sorts by name, so attributes come out in that order and not in the order a
// test lists them. Values are not escaped, so a quote or ampersand in one would break the markup.
std::string Attributes(const std::map<std::string, std::string>& theAttributes) {
  std::string aText;
  for (const auto& [aName, aValue] : theAttributes) aText += " " + aName + "=\"" + aValue + "\"";
  return aText;
}

// Puts every row of both tables on one boss, loads it once, and reads the values back from a play
// copy. Tunable rows are read through lookup by name, field rows straight from the member.
TEST_F(BossFileTest, EveryAttributeAndItsTunableReachTheSameField) {
  // One attribute with the name that finds its tunable. The two names differ in letter case in
  // several rows, and mValue is a double so that float, int and bool tunables can share a column,
  // with true as 1.
  struct TunableRow {
    const char* mAttribute;
    const char* mText;
    const char* mTunable;
    double mValue;
  };
  // Partners such as TeleportMinTime and TeleportMaxTime carry different values, so an attribute
  // wired to its partner's field is caught. Shot names are stored as numbers: homing becomes 3.
  // The homing type also matters to homingspeed, whose 0.25 is kept here but is replaced by 0.05
  // for the other shot types tried in the next test.
  const TunableRow kTunables[] = {
      {"hpdec", "7.5", "HPDecPerHit", 7.5},
      {"HPDecProxBomb", "2.5", "hpdecperproxbomb", 2.5},
      {"WallDownTime", "40", "WallDownTime", 40},
      {"BallShieldDamage", "3", "BallShieldDamage", 3},
      {"ShieldHP", "4", "ShieldHP", 4},
      {"TeleportMinTime", "11", "TeleportMinTime", 11},
      {"TeleportMaxTime", "12", "TeleportMaxTime", 12},
      {"UseShield", "TRUE", "UseShield", 1},
      {"ShieldRotSpeed", "90", "ShieldRotSpeed", 1.570764},  // the library's conversion factor
      {"ShieldRespawnTime", "13", "ShieldRespawnTime", 13},
      {"ShieldPauseTime", "14", "ShieldPauseTime", 14},
      {"ShotType", "homing", "ShotType", 3},
      {"homingspeed", "0.25", "HomingSpeed", 0.25},
      {"retalspeedmin", "1.25", "RetalSpeedMin", 1.25},
      {"retalspeedmax", "2.25", "RetalSpeedMax", 2.25},
      {"shotdelay", "15", "ShotDelay", 15},
      {"EndHoverOnHit", "1", "EndHoverOnHit", 1},
      {"FlightSpeed", "3.5", "flightspeed", 3.5},
      {"MinFlightDist", "120", "minflightdist", 120},
      {"strafe", "true", "Strafe", 1},
      {"vamphealthinc", "5", "VampHealthInc", 5},
      {"vampcolorchangemin", "6", "VampColorChangeMin", 6},
      {"vampcolorchangemax", "7", "VampColorChangeMax", 7},
      {"ColorHelp", "30", "ColorHelp", 30},
      {"MoveMode", "2", "MoveMode", 2},
      {"Accel", "5.5", "Accel", 5.5},
      {"MoveDelay", "16", "MoveDelay", 16},
      {"minhover", "17", "MinHover", 17},
      {"maxhover", "18", "MaxHover", 18},
      {"minfire", "19", "MinFire", 19},
      {"maxfire", "21", "MaxFire", 21},
      {"stun", "22", "FrogStun", 22},
      {"minbullet", "1.5", "MinBullet", 1.5},
      {"maxbullet", "2.5", "MaxBullet", 2.5},
      {"maxbullets", "3", "MaxBullets", 3},
      {"retaliation", "4", "Retaliation", 4},
      {"MinSineShotTime", "210", "MinSineShotTime", 210},
      {"MaxSineShotTime", "410", "MaxSineShotTime", 410},
      {"minamp", "2.5", "MinAmp", 2.5},
      {"maxamp", "4.5", "MaxAmp", 4.5},
      {"minfreq", "0.05", "MinFreq", 0.05},
      {"maxfreq", "0.06", "MaxFreq", 0.06},
      {"MinSineYInc", "2.25", "MinSineYInc", 2.25},
      {"MaxSineYInc", "4.25", "MaxSineYInc", 4.25},
      {"MinSineXInc", "2.75", "MinSineXInc", 2.75},
      {"MaxSineXInc", "4.75", "MaxSineXInc", 4.75},
      {"movespeed", "1.75", "MoveSpeed", 1.75},
  };
  // For attributes read back without a tunable name. mField is a lambda without captures, which
  // converts to the plain function pointer Getter, and it widens bool, int or float to double.
  struct FieldRow {
    const char* mAttribute;
    const char* mText;
    Getter mField;
    double mValue;
  };
  using B = const Fayn::BossShoot&;
  // Some rows expect something other than the text. Ink radii are cut toward zero, so 7.9 gives 7
  // and -2.5 gives -2; subtype 3 is stored as 2; and retaltype Sinusoidal turns on a flag. The
  // attribute movespeed stands in both tables because it fills mBaseMoveSpeed as well as the
  // MoveSpeed tunable.
  const FieldRow kFields[] = {
      {"cancompact", "true", [](B b) -> double { return b.mCanCompact; }, 1},
      {"drawradius", "1", [](B b) -> double { return b.mDrawRadius; }, 1},
      {"RadiusColorMode", "0", [](B b) -> double { return b.mRadiusColorMode; }, 0},
      {"xshake", "3", [](B b) -> double { return b.mXShake; }, 3},
      {"yshake", "4", [](B b) -> double { return b.mYShake; }, 4},
      {"heartxoff", "5", [](B b) -> double { return b.mHeartXOff; }, 5},
      {"heartyoff", "6", [](B b) -> double { return b.mHeartYOff; }, 6},
      {"ImpatientTimer", "0", [](B b) -> double { return b.mImpatientTimer; }, 0},
      {"ResetWallsOnHit", "true", [](B b) -> double { return b.mResetWallsOnHit; }, 1},
      {"bossradius", "90", [](B b) -> double { return b.mBossRadius; }, 90},
      {"maxbounces", "2", [](B b) -> double { return b.mMaxBounces; }, 2},
      {"BombFreqMin", "3", [](B b) -> double { return b.mBombFreqMin; }, 3},
      {"BombFreqMax", "6", [](B b) -> double { return b.mBombFreqMax; }, 6},
      {"BombDuration", "7", [](B b) -> double { return b.mBombDuration; }, 7},
      {"MinInkNum", "1", [](B b) -> double { return b.mMinInkNum; }, 1},
      {"MaxInkNum", "2", [](B b) -> double { return b.mMaxInkNum; }, 2},
      {"MinInkRad", "7.9", [](B b) -> double { return b.mMinInkRad; }, 7},
      {"MaxInkRad", "-2.5", [](B b) -> double { return b.mMaxInkRad; }, -2},
      {"MinInkFade", "0.5", [](B b) -> double { return b.mMinInkFade; }, 0.5},
      {"MaxInkFade", "1.5", [](B b) -> double { return b.mMaxInkFade; }, 1.5},
      {"InkFadeDelay", "8", [](B b) -> double { return b.mInkFadeDelay; }, 8},
      {"EnrageDelay", "9", [](B b) -> double { return b.mEnrageDelay; }, 9},
      {"BombDelay", "10", [](B b) -> double { return b.mBombDelay; }, 10},
      {"startx", "11", [](B b) -> double { return b.mStartX; }, 11},
      {"endx", "12", [](B b) -> double { return b.mEndX; }, 12},
      {"starty", "13", [](B b) -> double { return b.mStartY; }, 13},
      {"endy", "14", [](B b) -> double { return b.mEndY; }, 14},
      {"x", "100", [](B b) -> double { return b.mX; }, 100},
      {"y", "200", [](B b) -> double { return b.mY; }, 200},
      {"EnrageShieldRestore", "true", [](B b) -> double { return b.mEnrageShieldRestore; }, 1},
      {"VolcanoOffscreenDelay", "23", [](B b) -> double { return b.mVolcanoOffscreenDelay; }, 23},
      {"retalshotdelay", "24", [](B b) -> double { return b.mRetalShotDelay; }, 24},
      {"colorvampire", "true", [](B b) -> double { return b.mColorVampire; }, 1},
      {"avoidcolor", "false", [](B b) -> double { return b.mAvoidColor; }, 0},
      {"enrageamt", "25", [](B b) -> double { return b.mEnrageAmt; }, 25},
      {"retalenrageamt", "26", [](B b) -> double { return b.mRetalEnrageAmt; }, 26},
      {"NormalPassUnder", "true", [](B b) -> double { return b.mNormalPassUnder; }, 1},
      {"subtype", "3", [](B b) -> double { return b.mSubType; }, 2},
      {"SineShotsTargetPlayer", "true", [](B b) -> double { return b.mSineShotsTargetPlayer; }, 1},
      {"retaltype", "Sinusoidal", [](B b) -> double { return b.mSineRetaliation; }, 1},
      {"decminhover", "27", [](B b) -> double { return b.mDecMinHover; }, 27},
      {"decmaxhover", "28", [](B b) -> double { return b.mDecMaxHover; }, 28},
      {"decminfire", "29", [](B b) -> double { return b.mDecMinFire; }, 29},
      {"decmaxfire", "30", [](B b) -> double { return b.mDecMaxFire; }, 30},
      {"movespeed", "1.75", [](B b) -> double { return b.mBaseMoveSpeed; }, 1.75},
  };
  // Merging through a map keeps one entry per spelling. That matters for movespeed, which is in
  // both tables: XML forbids the same attribute twice in a tag. Both rows must hold the same text,
  // since the later one overwrites the earlier.
  std::map<std::string, std::string> anAttributes;
  for (const TunableRow& aRow : kTunables) anAttributes[aRow.mAttribute] = aRow.mText;
  for (const FieldRow& aRow : kFields) anAttributes[aRow.mAttribute] = aRow.mText;
  // Stops the test on failure, because everything below dereferences the loaded level.
  ASSERT_TRUE(Load(InLevel("<Boss type=\"3\" art=\"tiger\"" + Attributes(anAttributes) + "/>")))
      << mMgr->GetErrorText();
  // The tunables are registered by each play copy, into itself; the definition's maps stay empty.
  auto* aDefinition = dynamic_cast<Fayn::BossShoot*>(Level("boss1")->mBoss);
  // The level holds its boss through a base pointer, so a null here also means that the loader
  // made some other kind of boss.
  ASSERT_NE(aDefinition, nullptr);
  EXPECT_EQ(aDefinition->FindIntTunable(L"ShieldHP"), nullptr);
  Fayn::Level* aCopy = nullptr;
  // The copy comes back through the pointer argument, which starts as null so that the assertion
  // after the call can tell whether one was made.
  mMgr->CopyLevel(Level("boss1"), &aCopy, mBoard);
  ASSERT_NE(aCopy, nullptr);
  // The test owns the copy from here on, and it is freed even when a later ASSERT returns early.
  // aBoss points into this copy and must not be used after it is gone.
  std::unique_ptr<Fayn::Level> aCopyOwner(aCopy);
  auto* aBoss = dynamic_cast<Fayn::BossShoot*>(aCopy->mBoss);
  ASSERT_NE(aBoss, nullptr);
  for (const TunableRow& aRow : kTunables) {
    const Fayn::FaynString aName = Fayn::ToFaynString(std::string(aRow.mTunable));
    // No row expects -1, so a name found in none of the three lookups fails the comparison below.
    double aValue = -1;
    // The table doesn't say which type a tunable has, so the float, int and bool lookups are tried
    // in turn and the first that finds the name supplies the value.
    if (float* aFloat = aBoss->FindFloatTunable(aName))
      aValue = *aFloat;
    else if (int32_t* anInt = aBoss->FindIntTunable(aName))
      aValue = *anInt;
    else if (bool* aFlag = aBoss->FindBoolTunable(aName))
      aValue = *aFlag;
    // The tolerance is tight enough to pin the conversion of ShieldRotSpeed: 90 degrees must give
    // 1.570764, and an exact half pi, 1.570796, is about 0.00003 away and would fail.
    EXPECT_NEAR(aValue, aRow.mValue, 1e-5) << aRow.mAttribute;
  }
  // Read from the copy and not from the definition, so a field that loads correctly but is lost in
  // CopyLevel fails here too.
  for (const FieldRow& aRow : kFields) EXPECT_NEAR(aRow.mField(*aBoss), aRow.mValue, 1e-6) << aRow.mAttribute;
  // The frog afflictions answer to both of their names; a name that is no tunable finds nothing.
  EXPECT_EQ(aBoss->FindIntTunable(L"stun"), aBoss->FindIntTunable(L"FROGSTUN"));
  // Comparing addresses, not values, shows that the name leads to this very member; both
  // afflictions could hold the same number.
  EXPECT_EQ(aBoss->FindIntTunable(L"poison"), &aBoss->mFrogPoison);
  EXPECT_EQ(aBoss->FindIntTunable(L"Hallucinate"), &aBoss->mFrogHallucinate);
  EXPECT_EQ(aBoss->FindIntTunable(L"SlowShot"), &aBoss->mSlowShot);
  // MinFire does exist, but as an int, as its row above shows. A lookup for the wrong type gives
  // null and no conversion.
  EXPECT_EQ(aBoss->FindFloatTunable(L"MinFire"), nullptr);
  EXPECT_EQ(aBoss->FindIntTunable(L"HurryAmt"), nullptr);
}

// Each case changes a small valid boss and expects either one exact error or a load followed by a
// check. The checks look at the level's own boss, not at a play copy.
TEST_F(BossFileTest, TheRulesBesideTheTables) {
  using Check = std::function<void(const Fayn::BossShoot&)>;
  // One variation on kBase. A null mCheck means that loading, or the error text, is all that is
  // tested.
  struct Case {
    const char* mWhat;
    // A list of edits, not a full attribute set. Null removes an attribute, while an empty string
    // keeps it with no value, and the stun case below depends on that difference.
    std::vector<std::pair<std::string, const char*>> mChanges;  // null erases the attribute
    std::string mError;                                         // empty: loads
    Check mCheck;
    // Last in the struct and with a default, so that only the skeleton case has to name its art.
    const char* mArt = "tiger";
  };
  // Most rows differ from kBase by just the attributes under test. With no changes at all, the
  // cost of a proximity bomb follows hpdec, so the base value 5 gives 5.0.
  const Case kCases[] = {
      {"hpdec missing", {{"hpdec", nullptr}}, "Unable to find \"hpdec\" in \"Boss\" tag", nullptr},
      {"proximity bombs cost a hit", {}, "", [](auto& b) { EXPECT_EQ(b.mHPDecPerProxBomb, 5.0f); }},
      {"shot names", {{"ShotType", "Targeted"}}, "", [](auto& b) { EXPECT_EQ(b.mShotType, 1); }},
      {"any",
       {{"ShotType", "ANY"}, {"homingspeed", "0.3"}},
       "",
       [](auto& b) {
         // ANY is matched in capitals and stored as 5. The homingspeed of 0.3 is not used for this
         // type, and the field ends at 0.05.
         EXPECT_EQ(b.mShotType, 5);
         EXPECT_FLOAT_EQ(b.mHomingSpeed, 0.05f);
       }},
      {"random", {{"ShotType", "random"}}, "Invalid /shottype/ entered for boss: random", nullptr},
      {"no homing without ShotType",
       {{"homingspeed", "0.3"}},
       "",
       [](auto& b) { EXPECT_FLOAT_EQ(b.mHomingSpeed, 0.05f); }},
      {"MoveMode 3", {{"MoveMode", "3"}}, "/MoveMode/ must be between 0 and 2", nullptr},
      {"MoveMode 1 needs no hover",
       {{"MoveMode", "1"}, {"minhover", nullptr}, {"maxhover", nullptr}},
       "",
       [](auto& b) { EXPECT_EQ(b.mMoveMode, 1); }},
      {"MoveMode 0 hovers",
       {{"MoveMode", "0"}, {"maxhover", nullptr}},
       "you must specify /minhover/ and /maxhover/ if you aren't doing MirrorPlayer or OppositePlayer",
       nullptr},
      {"hovering by default",
       {{"minhover", nullptr}},
       "you must specify /minhover/ and /maxhover/ if you aren't doing MirrorPlayer or OppositePlayer",
       nullptr},
      {"required fire", {{"maxfire", nullptr}}, "Unable to find \"maxfire\" in \"Boss\" tag", nullptr},
      {"required speed", {{"movespeed", nullptr}}, "Unable to find \"movespeed\" in \"Boss\" tag", nullptr},
      {"first affliction wins",
       {{"poison", "300"}, {"stun", "100"}},
       "",
       [](auto& b) {
         // Attributes writes poison before stun, since names are sorted, yet stun is the one kept.
         // The winner is therefore set by the loader's order of checks and not by the order in the
         // tag.
         EXPECT_EQ(b.mFrogStun, 100);
         EXPECT_EQ(b.mFrogPoison, 0);
       }},
      {"an empty stun lets poison through",
       {{"poison", "300"}, {"stun", ""}, {"SlowShot", "9"}},
       "",
       [](auto& b) {
         // An empty stun doesn't count as given, so the next affliction, poison, is taken.
         // SlowShot is then ignored even though it sorts ahead of poison in the tag, and stays 0.
         EXPECT_EQ(b.mFrogPoison, 300);
         EXPECT_EQ(b.mSlowShot, 0);
       }},
      {"vampire needs its four",
       {{"colorvampire", "true"}, {"avoidcolor", "1"}, {"vamphealthinc", "1"}, {"vampcolorchangemin", "2"}},
       "Unable to find \"vampcolorchangemax\" in \"Boss\" tag",
       nullptr},
      {"no vampire, no four", {{"colorvampire", "false"}}, "", nullptr},
      {"shield radians",
       {{"ShieldRotSpeed", "180"}},
       "",
       [](auto& b) { EXPECT_NEAR(b.mShieldRotSpeed, 3.14159, 1e-4); }},
      {"ink on the screen",
       {{"InkTargetsBalls", "false"}, {"InkTargetsScreen", "true"}},
       "",
       [](auto& b) { EXPECT_EQ(b.mInkTarget, 2); }},
      {"ink on balls",
       {{"InkTargetsBalls", "true"}, {"InkTargetsScreen", "false"}},
       "",
       [](auto& b) { EXPECT_EQ(b.mInkTarget, 1); }},
      {"tiki health respawn clears wall resets",
       {{"TikiHealthRespawn", "20"}, {"ResetWallsOnHit", "true"}},
       "",
       [](auto& b) {
         // The two settings don't raise an error together: the respawn value is kept and the wall
         // reset, though given as true, ends up false.
         EXPECT_EQ(b.mTikiHealthRespawn, 20);
         EXPECT_FALSE(b.mResetWallsOnHit);
       }},
      {"both respawns",
       {{"TikiHealthRespawn", "20"}, {"WallDownTime", "5"}},
       "You can't use both /WallDownTime/ and /TikiHealthRespawn/",
       nullptr},
      {"skeleton values on a tiger", {{"WpnHPDec", "9"}}, "", nullptr},
      {"skeleton values",
       {{"WpnHPDec", "9"}, {"SpawnPowerupWhilePoweredUp", "true"}, {"ChanceToSpawnPowerup", "50"}},
       "",
       [](auto& b) {
         // A cast to a reference throws std::bad_cast on a mismatch, so this line also proves that
         // the skeleton art produced a BossSkeleton.
         auto& s = dynamic_cast<const Fayn::BossSkeleton&>(b);
         EXPECT_EQ(s.mWpnHPDec, 9);
         EXPECT_TRUE(s.mSpawnPowerupWhilePoweredUp);
         EXPECT_EQ(s.mChanceToSpawnPowerup, 50);
       },
       "skeleton"},
      {"walls, tikis and warp points stop at the first gap",
       {{"wall1x", "1"},
        {"wall1y", "2"},
        {"wall1w", "3"},
        {"wall1h", "4"},
        {"wall3x", "9"},
        {"tiki1x", "5"},
        {"tiki1y", "6"},
        {"tiki2x", "7"},
        {"tiki2y", "8"},
        {"tiki2w", "10"},
        {"tiki2h", "2"},
        {"tiki2time", "4"},
        {"x2", "1"},
        {"y2", "1"}},
       "",
       [](auto& b) {
         // Numbering must run from 1 without a gap. Wall 2 is missing, so wall3x is never reached,
         // and its lack of a y, width and height raises no error.
         ASSERT_EQ(b.mWalls.size(), 1u);
         EXPECT_EQ(b.mWalls[0].mHeight, 4);
         EXPECT_EQ(b.mWalls[0].mIndex, 1);
         EXPECT_EQ(b.mWalls[0].mState, 1);
         ASSERT_EQ(b.mTikis.size(), 2u);
         // Without a width the right edge equals the left one, 5, and without a time there is no
         // step.
         EXPECT_EQ(b.mTikis[0].mRight, 5);
         EXPECT_EQ(b.mTikis[0].mXStep, 0.0f);
         EXPECT_EQ(b.mTikis[1].mIndex, 2);
         // Edges are sums of position and size: 7 + 10 = 17 to the right and 8 + 2 = 10 at the
         // bottom.
         EXPECT_EQ(b.mTikis[1].mRight, 17);
         EXPECT_EQ(b.mTikis[1].mBottom, 10);
         // The step is the width divided by the time, 10 / 4 = 2.5.
         EXPECT_FLOAT_EQ(b.mTikis[1].mXStep, 2.5f);
         // The points start at x2 and y2, so the search for x1 ends at once and the list stays
         // empty.
         EXPECT_TRUE(b.mWarpPoints.empty());
       }},
      {"a wall without its height",
       {{"wall1x", "1"}, {"wall1y", "2"}, {"wall1w", "3"}},
       "Expected /wall1y/, /wall1w/ and /wall1h/ for boss wall 1",
       nullptr},
      {"a tiki without its y", {{"tiki1x", "1"}}, "Expected /tiki1y/ for boss tiki 1", nullptr},
      {"a warp point without its y",
       {{"x1", "1"}, {"y1", "2"}, {"x2", "3"}},
       "You must have an x<num> for every y<num> and v.v",
       nullptr},
  };
  // Enough attributes for a boss to load without error. MoveMode is left out, so the hover pair is
  // required here.
  const std::map<std::string, std::string> kBase = {
      {"hpdec", "5"},    {"minhover", "1"},  {"maxhover", "2"},  {"minfire", "10"},
      {"maxfire", "20"}, {"minbullet", "1"}, {"maxbullet", "2"}, {"movespeed", "1.5"}};
  for (const Case& aCase : kCases) {
    // All cases load a level called boss1, so the manager is reset to keep one case from seeing
    // another's level or error.
    mMgr->Reset();
    // A fresh copy for each case, so erasures and overrides don't carry over to the next.
    std::map<std::string, std::string> anAttributes = kBase;
    for (const auto& [aName, aValue] : aCase.mChanges) {
      if (aValue == nullptr)
        anAttributes.erase(aName);
      else
        anAttributes[aName] = aValue;
    }
    const bool isLoaded = Load(InLevel("<Boss type=\"3\" art=\"" + std::string(aCase.mArt) + "\"" +
                                       Attributes(anAttributes) + "/>"));
    if (aCase.mError.empty()) {
      // The message names the row, as all cases share this line. A failure ends the whole test,
      // because the check below would otherwise work on a boss that isn't there.
      ASSERT_TRUE(isLoaded) << aCase.mWhat << ": " << mMgr->GetErrorText();
    } else {
      // The manager's text ends with a position, which At(3) supplies, so the table holds just the
      // message itself.
      EXPECT_EQ(mMgr->GetErrorText(), aCase.mError + At(3)) << aCase.mWhat;
    }
    // An empty std::function tests as false, which skips the rows that gave nullptr.
    if (aCase.mCheck) aCase.mCheck(*dynamic_cast<Fayn::BossShoot*>(Level("boss1")->mBoss));
  }
  // MoveMode 3 is stored before it fails; the boss stays on the level.
  mMgr->Reset();
  // Compared without the position suffix that the loop above had to add.
  EXPECT_EQ(BossError("MoveMode=\"3\""), "/MoveMode/ must be between 0 and 2");
  // The level can still be looked up after the failed load, and its boss holds the rejected value.
  EXPECT_EQ(dynamic_cast<Fayn::BossShoot*>(Level("boss1")->mBoss)->mMoveMode, 3);
}

// Using avoidcolor together with ColorHelp is reported in a message box, but it is no error: the
// boss loads and keeps its ColorHelp.
TEST_F(BossFileTest, AnAvoidingColourVampireWithColourHelpWarnsOnceAndLoads) {
  Fayn::BossShoot* aBoss = LoadInto(
      "colorvampire=\"true\" avoidcolor=\"true\" vamphealthinc=\"1\" vampcolorchangemin=\"2\" "
      "vampcolorchangemax=\"3\" ColorHelp=\"50\"");
  ASSERT_NE(aBoss, nullptr) << mMgr->GetErrorText();
  EXPECT_EQ(aBoss->mColorHelp, 50);
  // The fixture's mGame is a test application that collects message boxes in a list, so the
  // warning can be read back.
  const auto& aBoxes = static_cast<PlayfieldTestApp*>(mGame)->mMessageBoxes;
  // Must hold before the first box is read, and also shows that the warning came just once.
  ASSERT_EQ(aBoxes.size(), 1u);
  EXPECT_EQ(
      aBoxes[0],
      "Yo: You have a color vamp boss with /avoidcolor/ set to true,\nbut you also defined /ColorHelp/: "
      "these aren't used together, fyi.");
}

}  // namespace
