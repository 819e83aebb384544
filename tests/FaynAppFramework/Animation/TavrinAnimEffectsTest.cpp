// Particle effects attached by frame commands: where an effect is looked for and in what order, how far a
// late sprite's effect is caught up, when effects go (dead, or their sprite gone), drawing behind or in
// front, emitters that trail their sprite, seeding that copies share or not, and "once".
#include "AnimationFixture.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "StandinEffects.h"
#include "Support/FileContents.h"
#include "Support/PIEffectFiles.h"
#include "Support/RecordingImage.h"
#include "Support/TestResourceManager.h"

namespace {

using AnimTest::AnimationTest;
using AnimTest::Frames;
using AnimTest::RecordingListener;

class TavrinAnimEffectsTest : public AnimationTest {
 protected:
  void TearDown() override {
    mApp.mResourceManager = mAppResources;
    AnimationTest::TearDown();
  }
  // A stand-in effect file of the recipe ("burst" dies out within a second, "flame" burns on) at thePath.
  void PutEffect(const std::string& thePath, const std::string& theRecipe, uint32_t theColour = 0xFF40C040u) {
    Standin::EffectRecipe aRecipe;
    aRecipe.mKey = "TEST";
    aRecipe.mRecipe = theRecipe;
    aRecipe.mColour = theColour;
    aRecipe.mSize = 6;
    aRecipe.mLife = 0.3f;
    std::filesystem::create_directories(std::filesystem::path(Path(thePath)).parent_path());
    ASSERT_TRUE(Standin::WriteStandinEffect(aRecipe, {}, Path(thePath)));
  }
  // A main sprite of theCount frames at theRate whose frame 0 runs the commands.
  static Qam::File MainWith(std::vector<std::pair<std::string, std::string>> theCommands, int theCount = 10,
                            float theRate = 100) {
    Qam::Sprite aMain = Frames("main", theCount, theRate);
    aMain.mFrames[0].mCommands = std::move(theCommands);
    return OneImageFile(aMain);
  }
  std::unique_ptr<Fayn::TavrinAnim> LoadAt(const Qam::File& theFile, const std::string& theName) {
    auto anAnim = std::make_unique<Fayn::TavrinAnim>(7, &mListener);
    EXPECT_TRUE(anAnim->LoadFile(PutQam(theFile, theName))) << anAnim->mError;
    return anAnim;
  }
  // Writes the file, its folders first.
  void Put(const std::string& theName, const std::string& theData) {
    std::filesystem::create_directories(std::filesystem::path(Path(theName)).parent_path());
    Write(theName, theData);
  }
  static std::vector<Fayn::TAParticleEffect>& Records(Fayn::TavrinAnim& theAnim) {
    return theAnim.mMainSpriteInst->mParticleEffectVector;
  }
  static void Updates(Fayn::TavrinAnim& theAnim, int theCount) {
    for (int i = 0; i < theCount; ++i) theAnim.Update();
  }
  RecordingListener mListener;
  Fayn::ResourceManager* const mAppResources = mApp.mResourceManager;
};

TEST_F(TavrinAnimEffectsTest, AnEffectComesFromTheFirstSourceThatHasIt) {
  // The animation lies in anims/a/b: the near path of effect N is anims/a/b/N/N, the up path anims/a/N/N.
  enum Source {
    kListener = 1,
    kNearRes = 2,
    kUpRes = 4,
    kIdRes = 8,
    kNearFile = 16,
    kUpFile = 32,
    kIp3 = 64
  };
  struct Case {
    const char* mName;
    int mSources;
    int mExpected;  // 0: nothing attached
  };
  const Case aCases[] = {
      {"fxall", 127, kListener},  {"fxnear", 126, kNearRes}, {"fxup", 124, kUpRes},   {"fxid", 120, kIdRes},
      {"fxfile", 112, kNearFile}, {"fxupfile", 96, kUpFile}, {"fxproject", 64, kIp3}, {"fxnone", 0, 0},
  };
  std::string aManifest = "<ResourceManifest><Resources id='Anims'>";
  for (const Case& aCase : aCases) {
    const std::string n = aCase.mName;
    if (aCase.mSources & kListener) mListener.mEffects.push_back(n);
    // Paths are matched without regard to case.
    if (aCase.mSources & kNearRes)
      aManifest += "<PIEffect id='NEAR_" + n + "' path='Anims/A/B/" + n + "/" + n + ".ppf'/>";
    if (aCase.mSources & kUpRes)
      aManifest += "<PIEffect id='UP_" + n + "' path='anims/a/" + n + "/" + n + ".PPF'/>";
    if (aCase.mSources & kIdRes)
      aManifest += "<PIEffect id='PIEFFECT_" + Fayn::StringToUpper(n) + "' path='x.ppf'/>";
    if (aCase.mSources & kNearFile) Put("anims/a/b/" + n + "/" + n + ".ppf", TestSupport::EmptyEffectFile());
    if (aCase.mSources & kUpFile) Put("anims/a/" + n + "/" + n + ".ppf", TestSupport::EmptyEffectFile());
    if (aCase.mSources & kIp3) Put("anims/a/b/" + n + "/" + n + ".ip3", TestSupport::SampleProjectFile(8));
  }
  PutPng("anims/a/b/red.png", 8, 4, 0xFFFF0000);
  Put("properties/anims.xml", aManifest + "</Resources></ResourceManifest>");
  TestSupport::TestResourceManager aManager(&mApp);
  ASSERT_TRUE(aManager.ParseResourcesFile("properties/anims.xml")) << aManager.GetErrorText();
  mApp.mResourceManager = &aManager;

  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mName);
    const std::string n = aCase.mName;
    // Twice the same effect: a found resource is loaded once and duplicated for each.
    auto anAnim = LoadAt(MainWith({{"addparticleeffect", n}, {"addparticleeffect", n}, {"marker", "after"}}),
                         "anims/a/b/test.qam");
    mListener.mEvents.clear();
    ASSERT_TRUE(anAnim->Play(0));
    EXPECT_EQ(mListener.Events("command marker").size(), 1u);
    EXPECT_EQ(mListener.Events("effect").size(), 2u);
    std::vector<Fayn::TAParticleEffect>& aRecords = Records(*anAnim);
    if (aCase.mExpected == 0) {
      EXPECT_TRUE(aRecords.empty());
      continue;
    }
    ASSERT_EQ(aRecords.size(), 2u);
    const std::string anId = aRecords[0].mEffectResRef.GetId();
    const std::string aFile = aRecords[0].mEffect->mFileName;
    switch (aCase.mExpected) {
      case kListener:
        EXPECT_FALSE(aRecords[0].mEffectResRef.HasResource());
        EXPECT_EQ(aFile, "");
        break;
      case kNearRes:
        EXPECT_EQ(anId, "NEAR_" + n);
        break;
      case kUpRes:
        EXPECT_EQ(anId, "UP_" + n);
        break;
      case kIdRes:
        EXPECT_EQ(anId, "PIEFFECT_FXID");
        break;
      case kNearFile:
        EXPECT_EQ(aFile, "anims/a/b/fxfile/fxfile.ppf");
        break;
      case kUpFile:
        EXPECT_EQ(aFile, "anims/a/fxupfile/fxupfile.ppf");
        break;
      case kIp3:
        EXPECT_EQ(aFile, "anims/a/b/fxproject/fxproject.ip3");
        break;
    }
    if (!anId.empty()) {
      EXPECT_EQ(aManager.mLoads[anId], 1);
      EXPECT_NE(aRecords[0].mEffect, static_cast<Fayn::PIEffect*>(aRecords[0].mEffectResRef));
    }
    if (aCase.mExpected >= kNearFile) {
      EXPECT_EQ(aRecords[0].mEffect->mError, "");
    }
  }
  mApp.mResourceManager = mAppResources;
}

