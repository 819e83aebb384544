// The Boss element's two attribute groups as tables walked in order: a plain row stores its value into
// one field; a rule row runs the rule written beside the table (required values, pairs of numbered
// attributes, values that depend on each other).
#include "BorlLib/MathUtils.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/BossClasses.h"
#include "Corvane/Levels/BossReading.h"

#include <cmath>
#include <limits>

namespace Fayn {

namespace {

using Rule = bool (*)(BossReading&);

// The two required forms make the whole read fail when their attribute is missing. The three plain
// forms leave the field at whatever value it already had, and a rule decides for itself what a
// missing attribute means.
enum Form { kInt, kFloat, kFlag, kRequiredInt, kRequiredFloat, kRule };

// One line of a table. Each helper below fills exactly one of the four pointers and leaves the
// others null, and the required forms in ReadRows depend on that. Members of Boss fit the
// BossShoot pointers too, because a pointer to a base-class member converts to one of the derived
// class.
struct Row {
  const wchar_t* mName;
  Form mForm;
  int32_t BossShoot::*mInt = nullptr;
  float BossShoot::*mFloat = nullptr;
  bool BossShoot::*mFlag = nullptr;
  Rule mRule = nullptr;
};

// The helpers fill Row by position, so the order of its fields is part of their contract: a float
// field needs one nullptr before it, a flag two and a rule three. A new field belongs at the end
// of Row, or every helper has to change.
Row Int(const wchar_t* theName, int32_t BossShoot::*theField) { return {theName, kInt, theField}; }
Row Float(const wchar_t* theName, float BossShoot::*theField) { return {theName, kFloat, nullptr, theField}; }
Row Flag(const wchar_t* theName, bool BossShoot::*theField) {
  return {theName, kFlag, nullptr, nullptr, theField};
}
Row RequiredInt(const wchar_t* theName, int32_t BossShoot::*theField) {
  return {theName, kRequiredInt, theField};
}
Row RequiredFloat(const wchar_t* theName, float BossShoot::*theField) {
  return {theName, kRequiredFloat, nullptr, theField};
}
// The name given here is only a label for the reader of the table. ReadRows never looks it up for
// a rule row, so L"wall%dx" is not formatted there; the rule asks for its own attributes.
Row Special(const wchar_t* theName, Rule theRule) {
  return {theName, kRule, nullptr, nullptr, nullptr, theRule};
}

// Applies the rows strictly in table order and stops at the first one that fails. Fields stored by
// earlier rows keep their new values then, so after false the boss is partly filled. The order
// matters because some rules look at what earlier rows stored.
bool ReadRows(BossReading& r, const std::vector<Row>& theRows) {
  for (const Row& aRow : theRows) {
    switch (aRow.mForm) {
      case kRule:
        if (!aRow.mRule(r)) return false;
        break;
      case kRequiredInt:
      case kRequiredFloat:
        if (!r.Require(aRow.mName)) return false;
        // Both required forms share this case, so the pointer that is set, not the form, picks the
        // conversion.
        if (aRow.mInt != nullptr) r.mBoss.*aRow.mInt = r.Int();
        if (aRow.mFloat != nullptr) r.mBoss.*aRow.mFloat = r.Float();
        break;
      case kInt:
        // Int, Float and Flag convert the attribute found last, so each must directly follow its
        // own successful lookup.
        if (r.Get(aRow.mName)) r.mBoss.*aRow.mInt = r.Int();
        break;
      case kFloat:
        if (r.Get(aRow.mName)) r.mBoss.*aRow.mFloat = r.Float();
        break;
      case kFlag:
        if (r.Get(aRow.mName)) r.mBoss.*aRow.mFlag = r.Flag();
        break;
    }
  }
  return true;
}

// Ink radii are written as floats and kept as whole numbers, truncated toward zero; the file's values are
// hostile, so ones beyond the integer range stop at its ends.
int32_t Truncate(float theValue) {
  // Written as a negated comparison so that NaN, which fails every comparison, ends here and
  // becomes the smallest integer instead of reaching the cast. Otherwise 12.9 gives 12, -12.9
  // gives -12 and 3e9 gives 2147483647.
  if (!(theValue > float(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
  if (!(theValue < float(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
  return int32_t(std::trunc(theValue));
}

// ---- First group: health, walls, tikis, shields and position.

bool HPDec(BossReading& r) {
  if (!r.Require(L"hpdec")) return false;
  // Kept in a local because the next lookup replaces the current value. Without HPDecProxBomb the
  // same amount serves both setters: hpdec 10 alone gives 10 and 10.
  const float aDec = r.Float();
  r.mBoss.SetHPDecPerHit(aDec);
  r.mBoss.SetHPDecPerHitProxBomb(r.Get(L"HPDecProxBomb") ? r.Float() : aDec);
  return true;
}

// One row for three optional attributes that live on the skeleton boss and so can't be reached
// through a BossShoot pointer. With mSkeleton null they are ignored without an error.
bool SkeletonPowerUps(BossReading& r) {
  if (r.mSkeleton == nullptr) return true;
  if (r.Get(L"WpnHPDec")) r.mSkeleton->mWpnHPDec = r.Int();
  if (r.Get(L"SpawnPowerupWhilePoweredUp")) r.mSkeleton->mSpawnPowerupWhilePoweredUp = r.Flag();
  if (r.Get(L"ChanceToSpawnPowerup")) r.mSkeleton->mChanceToSpawnPowerup = r.Int();
  return true;
}

bool WallDownTime(BossReading& r) {
  // Remembers that the attribute was present, whatever its value, so even a WallDownTime of 0
  // rules out TikiHealthRespawn in the next row.
  r.mHadWallDownTime = r.Get(L"WallDownTime");
  if (r.mHadWallDownTime) r.mBoss.mWallDownTime = r.Int();
  return true;
}

bool TikiHealthRespawn(BossReading& r) {
  if (!r.Get(L"TikiHealthRespawn")) return true;
  if (r.mHadWallDownTime) return r.Fail("You can't use both /WallDownTime/ and /TikiHealthRespawn/");
  r.mBoss.mTikiHealthRespawn = r.Int();
  // Overrides the ResetWallsOnHit row, which has already run: a file that sets that flag to true
  // and also gives TikiHealthRespawn ends with false. Moving the flag's row below this one would
  // let the file's value win.
  r.mBoss.mResetWallsOnHit = false;
  return true;
}

// Walls are numbered from 1 and the first missing x ends the list: with wall1x and wall3x but no
// wall2x, only wall 1 is added. Once a wall has its x, the other three numbers are compulsory.
bool Walls(BossReading& r) {
  for (int n = 1; r.Get(StrFormat(L"wall%dx", n)); ++n) {
    const int anX = r.Int();
    int aRest[3];
    const wchar_t* const kRest[] = {L"wall%dy", L"wall%dw", L"wall%dh"};
    for (int i = 0; i < 3; ++i) {
      if (!r.Get(StrFormat(kRest[i], n)))
        return r.Fail(StrFormat("Expected /wall%dy/, /wall%dw/ and /wall%dh/ for boss wall %d", n, n, n, n));
      aRest[i] = r.Int();
    }
    r.mBoss.AddWall(anX, aRest[0], aRest[1], aRest[2], n);
  }
  return true;
}

// Counts like Walls, but only y is compulsory; width, height and time fall back to 0. The number n
// goes third into AddTiki, ahead of the sizes, whereas AddWall takes it last.
bool Tikis(BossReading& r) {
  for (int n = 1; r.Get(StrFormat(L"tiki%dx", n)); ++n) {
    const int anX = r.Int();
    if (!r.Get(StrFormat(L"tiki%dy", n)))
      return r.Fail(StrFormat("Expected /tiki%dy/ for boss tiki %d", n, n));
    const int aY = r.Int();
    const int aWidth = r.Get(StrFormat(L"tiki%dw", n)) ? r.Int() : 0;
    const int aHeight = r.Get(StrFormat(L"tiki%dh", n)) ? r.Int() : 0;
    const int aTime = r.Get(StrFormat(L"tiki%dtime", n)) ? r.Int() : 0;
    r.mBoss.AddTiki(anX, aY, n, aWidth, aHeight, aTime);
  }
  return true;
}

// A rule because the values are read as floats while the fields are whole numbers, which no plain
// form covers. Each radius is optional on its own.
bool InkRadii(BossReading& r) {
  if (r.Get(L"MinInkRad")) r.mBoss.mMinInkRad = Truncate(r.Float());
  if (r.Get(L"MaxInkRad")) r.mBoss.mMaxInkRad = Truncate(r.Float());
  return true;
}

bool InkTarget(BossReading& r) {
  if (r.Get(L"InkTargetsBalls")) r.mBoss.mInkTarget = r.Flag() ? 1 : 0;
  // Tested last so that the screen wins when both attributes are true: the target becomes 1, then
  // 2. A false InkTargetsScreen changes nothing, leaving the 0 or 1 from the line above or the
  // earlier value.
  if (r.Get(L"InkTargetsScreen") && r.Flag()) r.mBoss.mInkTarget = 2;
  return true;
}

// Position is set through setters, not stored in a field, so it can't be a plain row. Either
// coordinate may be given without the other.
bool Position(BossReading& r) {
  if (r.Get(L"x")) r.mBoss.SetX(float(r.Int()));
  if (r.Get(L"y")) r.mBoss.SetY(float(r.Int()));
  return true;
}

// The file gives degrees and the field holds radians, so 180 is stored as about 3.14.
bool ShieldRotSpeed(BossReading& r) {
  if (r.Get(L"ShieldRotSpeed")) r.mBoss.mShieldRotSpeed = BorlLib::DegreesToRadians(r.Float());
  return true;
}

bool WarpPoints(BossReading& r) {
  for (int n = 1; r.Get(StrFormat(L"x%d", n)); ++n) {
    // x must be saved before y is looked up, since r.Int() then yields y. Points are appended, up
    // to the first number without an x.
    const int anX = r.Int();
    if (!r.Get(StrFormat(L"y%d", n))) return r.Fail("You must have an x<num> for every y<num> and v.v");
    r.mBoss.mWarpPoints.emplace_back(anX, r.Int());
  }
  return true;
}

// ---- Second group: shots, movement and colour vampire.

bool ShotType(BossReading& r) {
  if (!r.Get(L"ShotType")) return true;
  // Unknown names give -1 and fail the read with the offending text in the message; a missing
  // ShotType keeps the earlier type. HomingSpeed depends on the type stored here.
  const int aType = BossShotTypeByName(r.mValue);
  if (aType < 0) return r.Fail("Invalid /shottype/ entered for boss: " + ToString(r.mValue));
  r.mBoss.mShotType = aType;
  return true;
}

bool HomingSpeed(BossReading& r) {
  // Must equal the number that BossShotTypeByName gives for "homing". For the other types, 5
  // included, homingspeed is not read at all.
  constexpr int kHomingShot = 3;
  if (r.mBoss.mShotType == kHomingShot && r.Get(L"homingspeed")) r.mBoss.mHomingSpeed = r.Float();
  return true;
}

// The colorvampire row must come first: its flag decides whether these four attributes are
// compulsory or ignored.
bool ColorVampire(BossReading& r) {
  if (!r.mBoss.mColorVampire) return true;
  if (!r.Require(L"avoidcolor")) return false;
  r.mBoss.mAvoidColor = r.Flag();
  int32_t BossShoot::*const kFields[] = {&BossShoot::mVampHealthInc, &BossShoot::mVampColorChangeMin,
                                         &BossShoot::mVampColorChangeMax};
  const wchar_t* const kNames[] = {L"vamphealthinc", L"vampcolorchangemin", L"vampcolorchangemax"};
  for (int i = 0; i < 3; ++i) {
    if (!r.Require(kNames[i])) return false;
    r.mBoss.*kFields[i] = r.Int();
  }
  return true;
}

bool ColorHelp(BossReading& r) {
  if (!r.Get(L"ColorHelp")) return true;
  r.mBoss.mColorHelp = r.Int();
  // Only a notice: the value is already stored and reading goes on. The test needs mAvoidColor, so
  // this row has to follow ColorVampire.
  if (r.mBoss.mColorVampire && r.mBoss.mAvoidColor && gApp != nullptr)
    gApp->MsgBox(
        std::string("You have a color vamp boss with /avoidcolor/ set to true,\nbut you also defined "
                    "/ColorHelp/: these aren't used together, fyi."),
        std::string("Yo"));
  return true;
}

// Reads MoveMode and the hover times, which only a hovering boss needs.
bool MoveMode(BossReading& r) {
  if (!r.Get(L"MoveMode")) return true;
  r.mBoss.mMoveMode = r.Int();
  if (r.mBoss.mMoveMode < 0 || r.mBoss.mMoveMode > 2) return r.Fail("/MoveMode/ must be between 0 and 2");
  return true;
}

// Looks the MoveMode attribute up again instead of trusting mMoveMode, which can't tell a missing
// attribute from a default. Without MoveMode, or with 0, both hover times are compulsory; with 1
// or 2 they are optional, yet still stored when given.
bool Hover(BossReading& r) {
  // Only a MoveMode given and not 0 makes the boss follow the frog instead of hovering.
  const bool isHovering = !r.Get(L"MoveMode") || r.Int() == 0;
  const bool hasMin = r.Get(L"minhover");
  if (hasMin) r.mBoss.mMinHover = r.Int();
  const bool hasMax = r.Get(L"maxhover");
  if (hasMax) r.mBoss.mMaxHover = r.Int();
  if (isHovering && (!hasMin || !hasMax))
    return r.Fail(
        "you must specify /minhover/ and /maxhover/ if you aren't doing MirrorPlayer or OppositePlayer");
  return true;
}

// Only the first affliction with a value counts.
bool FrogAffliction(BossReading& r) {
  struct Affliction {
    const wchar_t* mName;
    int32_t BossShoot::*mField;
  };
  // The order is the priority. An empty value is passed over, so stun="" with poison="50" stores
  // the poison; a written zero counts, so stun="0" with poison="50" stores 0 for stun and never
  // reaches the poison.
  static const Affliction kAfflictions[] = {{L"stun", &BossShoot::mFrogStun},
                                            {L"poison", &BossShoot::mFrogPoison},
                                            {L"hallucinate", &BossShoot::mFrogHallucinate},
                                            {L"SlowShot", &BossShoot::mSlowShot}};
  for (const Affliction& anAffliction : kAfflictions) {
    if (r.Get(anAffliction.mName) && !r.mValue.empty()) {
      r.mBoss.*anAffliction.mField = r.Int();
      break;
    }
  }
  return true;
}

// A file value of 1 is stored as 0, and -2147483648 comes out as 2147483647.
bool SubType(BossReading& r) {
  // Counted from 1 in the file; wraps rather than overflows on the smallest integer.
  if (r.Get(L"subtype")) r.mBoss.mSubType = int32_t(uint32_t(r.Int()) - 1u);
  return true;
}

// Any value other than the two names stores false without an error, unlike ShotType, which rejects
// unknown names.
bool RetalType(BossReading& r) {
  if (r.Get(L"retaltype"))
    r.mBoss.mSineRetaliation =
        BorlLib::StrEquals(r.mValue, L"sine", true) || BorlLib::StrEquals(r.mValue, L"sinusoidal", true);
  return true;
}

// The base speed and the current speed start out equal, which takes a rule because a plain row
// fills one field.
bool MoveSpeed(BossReading& r) {
  if (!r.Require(L"movespeed")) return false;
  r.mBoss.mBaseMoveSpeed = r.Float();
  r.mBoss.mMoveSpeed = r.mBoss.mBaseMoveSpeed;
  return true;
}

}  // namespace

// Turns a shot name into the number kept in mShotType, or -1 when no name matches. Several names
// may share a number: "target" and "targeted" are both 1, "any" and "all" both 5.
int BossShotTypeByName(const FaynString& theName) {
  struct ShotName {
    const wchar_t* mName;
    int mType;
  };
  static const ShotName kNames[] = {{L"straight", 0}, {L"sine", 2},    {L"target", 1}, {L"targeted", 1},
                                    {L"homing", 3},   {L"volcano", 4}, {L"any", 5},    {L"all", 5}};
  for (const ShotName& aName : kNames)
    if (BorlLib::StrEquals(theName, aName.mName, true)) return aName.mType;
  return -1;
}

// The table is built on the first call and shared by all later ones, which works because it holds
// only names, member pointers and functions, nothing of a particular boss. ResetWallsOnHit and
// WallDownTime must stay above TikiHealthRespawn. Only hpdec is compulsory in every case.
bool ReadBossHealthGroup(BossReading& theReading) {
  static const std::vector<Row> kRows = {
      Special(L"hpdec", HPDec),
      Flag(L"cancompact", &Boss::mCanCompact),
      Special(L"WpnHPDec", SkeletonPowerUps),
      Flag(L"drawradius", &Boss::mDrawRadius),
      Int(L"RadiusColorMode", &Boss::mRadiusColorMode),
      Int(L"xshake", &Boss::mXShake),
      Int(L"yshake", &Boss::mYShake),
      Int(L"heartxoff", &Boss::mHeartXOff),
      Int(L"heartyoff", &Boss::mHeartYOff),
      Int(L"ImpatientTimer", &Boss::mImpatientTimer),
      Flag(L"ResetWallsOnHit", &Boss::mResetWallsOnHit),
      Special(L"WallDownTime", WallDownTime),
      Special(L"TikiHealthRespawn", TikiHealthRespawn),
      Special(L"wall%dx", Walls),
      Special(L"tiki%dx", Tikis),
      Int(L"bossradius", &Boss::mBossRadius),
      Int(L"maxbounces", &BossShoot::mMaxBounces),
      Int(L"BallShieldDamage", &BossShoot::mBallShieldDamage),
      Int(L"ShieldHP", &BossShoot::mShieldHP),
      Int(L"TeleportMinTime", &BossShoot::mTeleportMinTime),
      Int(L"TeleportMaxTime", &BossShoot::mTeleportMaxTime),
      Int(L"BombFreqMin", &Boss::mBombFreqMin),
      Int(L"BombFreqMax", &Boss::mBombFreqMax),
      Int(L"BombDuration", &Boss::mBombDuration),
      Int(L"MinInkNum", &BossShoot::mMinInkNum),
      Int(L"MaxInkNum", &BossShoot::mMaxInkNum),
      Special(L"MinInkRad", InkRadii),
      Float(L"MinInkFade", &BossShoot::mMinInkFade),
      Float(L"MaxInkFade", &BossShoot::mMaxInkFade),
      Int(L"InkFadeDelay", &BossShoot::mInkFadeDelay),
      Special(L"InkTargetsBalls", InkTarget),
      Int(L"EnrageDelay", &BossShoot::mEnrageDelay),
      Int(L"BombDelay", &BossShoot::mBombDelay),
      Int(L"startx", &BossShoot::mStartX),
      Int(L"endx", &BossShoot::mEndX),
      Int(L"starty", &BossShoot::mStartY),
      Int(L"endy", &BossShoot::mEndY),
      Special(L"x", Position),
      Flag(L"UseShield", &BossShoot::mUseShield),
      Special(L"ShieldRotSpeed", ShieldRotSpeed),
      Int(L"ShieldRespawnTime", &BossShoot::mShieldRespawnTime),
      Int(L"ShieldPauseTime", &BossShoot::mShieldPauseTime),
      Flag(L"EnrageShieldRestore", &BossShoot::mEnrageShieldRestore),
      Special(L"x%d", WarpPoints),
  };
  return ReadRows(theReading, kRows);
}

// Order to keep: ShotType before homingspeed, and colorvampire before avoidcolor before ColorHelp,
// since each rule reads fields set by the rows ahead of it. minfire, maxfire, minbullet, maxbullet
// and movespeed are compulsory for every boss, the vampire and hover values only under their own
// conditions.
bool ReadBossShotGroup(BossReading& theReading) {
  static const std::vector<Row> kRows = {
      Special(L"ShotType", ShotType),
      Int(L"VolcanoOffscreenDelay", &BossShoot::mVolcanoOffscreenDelay),
      Special(L"homingspeed", HomingSpeed),
      Float(L"retalspeedmin", &BossShoot::mRetalSpeedMin),
      Float(L"retalspeedmax", &BossShoot::mRetalSpeedMax),
      Int(L"shotdelay", &BossShoot::mShotDelay),
      Int(L"retalshotdelay", &BossShoot::mRetalShotDelay),
      Flag(L"EndHoverOnHit", &BossShoot::mEndHoverOnHit),
      Float(L"FlightSpeed", &BossShoot::mFlightSpeed),
      Int(L"MinFlightDist", &BossShoot::mMinFlightDist),
      Flag(L"colorvampire", &BossShoot::mColorVampire),
      Flag(L"strafe", &BossShoot::mStrafe),
      Int(L"enrageamt", &BossShoot::mEnrageAmt),
      Int(L"retalenrageamt", &BossShoot::mRetalEnrageAmt),
      Special(L"avoidcolor", ColorVampire),
      Special(L"ColorHelp", ColorHelp),
      Special(L"MoveMode", MoveMode),
      Float(L"Accel", &BossShoot::mAccel),
      Int(L"MoveDelay", &BossShoot::mMoveDelay),
      Special(L"minhover", Hover),
      RequiredInt(L"minfire", &BossShoot::mMinFire),
      RequiredInt(L"maxfire", &BossShoot::mMaxFire),
      Flag(L"NormalPassUnder", &Boss::mNormalPassUnder),
      Special(L"stun", FrogAffliction),
      RequiredFloat(L"minbullet", &BossShoot::mMinBullet),
      RequiredFloat(L"maxbullet", &BossShoot::mMaxBullet),
      Special(L"subtype", SubType),
      Int(L"maxbullets", &BossShoot::mMaxBullets),
      Int(L"retaliation", &BossShoot::mRetaliation),
      Flag(L"SineShotsTargetPlayer", &BossShoot::mSineShotsTargetPlayer),
      Int(L"MinSineShotTime", &BossShoot::mMinSineShotTime),
      Int(L"MaxSineShotTime", &BossShoot::mMaxSineShotTime),
      Special(L"retaltype", RetalType),
      Float(L"minamp", &BossShoot::mMinAmp),
      Float(L"maxamp", &BossShoot::mMaxAmp),
      Float(L"minfreq", &BossShoot::mMinFreq),
      Float(L"maxfreq", &BossShoot::mMaxFreq),
      Float(L"MinSineYInc", &BossShoot::mMinSineYInc),
      Float(L"MaxSineYInc", &BossShoot::mMaxSineYInc),
      Float(L"MinSineXInc", &BossShoot::mMinSineXInc),
      Float(L"MaxSineXInc", &BossShoot::mMaxSineXInc),
      Special(L"movespeed", MoveSpeed),
      Int(L"decminhover", &BossShoot::mDecMinHover),
      Int(L"decmaxhover", &BossShoot::mDecMaxHover),
      Int(L"decminfire", &BossShoot::mDecMinFire),
      Int(L"decmaxfire", &BossShoot::mDecMaxFire),
  };
  return ReadRows(theReading, kRows);
}

}  // namespace Fayn
