// The playfield with soft particle images in the particle globals and a recording 3D device to draw on,
// for the effects built from particle systems.
#pragma once

#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <algorithm>
#include <memory>
#include <vector>

class ParticleEffectsTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    for (Fayn::ResourceId anId :
         {Fayn::IMAGE_PARTICLE_RING_ID, Fayn::IMAGE_PARTICLE_STARBURST_ID, Fayn::IMAGE_PARTICLE_BEAM_ID,
          Fayn::IMAGE_PARTICLE_BIG_STAR_ID, Fayn::IMAGE_PARTICLE_ROUND_ID,
          Fayn::IMAGE_PARTICLE_SPIKEYCIRCLE_ID, Fayn::IMAGE_PARTICLE_GAS_ID, Fayn::IMAGE_PARTICLE_CLOUD_ID,
          Fayn::IMAGE_PARTICLE_WAVE_ID, Fayn::IMAGE_PARTICLE_FLAME_STREAK_ID,
          Fayn::IMAGE_PARTICLE_FUZZY_CIRCLE_ID})
      InstallImage(anId, 1, 1);
    InstallImage(Fayn::IMAGE_PARTICLE_CLOUD_ANIM_ID, 4, 4);
    LoadArt();
    m3D = std::make_unique<Support::Scoped3DDevice>();
    mTarget = std::make_unique<Support::RenderTargetImage>();
    mGraphics = std::make_unique<Fayn::Graphics>(mTarget.get());
  }
  void TearDown() override {
    // The shared maps a bomb explosion locks belong to this test's display, which goes first.
    delete mGame->mSharedRenderTargetPool;
    mGame->mSharedRenderTargetPool = nullptr;
    mGraphics.reset();
    mTarget.reset();
    m3D.reset();
    PlayfieldTest::TearDown();
  }

  // Art loaded into the application's shared images: before the device, which goes first.
  virtual void LoadArt() {}

  // The images one draw call drew; it leaves the context as it found it.
  template <class Drawable>
  std::vector<Fayn::Image*> Drawn(Drawable& theDrawable) {
    m3D->mDevice.mBltImages.clear();
    theDrawable.Draw(mGraphics.get());
    EXPECT_FALSE(mGraphics->GetColorizeImages());
    EXPECT_EQ(mGraphics->GetDrawMode(), 0);
    return m3D->mDevice.mBltImages;
  }
  static int CountOf(const std::vector<Fayn::Image*>& theImages, Fayn::Image* theImage) {
    return int(std::count(theImages.begin(), theImages.end(), theImage));
  }

  std::unique_ptr<Support::Scoped3DDevice> m3D;
  std::unique_ptr<Fayn::MemoryImage> mTarget;
  std::unique_ptr<Fayn::Graphics> mGraphics;
};
