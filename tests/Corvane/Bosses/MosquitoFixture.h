// The fixture level's mosquito in play for the mosquito's tests: no volley, hover or teleport due unless a
// test asks, its art installed with a width for each picture so that drawn rectangles name them.
#pragma once

#include "BossFixture.h"

#include "Corvane/Bosses/BossClasses.h"

#include <map>
#include <string>

class MosquitoTest : public BossTest {
 protected:
  Fayn::BossMosquito& StartMosquito() {
    auto& aBoss = dynamic_cast<Fayn::BossMosquito&>(StartShooter(5, "mosquito"));
    aBoss.mFireTimer = aBoss.mMinFire = aBoss.mMaxFire = 100000;
    aBoss.mMinHover = aBoss.mMaxHover = aBoss.mHoverTimer = 100000;
    aBoss.mTeleportTimer = -1;
    aBoss.mFreezeMovement = true;
    aBoss.SetXY(320, 100);
    InstallMosquitoArt();
    return aBoss;
  }

  // Cel widths: the body poses 100-102, the eyes 30-32, the chew cels 13, the crumbs 7, the bugs 5, 6 and
  // 8, the red ball 40.
  void InstallMosquitoArt() {
    struct Art {
      Fayn::ResourceId mId;
      int mCelWidth;
      int mColumns;
    };
    const Art kArt[] = {
        {Fayn::IMAGE_BOSS_MOSQUITO_IDLE_ID, 100, 1},     {Fayn::IMAGE_BOSS_MOSQUITO_THROW_ID, 101, 1},
        {Fayn::IMAGE_BOSS_MOSQUITO_HIT_ID, 102, 1},      {Fayn::IMAGE_BOSS_MOSQUITO_EYES_WIDE_ID, 30, 1},
        {Fayn::IMAGE_BOSS_MOSQUITO_EYES_HALF_ID, 31, 1}, {Fayn::IMAGE_BOSS_MOSQUITO_EYES_CLOSED_ID, 32, 1},
        {Fayn::IMAGE_BOSS_MOSQUITO_CHEW_ID, 13, 4},      {Fayn::IMAGE_BOSS_MOSQUITO_ROCK_ID, 7, 3},
        {Fayn::IMAGE_BOSS_MOSQUITO_BUG1_ID, 5, 1},       {Fayn::IMAGE_BOSS_MOSQUITO_BUG2_ID, 6, 1},
        {Fayn::IMAGE_BOSS_MOSQUITO_BUG3_ID, 8, 1},       {Fayn::IMAGE_RED_BALL_ID, 40, 1},
        {Fayn::IMAGE_BOSS_MOSQUITO_BANDAGED_ID, 103, 1}};
    for (const Art& anArt : kArt) {
      Fayn::Image* anImage = InstallImage(anArt.mId, 1, anArt.mColumns);
      anImage->mWidth = anArt.mCelWidth * anArt.mColumns;
      anImage->mHeight = 20;
    }
  }

  // The name of a picture by its cel width; "?" for any other.
  static std::string MosquitoPicture(int theCelWidth) {
    static const std::map<int, std::string> kByWidth = {
        {100, "idle"},     {101, "throw"},      {102, "hit"}, {30, "eyes-wide"},
        {31, "eyes-half"}, {32, "eyes-closed"}, {13, "chew"}, {7, "rock"},
        {5, "bug"},        {6, "bug"},          {8, "bug"},   {40, "ball"}};
    const auto it = kByWidth.find(theCelWidth);
    return it != kByWidth.end() ? it->second : "?";
  }

  // A shot of the mosquito's own, in flight at (x, y) or still waiting inside the boss.
  static Fayn::BossBullet& SwarmShot(Fayn::BossMosquito& theBoss, float x, float y, int theFireDelay = 0) {
    Fayn::BossBullet& b = theBoss.mBullets.emplace_back(theBoss.CreateBossBullet());
    b.mX = x;
    b.mY = y;
    b.mFireDelay = theFireDelay;
    return b;
  }

  static Fayn::MosquitoBall* SwarmOf(const Fayn::BossBullet& theShot) {
    return static_cast<Fayn::MosquitoBall*>(theShot.mUserPtr);
  }
};