TEST_F(TavrinAnimEffectsTest, AListenersEffectWithAnErrorIsNeverAttached) {
  mListener.mBrokenEffects = {"broken"};
  auto anAnim = LoadAt(MainWith({{"addparticleeffect", "broken"}}), "anims/test.qam");
  ASSERT_TRUE(anAnim->Play(0));
  EXPECT_TRUE(Records(*anAnim).empty());
}

TEST_F(TavrinAnimEffectsTest, ASpriteEnteringLateCatchesItsEffectUp) {
  // Preload 5 at time scale 1 into a sprite of rate 30: 100 x 5 / 30 updates, rounded.
  struct Case {
    int16_t mPreload;
    float mTimeScale;
    int mUpdates;
  };
  const Case aCases[] = {{5, 1.0f, 17}, {0, 1.0f, 0}, {5, 2.0f, 8}, {600, 0.001f, 6000}};
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mUpdates);
    PutEffect("anims/spark/spark.ppf", "flame");
    Qam::File aFile = MainWith({}, 10, 100);
    aFile.mMain->mFrames[0].mAdds.push_back({0, 0, true, false, aCase.mPreload, "kid", aCase.mTimeScale});
    Qam::Sprite aKid = Frames("kid", 10, 30);
    for (Qam::Frame& aFrame : aKid.mFrames) aFrame.mCommands = {{"addparticleeffect", "spark,once"}};
    aFile.mSprites.push_back(aKid);
    auto anAnim = LoadAt(aFile, "anims/test.qam");
    ASSERT_TRUE(anAnim->Play(0));
    const std::vector<Fayn::TAParticleEffect>& aRecords =
        anAnim->GetObjectInst("kid")->mSpriteInst->mParticleEffectVector;
    ASSERT_EQ(aRecords.size(), 1u);
    EXPECT_EQ(aRecords[0].mEffect->mUpdateCnt, aCase.mUpdates);
  }
}

