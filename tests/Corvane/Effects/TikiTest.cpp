// A boss fight's tiki: what dims it, how it bursts, and what it does when the boss gave it no picture, no
// side, or copied it after it had its burst.
#include "ParticleEffectsFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Effects/Tiki.h"

#include "AELib/Composition.h"
#include "AELib/CumulativeTransform.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Fayn::Tiki;

// Keeps the opacity of each draw and counts its updates.
class RecordingComposition : public AELib::Composition {
 public:
  std::vector<float> mOpacities;
  int mUpdates = 0;
  void Draw(Fayn::Graphics*, AELib::CumulativeTransform* theTransform, int, float) override {
    mOpacities.push_back(theTransform->mOpacity);
  }
  void Update() override { ++mUpdates; }
};

using TikiTest = ParticleEffectsTest;

Tiki ArmedTiki(Fayn::Boss* theOwner) {
  Tiki aTiki;
  aTiki.Init(theOwner);
  aTiki.SetIsLeft(true);
  aTiki.mX = 100;
  aTiki.mY = 100;
  aTiki.mAlpha = 255;
  return aTiki;
}

std::unique_ptr<Fayn::Bullet> BallAt(float x, float y) {
  auto aBall = std::make_unique<Fayn::Bullet>();
  aBall->SetPos(x, y);
  return aBall;
}

// A boss fading to 100 dims the picture to 100/255 and the burst to 100.
TEST_F(TikiTest, AFadingBossDimsPictureAndBurst) {
  Support::TestBoss aBoss;
  RecordingComposition aPicture;
  Tiki aTiki = ArmedTiki(&aBoss);
  aTiki.mComposition = &aPicture;
  aTiki.mExplosion = std::make_unique<Fayn::PIEffect>();
  bool isHit = false;
  const auto aBall = BallAt(130, 150);
  ASSERT_TRUE(aTiki.Collides(aBall.get(), &isHit));
  EXPECT_TRUE(isHit);
  aTiki.Draw(mGraphics.get());
  EXPECT_EQ(aTiki.mExplosion->mColor.mAlpha, 255);
  aBoss.mAlpha = 100;
  aTiki.Draw(mGraphics.get());
  EXPECT_EQ(aPicture.mOpacities, (std::vector<float>{1.0f, 100.0f / 255}));
  EXPECT_EQ(aTiki.mExplosion->mColor.mAlpha, 100);

  // Fading out, it lets a second ball through; the burst plays to its end.
  EXPECT_FALSE(aTiki.Collides(aBall.get(), &isHit));
  EXPECT_FALSE(isHit);
  aTiki.mExplosion->mFrameNum = 1;  // played past its end
  int anUpdates = 0;
  while (aTiki.mExploding && anUpdates < 1000) {
    aTiki.Update();
    ++anUpdates;
  }
  EXPECT_FALSE(aTiki.mExploding);
  EXPECT_EQ(aPicture.mUpdates, anUpdates);
}

// Without a picture it neither updates nor draws one; without a side a hit counts but nothing bursts.
TEST_F(TikiTest, MissingPictureOrSideIsSkipped) {
  Tiki aTiki;
  aTiki.mAnchor = Fayn::TRect<int>(74, 70, 75, 104);
  aTiki.mAlpha = 255;
  aTiki.Update();
  aTiki.Draw(mGraphics.get());
  bool isHit = false;
  const auto aBall = BallAt(20, 20);
  EXPECT_TRUE(aTiki.Collides(aBall.get(), &isHit));
  EXPECT_TRUE(aTiki.mHit);
  aTiki.Update();
  EXPECT_FALSE(aTiki.mExploding) << "no burst to wait for";
}

// Copies made after the side was set (the boss's list growing) never share the burst.
TEST_F(TikiTest, CopiesNeverShareTheBurst) {
  Support::TestBoss aBoss;
  std::vector<Tiki> aTikis;
  for (int i = 0; i < 5; ++i) {
    Tiki aTiki = ArmedTiki(&aBoss);
    aTiki.mExplosion = std::make_unique<Fayn::PIEffect>();
    aTikis.push_back(aTiki);
    aTikis.back().mExplosion = std::make_unique<Fayn::PIEffect>();
  }
  std::vector<Tiki> aCopies = aTikis;
  for (const Tiki& aCopy : aCopies) EXPECT_EQ(aCopy.mExplosion, nullptr);
  for (const Tiki& aTiki : aTikis) EXPECT_NE(aTiki.mExplosion, nullptr);
  EXPECT_EQ(aCopies[2].mX, 100.0f);
}

}  // namespace
