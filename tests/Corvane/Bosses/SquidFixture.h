// The fixture's squid ("squid": a shield of two points a quadrant, aimed shots), or the game's own of its
// level file, in play on the boss fixture. Every composition file the squid loads is a manager of its own
// with the three quadrant compositions and the ink splash; its pictures are installed with widths that tell
// them apart.
#pragma once

#include "BossFixture.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossSquid.h"
#include "Support/TestCompositions.h"

#include <map>
#include <string>

class SquidTest : public BossTest {
 protected:
  // Lengths of the test compositions, in updates.
  static constexpr int kNormalLength = 80;
  static constexpr int kHitLength = 30;
  static constexpr int kExplodeLength = 60;
  static constexpr int kSplashLength = 90;

  // The squid fighting, hovering in place with no volley due: theKills zone-5 wins in the profile, in
  // heroic mode or not; the fixture's "squid" level or another of the level file in force.
  Fayn::BossSquid& StartSquid(int theKills = 1, bool isHeroic = false,
                              const std::string& theLevelId = "squid") {
    if (mGame->mProfileMgr == nullptr) mGame->mProfileMgr = new Fayn::ProfileMgr();
    if (mGame->mProfile == nullptr) mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    mGame->mProfile->GetAdvModeVars()->mBossWins[4] = theKills;
    mBoard->mHardMode = isHeroic;
    mGame->mCompositionMaker = [] {
      return new OwnedTestCompositions({{"NormalQuad", kNormalLength},
                                        {"HitQuad", kHitLength},
                                        {"ExplodeQuad", kExplodeLength},
                                        {"Main", kSplashLength}});
    };
    AddFixtureResourceGroups({"Boss5", "Underwater"});
    auto& aSquid = dynamic_cast<Fayn::BossSquid&>(StartShooter(5, theLevelId));
    InstallSquidArt();
    for (Fayn::SquidAnim* anAnim : {&aSquid.mBodyAnim, &aSquid.mLeftLegAnim, &aSquid.mRightLegAnim})
      anAnim->mImage =
          Fayn::GetImageRefById(anAnim == &aSquid.mBodyAnim      ? Fayn::IMAGE_BOSS_SQUID_BODY_ID
                                : anAnim == &aSquid.mLeftLegAnim ? Fayn::IMAGE_BOSS_SQUID_LEG_LEFT_ID
                                                                 : Fayn::IMAGE_BOSS_SQUID_LEG_RIGHT_ID);
    aSquid.mDeathImage = Fayn::IMAGE_BOSS_SQUID_BANDAGED;
    aSquid.SetXY(320, 100);
    aSquid.mHoverTimer = aSquid.mMinHover = aSquid.mMaxHover = 100000;
    aSquid.mFireTimer = aSquid.mMinFire = aSquid.mMaxFire = 100000;
    aSquid.mTeleportTimer = -1;
    aSquid.mColorVampire = false;
    return aSquid;
  }

  // The squid of the game's own level file ("boss5" of data/levels/levels.xml) as StartSquid leaves it,
  // but patrolling, hovering and firing as the file says, its first volley due at once. The file is loaded
  // once: the board's level copy holds on to its manager.
  Fayn::BossSquid& StartLevelFileSquid(int theKills, bool isHeroic) {
    if (mGame->mLevelMgr->GetLevelById("boss5") == nullptr) LoadStandinLevels();
    const auto& aFile = dynamic_cast<const Fayn::BossSquid&>(Definition("boss5"));
    Fayn::BossSquid& aSquid = StartSquid(theKills, isHeroic, "boss5");
    aSquid.mMinHover = aFile.mMinHover;
    aSquid.mMaxHover = aFile.mMaxHover;
    aSquid.mHoverTimer = aFile.mMinHover;
    aSquid.mMinFire = aFile.mMinFire;
    aSquid.mMaxFire = aFile.mMaxFire;
    aSquid.mFireTimer = 1;
    return aSquid;
  }

  // Each picture a width of its own; the cel sheets with the cels the stand-in art gives them.
  void InstallSquidArt() {
    for (const auto& [anId, aName] : ArtNames()) {
      const int aColumns = Columns(anId);
      Fayn::Image* anImage = InstallImage(anId, 1, aColumns);
      anImage->mWidth = aColumns * Width(aName);
      anImage->mHeight = 20;
    }
  }