TEST_F(TavrinAnimEffectsTest, EffectsGoWithTheirSpriteOrWhenTheyDieAndKeepTheAnimationActive) {
  PutEffect("anims/flame/flame.ppf", "flame");
  PutEffect("anims/burst/burst.ppf", "burst");
  Qam::File aFile = MainWith({{"addparticleeffect", "burst"}}, 5, 100);
  aFile.mMain->mWorkAreaDuration = 3;
  aFile.mMain->mFrames[0].mAdds.push_back({0, 0, true, false, {}, "kid", {}});
  aFile.mMain->mFrames[1].mRemoves = {0};
  Qam::Sprite aKid = Frames("kid", 4, 100);
  aKid.mFrames[0].mCommands = {{"addparticleeffect", "flame"}};
  aFile.mSprites.push_back(aKid);
  auto anAnim = LoadAt(aFile, "anims/test.qam");
  ASSERT_TRUE(anAnim->Play(0));
  Fayn::TASpriteInst* aKidInst = anAnim->GetObjectInst("kid")->mSpriteInst;
  ASSERT_EQ(aKidInst->mParticleEffectVector.size(), 1u);
  // The kid leaves the frame in the first update: its still burning flame goes with it.
  Updates(*anAnim, 1);
  EXPECT_TRUE(aKidInst->mParticleEffectVector.empty());
  ASSERT_EQ(Records(*anAnim).size(), 1u);
  // The main sprite stops on its work area's last frame while its burst still flies.
  Updates(*anAnim, 2);
  EXPECT_FALSE(anAnim->mAnimRunning);
  EXPECT_TRUE(anAnim->IsActive());
  int anUpdates = 0;
  while (anAnim->IsActive() && anUpdates < 1000) {
    anAnim->Update();
    ++anUpdates;
  }
  EXPECT_GT(anUpdates, 10);
  EXPECT_FALSE(anAnim->IsActive());
  EXPECT_TRUE(Records(*anAnim).empty());
}

TEST_F(TavrinAnimEffectsTest, BehindIsDrawnBeforeTheObjectsAndAPlainEffectAfter) {
  PutEffect("anims/back/back.ppf", "flame", 0xFF20E020u);
  PutEffect("anims/front/front.ppf", "flame", 0xFFE02020u);
  for (const bool isMirrored : {false, true}) {
    SCOPED_TRACE(isMirrored);
    Qam::File aFile = MainWith(
        {{"addparticleeffect", "back, behind, x=40, y=30"}, {"addparticleeffect", "front, x=40, y=30"}});
    aFile.mMain->mFrames[0].mAdds.push_back({0, 0, false, false, {}, "dot", {}});
    auto anAnim = std::make_unique<Fayn::TavrinAnim>(7, &mListener);
    ASSERT_TRUE(anAnim->LoadFile(PutQam(aFile), isMirrored));
    ASSERT_TRUE(anAnim->Play(0));
    Updates(*anAnim, 5);
    ASSERT_EQ(Records(*anAnim).size(), 2u);
    // The offset places the effect; mirrored about the middle of the 200 wide rectangle.
    EXPECT_FLOAT_EQ(Records(*anAnim)[0].mEffect->mDrawTransform.m[0][2], isMirrored ? 160.0f : 40.0f);
    EXPECT_FLOAT_EQ(Records(*anAnim)[0].mEffect->mDrawTransform.m[1][2], 30.0f);

    Support::RecordingImage anImage(200, 100);
    Fayn::Graphics g(&anImage);
    anAnim->Draw(&g);
    // The 8 x 4 picture between the green particles of the effect behind and the red ones of the other.
    std::string anOrder;
    for (const Support::CallRecorder::Call& aCall : anImage.mCalls) {
      if (aCall.mName.rfind("Blt", 0) != 0) continue;
      const uint32_t aColour = uint32_t(aCall.mArgs[6]);
      const int aRed = int((aColour >> 16) & 0xFF);
      const int aGreen = int((aColour >> 8) & 0xFF);
      const char aKind = aCall.mArgs[2] == 8 && aCall.mArgs[3] == 4 ? 'o' : aGreen > aRed ? 'b' : 'f';
      if (anOrder.empty() || anOrder.back() != aKind) anOrder += aKind;
    }
    EXPECT_EQ(anOrder, "bof");
  }
}

