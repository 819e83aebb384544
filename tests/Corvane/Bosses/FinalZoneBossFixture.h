// The stone head and its volcano in play for the boss tests: the level "stonehead" of
// tests/Support/stonehead-levels.xml started on the test board (the volcano its secondary boss), or
// "stoneheadalone" without a volcano. The art the two bosses draw is installed with a width of its own per
// picture, so a drawn frame reads as the pictures in their order.
#pragma once

#include "BossFixture.h"

#include "AELib/Composition.h"
#include "Corvane/Bosses/BossStoneHead.h"
#include "Corvane/Bosses/BossVolcano.h"

#include <string>

class FinalZoneBossTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    LoadSupportLevelFile("stonehead-levels.xml");
  }

  // Each picture a width of its own; the rocks four cels, the faces and eyes three, the hit four.
  void InstallFinalZoneArt() {
    struct Art {
      Fayn::ResourceId mId;
      int mWidth;
      int mColumns;
    };
    const Art kArt[] = {
        {Fayn::IMAGE_BOSS_STONEHEAD_FACES_ID, 360, 3}, {Fayn::IMAGE_BOSS_STONEHEAD_EYES_ID, 90, 3},
        {Fayn::IMAGE_BOSS_STONEHEAD_ROCKS_ID, 80, 4},  {Fayn::IMAGE_BOSS_STONEHEAD_FOG1_ID, 31, 1},
        {Fayn::IMAGE_BOSS_STONEHEAD_FOG2_ID, 32, 1},   {Fayn::IMAGE_BOSS_VOLCANO_WINGS_ID, 150, 3},
        {Fayn::IMAGE_BOSS_VOLCANO_HAND_ID, 160, 4},    {Fayn::IMAGE_BOSS_VOLCANO_HEAD_BOWL_ID, 70, 1},
        {Fayn::IMAGE_BOSS_VOLCANO_HEAD_ID, 71, 1},     {Fayn::IMAGE_BOSS_VOLCANO_JAW_ID, 72, 1},
        {Fayn::IMAGE_BOSS_VOLCANO_HIT_ID, 220, 4}};
    for (const Art& anArt : kArt) {
      Fayn::Image* anImage = InstallImage(anArt.mId, 1, anArt.mColumns);
      anImage->mWidth = anArt.mWidth;
      anImage->mHeight = 20;
    }
  }

  // The stone head of theId fighting: shown, standing still, its art and the volcano's installed.
  Fayn::BossStoneHead& StartHead(const std::string& theId = "stonehead") {
    auto& aHead = dynamic_cast<Fayn::BossStoneHead&>(StartShooter(5, theId));
    // After the start, whose groups bind the fixture's own pictures.
    InstallFinalZoneArt();
    aHead.mFreezeMovement = true;
    aHead.SetXY(320, 140);
    return aHead;
  }

  Fayn::BossVolcano* LevelVolcano() {
    return dynamic_cast<Fayn::BossVolcano*>(mBoard->mLevel->mSecondaryBoss);
  }

  // The volcano fighting as the level's boss, as the stone head's handover leaves it.
  Fayn::BossVolcano& StartVolcano() {
    StartHead();
    mBoard->mLevel->SwitchToSecondaryBoss();
    Fayn::BossVolcano& aVolcano = *LevelVolcano();
    aVolcano.mAlpha = 255;
    aVolcano.mFreezeMovement = true;
    aVolcano.SetXY(320, 140);
    aVolcano.mDestX = 320;
    return aVolcano;
  }

  // A hit that counts, from full health or theHP.
  static bool HitAt(Fayn::Boss& theBoss, float theHP) {
    theBoss.mHP = theHP;
    return theBoss.DoHit(nullptr, false);
  }
};