  static int Columns(Fayn::ResourceId theId) {
    if (theId == Fayn::IMAGE_BOSS_SQUID_BODY_ID) return 3;
    if (theId == Fayn::IMAGE_BOSS_SQUID_LEG_LEFT_ID) return 5;
    if (theId == Fayn::IMAGE_BOSS_SQUID_LEG_RIGHT_ID) return 7;
    if (theId == Fayn::IMAGE_BOSS_SQUID_THROW_LEFT_ID || theId == Fayn::IMAGE_BOSS_SQUID_THROW_RIGHT_ID)
      return 4;
    if (theId == Fayn::IMAGE_BOSS_SQUID_EYES_ID || theId == Fayn::IMAGE_BOSS_SQUID_SQUIRT_ID) return 3;
    return 1;
  }

  static const std::map<Fayn::ResourceId, std::string>& ArtNames() {
    static const std::map<Fayn::ResourceId, std::string> kNames = {
        {Fayn::IMAGE_BOSS_SQUID_HEAD_ID, "head"},
        {Fayn::IMAGE_BOSS_SQUID_HEAD_DARK_ID, "head-dark"},
        {Fayn::IMAGE_BOSS_SQUID_BODY_ID, "body"},
        {Fayn::IMAGE_BOSS_SQUID_LEG_LEFT_ID, "leg-left"},
        {Fayn::IMAGE_BOSS_SQUID_LEG_RIGHT_ID, "leg-right"},
        {Fayn::IMAGE_BOSS_SQUID_THROW_LEFT_ID, "throw-left"},
        {Fayn::IMAGE_BOSS_SQUID_THROW_RIGHT_ID, "throw-right"},
        {Fayn::IMAGE_BOSS_SQUID_MOUTH_OPEN_ID, "mouth"},
        {Fayn::IMAGE_BOSS_SQUID_MOUTH_OPEN_DARK_ID, "mouth-dark"},
        {Fayn::IMAGE_BOSS_SQUID_EYES_ID, "eyes"},
        {Fayn::IMAGE_BOSS_SQUID_SQUIRT_ID, "squirt"},
        {Fayn::IMAGE_BOSS_SQUID_GLOBULE1_ID, "glob"},
        {Fayn::IMAGE_BOSS_SQUID_GLOBULE2_ID, "droplet"},
        {Fayn::IMAGE_BOSS_SQUID_DARK_CLOUD_ID, "cloud"},
        {Fayn::IMAGE_BOSS_SQUID_BANDAGED_ID, "bandaged"}};
    return kNames;
  }

  // A cel's width, by picture: 20 and up in steps of 2.
  static int Width(const std::string& theName) {
    int aWidth = 20;
    for (const auto& [anId, aName] : ArtNames()) {
      if (aName == theName) return aWidth;
      aWidth += 2;
    }
    return 0;
  }

  // The name of the picture a cel width belongs to; "?" for another.
  static std::string NameOfWidth(int theWidth) {
    for (const auto& [anId, aName] : ArtNames())
      if (Width(aName) == theWidth) return aName;
    return "?";
  }

  // A shot the base has just made at the squid's centre, of theType.
  static Fayn::BossBullet& NewShot(Fayn::BossSquid& theSquid, int32_t theType = Fayn::kAimedShot) {
    Fayn::BossBullet& b = theSquid.mBullets.emplace_back();
    b.mId = int32_t(theSquid.mBullets.size());
    b.mX = theSquid.mX;
    b.mY = theSquid.mY;
    b.mVX = 1;
    b.mVY = 2;
    b.mShotType = theType;
    return b;
  }

  // A glob in flight at (x, y) on a thrown shot.
  static Fayn::BossBullet& ThrownShot(Fayn::BossSquid& theSquid, float x, float y) {
    Fayn::BossBullet& b = NewShot(theSquid);
    b.mUserInt1 = 3;
    b.mX = x;
    b.mY = y;
    auto* aGlob = new Fayn::InkParticle();
    aGlob->mImage = Fayn::IMAGE_BOSS_SQUID_GLOBULE1;
    aGlob->mX = x;
    aGlob->mY = y;
    aGlob->mScaleX = 0.7f;
    aGlob->mScaleY = 0.8f;
    aGlob->mAngle = 0.5f;
    aGlob->mSpeed = 3;
    b.mUserPtr = aGlob;
    return b;
  }

  static TestComposition* QuadComp(Fayn::BossSquid& theSquid, int q, const char* theName) {
    return static_cast<TestComposition*>(theSquid.QuadData(q)->Comp(theName));
  }
};