TEST_F(TavrinAnimEffectsTest, AnAttachedEmitterFollowsTheSpriteAndLeavesItsParticlesBehind) {
  PutEffect("anims/trail/trail.ppf", "flame");
  for (const bool isAttached : {true, false}) {
    SCOPED_TRACE(isAttached);
    auto anAnim =
        LoadAt(MainWith({{"addparticleeffect", isAttached ? "trail,attachemitter,x=5" : "trail,x=5"}}),
               "anims/test.qam");
    ASSERT_TRUE(anAnim->Play(0));
    Updates(*anAnim, 10);
    anAnim->mTransform.LoadIdentity();
    anAnim->mTransform.Translate(100, 20);
    Updates(*anAnim, 1);
    Fayn::PIEffect* anEffect = Records(*anAnim)[0].mEffect;
    const Fayn::FaynMatrix3& anEmitter = anEffect->mEmitterTransform;
    const Fayn::FaynMatrix3& aDraw = anEffect->mDrawTransform;
    EXPECT_GT(anEffect->mCurNumParticles, 0);
    if (isAttached) {
      // New particles come out at the sprite's new place; those out already stay where they are.
      EXPECT_FLOAT_EQ(anEmitter.m[0][2], 105.0f);
      EXPECT_FLOAT_EQ(anEmitter.m[1][2], 20.0f);
      EXPECT_FLOAT_EQ(aDraw.m[0][2], 0.0f);
    } else {
      EXPECT_FLOAT_EQ(anEmitter.m[0][2], 0.0f);
      EXPECT_FLOAT_EQ(aDraw.m[0][2], 105.0f);
      EXPECT_FLOAT_EQ(aDraw.m[1][2], 20.0f);
    }
  }
}

TEST_F(TavrinAnimEffectsTest, CopiesOfAnUnseededPlayerDifferAndACopyOfASeededOneMatches) {
  PutEffect("anims/spark/spark.ppf", "flame");
  auto aSource = LoadAt(MainWith({{"addparticleeffect", "spark"}}), "anims/test.qam");
  auto Seed = [](Fayn::TavrinAnim& theAnim) {
    EXPECT_TRUE(theAnim.Play(0));
    return theAnim.mMainSpriteInst->mParticleEffectVector.back().mEffect->mRand.Serialize();
  };
  std::unique_ptr<Fayn::TavrinAnim> aFirst(aSource->Duplicate());
  std::unique_ptr<Fayn::TavrinAnim> aSecond(aSource->Duplicate());
  EXPECT_NE(Seed(*aFirst), Seed(*aSecond));
  // Seeded by its first effect, the source passes its generator's state to its copy.
  Seed(*aSource);
  std::unique_ptr<Fayn::TavrinAnim> aCopy(aSource->Duplicate());
  EXPECT_EQ(Seed(*aCopy), Seed(*aSource));
  // The player seeded it: the effect's first update does not seed it again.
  EXPECT_FALSE(Records(*aCopy).back().mEffect->mWantsSRand);
}

TEST_F(TavrinAnimEffectsTest, OnceAttachesAnEffectOnlyWhileItIsNotThere) {
  PutEffect("anims/spark/spark.ppf", "flame");
  Qam::File aFile = MainWith({{"addparticleeffect", "spark,once"}}, 4, 100);
  aFile.mMain->mFrames[1].mCommands = {{"addparticleeffect", "spark, once"}};
  aFile.mMain->mFrames[2].mCommands = {{"addparticleeffect", "spark"}};
  auto anAnim = LoadAt(aFile, "anims/test.qam");
  ASSERT_TRUE(anAnim->Play(0));
  Updates(*anAnim, 1);
  EXPECT_EQ(Records(*anAnim).size(), 1u);
  Updates(*anAnim, 1);
  EXPECT_EQ(Records(*anAnim).size(), 2u);
}

}  // namespace
