// The application's effect pools and its composition cache: lending and giving back, the fall-through to
// the effect files, compositions loaded once and copied, and the composition loader's two hooks.
#include "Support/PlayfieldFixture.h"
#include "Support/PIEffectFiles.h"

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "AELib/Layer.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "PaxWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds the effect pools and composition cache by hand inside the fixture's mGame, then checks by
// pointer which object a request hands out: a pooled one, the stored one or a fresh copy. A
// request marks a pool half as in use and a release clears that mark, so the order of calls within
// a test decides what the next request returns. The composition tests do the same through
// LoadComposition, whose resource prefix is static state shared between tests. The last two tests
// run a real game start on a linked data folder and inspect what loading left in the same
// containers.
const char* const kTorchFlameFile = "images/1200/particles/TORCHFLAME/TORCHFLAME.ppf";

class EffectCacheTest : public PlayfieldTest {
 protected:
  void TearDown() override {
    // The prefix is static, so it outlives mGame. The footage test ends with "_X" still set, and
    // without this reset a later test would begin with that prefix.
    Fayn::GameApp::mCompositionResPrefix.clear();
    PlayfieldTest::TearDown();
  }
  // Pools as the loading thread leaves them, with the loading thread marked done. A null name leaves that
  // half null, as when its file did not load.
  void FillTorches(int theCount, bool withFlames = true) {
    // Records are appended, so calls stack: FillTorches(1, false) followed by FillTorches(1) gives
    // record 0 without a flame and record 1 with both halves.
    for (int i = 0; i < theCount; ++i) {
      Fayn::CachedTorchEffect aTorch;
      aTorch.mFlame = withFlames ? new Fayn::PIEffect() : nullptr;
      aTorch.mFlameOut = new Fayn::PIEffect();
      mGame->mTorchEffects.push_back(aTorch);
    }
    // The pools are not consulted until this flag is set; a test that wants the state before
    // loading ends has to clear it again itself.
    mGame->mLoadingThreadCompleted = true;
  }
  // A snapshot in pool order, with null for a record that has no flame. The pointers still belong
  // to the pool, so callers must not delete them.
  std::vector<Fayn::PIEffect*> Flames() {
    std::vector<Fayn::PIEffect*> aFlames;
    for (const Fayn::CachedTorchEffect& aTorch : mGame->mTorchEffects) aFlames.push_back(aTorch.mFlame);
    return aFlames;
  }
};

TEST_F(EffectCacheTest, AFifthTorchRequestFallsThroughToTheFile) {
  FillTorches(4);
  // The file has to exist before the fifth request, which otherwise would have nothing to fall
  // back on and return null.
  WriteDataFile(kTorchFlameFile, TestSupport::EmptyEffectFile());
  const std::vector<Fayn::PIEffect*> aFlames = Flames();
  for (size_t i = 0; i < aFlames.size(); ++i) {
    // A frame other than 0 is set so that the 0 checked after lending can come from nothing but
    // the rewind.
    aFlames[i]->mFrameNum = 7;
    // The second argument alternates to show that it makes no difference for a pooled effect: the
    // pool's own object is lent either way. It matters further down, where true yields a copy of
    // the effect loaded from the file.
    EXPECT_EQ(mGame->GetPIEffect("TorchFlame", i % 2 == 0), aFlames[i]) << i;
    EXPECT_EQ(aFlames[i]->mFrameNum, 0) << "rewound";
  }
  // All four lent: the effect loaded from its file, itself or a copy the caller owns.
  Fayn::PIEffect* aStored = mGame->GetPIEffect("TorchFlame", false);
  ASSERT_NE(aStored, nullptr);
  // The stored effect is keyed by its path in capitals, and later requests without a copy return
  // this same object. It stays in mPIEffects, so it is not put in a unique_ptr as the copy is.
  EXPECT_EQ(mGame->mPIEffects.at("IMAGES/1200/PARTICLES/TORCHFLAME/TORCHFLAME.PPF"), aStored);
  std::unique_ptr<Fayn::PIEffect> aCopy(mGame->GetPIEffect("TorchFlame", true));
  ASSERT_NE(aCopy, nullptr);
  EXPECT_NE(aCopy.get(), aStored);
  // Neither is in the pool: giving them back frees no record.
  EXPECT_FALSE(mGame->ReleaseTorchEffect(aStored));
  EXPECT_FALSE(mGame->ReleaseTorchEffect(aCopy.get()));
  // Had either release above freed a record by mistake, this request would return a pooled flame
  // instead of the file's effect.
  EXPECT_EQ(mGame->GetPIEffect("TorchFlame", false), aStored);
  // With the other three still lent, record 2 is the one free flame, so the next request must
  // return exactly that pointer.
  EXPECT_TRUE(mGame->ReleaseTorchEffect(aFlames[2]));
  EXPECT_EQ(mGame->GetPIEffect("TorchFlame", false), aFlames[2]);
}

TEST_F(EffectCacheTest, NamedPoolsMatchTheWholeNameInAnyCaseOnceLoadingIsDone) {
  FillTorches(1);
  struct Case {
    const char* mName;
    bool mLoadingDone;
    bool mFromPool;
  };
  // Case does not matter but spelling does: "Torch Flame" with a space misses the pool. The last
  // row has a matching name, yet gets null because loading is not marked done.
  const Case kCases[] = {{"torchflame", true, true},
                         {"TORCHFLAME", true, true},
                         {"tOrChFlAmE", true, true},
                         {"Torch Flame", true, false},
                         {"TorchFlame", false, false}};
  for (const Case& aCase : kCases) {
    // The pool has a single flame and an earlier row may have lent it. Without this, "TORCHFLAME"
    // would find it in use after "torchflame" and get null.
    mGame->mTorchEffects[0].mFlameInUse = false;
    mGame->mLoadingThreadCompleted = aCase.mLoadingDone;
    // No pool taken and no file: null.
    EXPECT_EQ(mGame->GetPIEffect(aCase.mName, false), aCase.mFromPool ? Flames()[0] : nullptr) << aCase.mName;
  }
}

TEST_F(EffectCacheTest, EachHalfIsLentAndGivenBackOnItsOwnAndANullHalfNever) {
  FillTorches(1, false);  // the flame's file did not load
  FillTorches(1);
  // The same layout as the torches: record 0 lacks its projectile, record 1 is complete.
  for (bool hasProjectile : {false, true}) {
    Fayn::CachedVolcanoEffect aVolcano;
    aVolcano.mProjectile = hasProjectile ? new Fayn::PIEffect() : nullptr;
    aVolcano.mExplosion = new Fayn::PIEffect();
    mGame->mVolcanoEffects.push_back(aVolcano);
  }
  // These references are taken after the last push_back, since growing the vector could move its
  // records and leave them dangling.
  const Fayn::CachedTorchEffect& aBare = mGame->mTorchEffects[0];
  const Fayn::CachedTorchEffect& aFull = mGame->mTorchEffects[1];
  // The search passes over record 0, whose flame is null, and must not mark that half as in use on
  // the way.
  EXPECT_EQ(mGame->GetPIEffect("TorchFlame", false), aFull.mFlame);
  EXPECT_FALSE(aBare.mFlameInUse);
  // Record 0 can still lend its other half, so one record may be half missing and half lent at the
  // same time.
  EXPECT_EQ(mGame->GetPIEffect("torchflameout", false), aBare.mFlameOut);

  const Fayn::CachedVolcanoEffect& aBareVolcano = mGame->mVolcanoEffects[0];
  const Fayn::CachedVolcanoEffect& aFullVolcano = mGame->mVolcanoEffects[1];
  Fayn::PIEffect* aProjectile = mGame->GetPIEffect("Devil Projectile", false);
  ASSERT_EQ(aProjectile, aFullVolcano.mProjectile);
  // Lending also sets how the effect emits: a projectile goes on after its timeline ends, an
  // explosion does not.
  EXPECT_TRUE(aProjectile->mEmitAfterTimeline);
  Fayn::PIEffect* anExplosion = mGame->GetPIEffect("DEVIL EXPLOSION", false);
  ASSERT_EQ(anExplosion, aBareVolcano.mExplosion);
  EXPECT_FALSE(anExplosion->mEmitAfterTimeline);
  EXPECT_EQ(mGame->GetPIEffect("Devil Projectile", false), nullptr) << "the null one is not lent";

  // Null, and the other kind's effects, are ignored; each release frees only its own half.
  for (Fayn::PIEffect* aStranger : {static_cast<Fayn::PIEffect*>(nullptr), aProjectile, anExplosion})
    mGame->ReleaseTorchEffect(aStranger);
  mGame->ReleaseVolcanoEffect(nullptr);
  // A torch flame given to the volcano release matches no volcano record. The four checks below
  // confirm that no mark was cleared by a stranger.
  mGame->ReleaseVolcanoEffect(aFull.mFlame);
  EXPECT_TRUE(aFull.mFlameInUse);
  EXPECT_TRUE(aBare.mFlameOutInUse);
  EXPECT_TRUE(aFullVolcano.mProjectileInUse);
  EXPECT_TRUE(aBareVolcano.mExplosionInUse);
  mGame->ReleaseTorchEffect(aBare.mFlameOut);
  EXPECT_FALSE(aBare.mFlameOutInUse);
  EXPECT_TRUE(aFull.mFlameInUse);
  mGame->ReleaseVolcanoEffect(anExplosion);
  EXPECT_FALSE(aBareVolcano.mExplosionInUse);
  EXPECT_TRUE(aFullVolcano.mProjectileInUse);
  mGame->ReleaseVolcanoEffect(aProjectile);
  EXPECT_FALSE(aFullVolcano.mProjectileInUse);
}

TEST_F(EffectCacheTest, ACompositionIsReadOnceWhateverTheCaseAndHandedOutAsCopies) {
  Pax::File anEmpty;
  anEmpty.mCompositions = {{"Other", 10, 10, 10, {}}};
  WriteDataFile("pax/Tikis.pax", Pax::Write(anEmpty));
  // The qualified name calls GameApp's own loader, even if the test's game class overrides it. The
  // result is a copy owned by the caller, while the cache keeps its own manager.
  std::unique_ptr<AELib::CompositionMgr> aFirst(mGame->Fayn::GameApp::LoadComposition("pax/Tikis.pax", "_X"));
  ASSERT_NE(aFirst, nullptr);
  // The prefix applies during the load alone; "_X" left behind would affect the next composition's
  // pictures.
  EXPECT_TRUE(Fayn::GameApp::mCompositionResPrefix.empty());
  ASSERT_EQ(mGame->mCompositions.count("PAX/TIKIS.PAX"), 1u);
  AELib::CompositionMgr* aStored = mGame->mCompositions.at("PAX/TIKIS.PAX");
  EXPECT_EQ(aStored->mLoadImageFunc, &Fayn::GameApp::CompositionLoadFunc);
  EXPECT_EQ(aStored->mPostLoadImageFunc, &Fayn::GameApp::CompositionPostLoadFunc);

  // What the stored manager holds is what later copies get, each its own; the file is not read again.
  auto* aComposition = new AELib::Composition();
  aComposition->AddLayer(new AELib::Layer(), 0, 10, 0);
  // Placed straight into the stored manager, so a copy can hold "main" only if it was made from
  // this object. The key is in small letters, and the lookups for "Main" and "MAIN" below find it.
  aStored->mCompositions["main"] = aComposition;
  // With the file gone, a second read could not succeed, so the two managers that follow must come
  // from the cache.
  std::filesystem::remove(mDataFolder.Path() / "pax/Tikis.pax");
  std::unique_ptr<AELib::CompositionMgr> aSecond(mGame->Fayn::GameApp::LoadComposition("PAX/tikis.PAX", ""));
  std::unique_ptr<AELib::CompositionMgr> aThird(mGame->Fayn::GameApp::LoadComposition("pax/Tikis.pax", ""));
  ASSERT_NE(aSecond, nullptr);
  ASSERT_NE(aThird, nullptr);
  EXPECT_EQ(mGame->mCompositions.size(), 1u);
  AELib::Composition* aCopy = aSecond->GetComposition("Main");
  ASSERT_NE(aCopy, nullptr);
  EXPECT_NE(aCopy, aComposition);
  EXPECT_NE(aCopy, aThird->GetComposition("MAIN"));
  ASSERT_EQ(aCopy->GetNumLayers(), 1);
  // The layers are copied too, so one user changing a layer does not alter the stored composition
  // or another copy.
  EXPECT_NE(aCopy->mLayers[0].mLayer, aComposition->mLayers[0].mLayer);
  EXPECT_EQ(aFirst->GetComposition("main"), nullptr) << "copied before the composition was added";
}

TEST_F(EffectCacheTest, ACompositionThatDidNotLoadIsRememberedAsMissing) {
  EXPECT_EQ(mGame->Fayn::GameApp::LoadComposition("pax/Later.pax", "_X"), nullptr);
  // The key is present with a null value, which is how a failed load differs from a path not yet
  // asked for. A later request for that path finds the null and returns it.
  ASSERT_EQ(mGame->mCompositions.count("PAX/LATER.PAX"), 1u);
  EXPECT_EQ(mGame->mCompositions.at("PAX/LATER.PAX"), nullptr);
  // The prefix has to be cleared on the failing path as well as after a successful load.
  EXPECT_TRUE(Fayn::GameApp::mCompositionResPrefix.empty());
  WriteDataFile("pax/Later.pax", "stand-in composition\n");
  EXPECT_EQ(mGame->Fayn::GameApp::LoadComposition("pax/later.pax", ""), nullptr);
}

TEST_F(EffectCacheTest, FootageNamesFindTheImageWithThePrefixFirstThenWithout) {
  const char* const kIds[] = {"IMAGE_X_BOSS_PARTS_ARM_LEFT.PNG", "IMAGE_BOSS_PARTS_ARM_LEFT.PNG",
                              "IMAGE_X_SKY", "IMAGE_SKY", "IMAGE_X_UNLOADED"};
  std::string aManifest = "<ResourceManifest><Resources id='Comp'>\n";
  for (const char* anId : kIds) aManifest += std::string("<Image path='x.png' id='") + anId + "'/>\n";
  WriteDataFile("properties/comp.xml", aManifest + "</Resources></ResourceManifest>\n");
  auto* aManager = new TestSupport::TestResourceManager(mGame);
  // The old manager is deleted first because the assignment below overwrites the pointer to it.
  delete mGame->mResourceManager;
  mGame->mResourceManager = aManager;
  ASSERT_TRUE(aManager->ParseResourcesFile("properties/comp.xml")) << aManager->GetErrorText();
  for (const char* anId : kIds) {
    if (std::string(anId) != "IMAGE_X_UNLOADED") aManager->LoadImageA(anId);
  }

  struct Case {
    const char* mPrefix;
    const char* mFootage;
    const char* mFound;  // null: none
  };
  // The id is built from the footage name in capitals, with spaces, backslashes and hyphens turned
  // into underscores: "Boss Parts\arm-left.png" with "_X" gives IMAGE_X_BOSS_PARTS_ARM_LEFT.PNG.
  // With "_Y" no such id exists, so the name without a prefix is used. For "Sky.psd" the extension
  // is dropped, giving IMAGE_X_SKY.
  const Case kCases[] = {{"_X", "Boss Parts\\arm-left.png", "IMAGE_X_BOSS_PARTS_ARM_LEFT.PNG"},
                         {"_Y", "Boss Parts\\arm-left.png", "IMAGE_BOSS_PARTS_ARM_LEFT.PNG"},
                         {"_X", "Sky.psd", "IMAGE_X_SKY"},
                         {"", "Sky.psd", "IMAGE_SKY"},
                         {"_Y", "sky.PSD", "IMAGE_SKY"},
                         {"_X", "Cloud.psd", nullptr},
                         // Listed but not loaded: no image.
                         {"_X", "Unloaded.png", nullptr}};
  for (const Case& aCase : kCases) {
    Fayn::GameApp::mCompositionResPrefix = aCase.mPrefix;
    Fayn::SharedImageRef aRef = Fayn::GameApp::CompositionLoadFunc("images\\", aCase.mFootage);
    Fayn::Image* anImage = aRef;
    if (aCase.mFound == nullptr) {
      EXPECT_EQ(anImage, nullptr) << aCase.mFootage;
      continue;
    }
    ASSERT_NE(anImage, nullptr) << aCase.mFootage;
    EXPECT_EQ(anImage, static_cast<Fayn::Image*>(aManager->GetImage(aCase.mFound))) << aCase.mFootage;
    // The image carries its resource id in mPath, and the post-load hook relies on that to find
    // the layer's offsets.
    EXPECT_EQ(anImage->mPath, aCase.mFound);
  }
}

TEST_F(EffectCacheTest, TheLayerTakesItsResourcesOffsetsForTheArtInUse) {
  const int anId = Fayn::GetIdByStringId("IMAGE_BLUE_BALL");
  const Fayn::Point anOffset(40, -12);
  // The offset table is global and now points at a local variable, so the old pointer is kept and
  // put back at the end of the test; otherwise the table would be left pointing at a dead object.
  const Fayn::Point* anOld = Fayn::gImgOffsets[anId].exchange(&anOffset);
  struct Case {
    const char* mPath;
    bool mHiRes;
    int mX;
    int mY;
  };
  // Offsets are stored for the high-resolution art and halved for the other: 40, -12 becomes 20,
  // -6. A path that names no resource leaves the layer at 0, 0.
  const Case kCases[] = {{"IMAGE_BLUE_BALL", true, 40, -12},
                         {"IMAGE_BLUE_BALL", false, 20, -6},
                         {"IMAGE_NOT_A_RESOURCE", false, 0, 0}};
  for (const Case& aCase : kCases) {
    Fayn::SetGameUsesHighResArt(aCase.mHiRes);
    // Declared before the reference and the layer, so it is destroyed after both of them have let
    // go of it.
    Fayn::MemoryImage anImage;
    anImage.mPath = aCase.mPath;
    Fayn::SharedImageRef aRef;
    aRef = &anImage;
    // The loader has set the layer's image before the hook runs.
    AELib::Layer aLayer;
    aLayer.SetImage(aRef);
    Fayn::GameApp::CompositionPostLoadFunc(aRef, &aLayer);
    EXPECT_EQ(aLayer.mOffsetX, aCase.mX) << aCase.mPath << aCase.mHiRes;
    EXPECT_EQ(aLayer.mOffsetY, aCase.mY) << aCase.mPath << aCase.mHiRes;
  }
  Fayn::gImgOffsets[anId].store(anOld);
}

// The resource folder as the stand-in set, less theLeftOut (paths below it): the folders on the way to a
// left-out path are made, everything else is linked.
void LinkDataSetWithout(const std::filesystem::path& theSet, const std::filesystem::path& theTarget,
                        const std::set<std::string>& theLeftOut, const std::string& theRelative = "") {
  for (const auto& anEntry : std::filesystem::directory_iterator(theSet)) {
    const std::string aRelative = theRelative + anEntry.path().filename().string();
    bool isOnTheWay = false;
    // A folder is on the way if a left-out path starts with its name plus "/". For
    // "images/1200/particles/BPI" that holds for "images", "images/1200" and
    // "images/1200/particles". The slash keeps a name such as "images/12" from matching
    // "images/1200".
    for (const std::string& aLeftOut : theLeftOut) isOnTheWay |= aLeftOut.rfind(aRelative + "/", 0) == 0;
    const std::filesystem::path aTarget = theTarget / anEntry.path().filename();
    if (theLeftOut.count(aRelative) != 0) continue;
    if (isOnTheWay) {
      // A real folder is needed here: a link to the original would bring the left-out path back in
      // with everything else.
      std::filesystem::create_directories(aTarget);
      LinkDataSetWithout(anEntry.path(), aTarget, theLeftOut, aRelative + "/");
    } else {
      // One link covers a whole folder, so there is no need to go further down. This call throws
      // if the name already exists in the target.
      std::filesystem::create_symlink(anEntry.path(), aTarget);
    }
  }
}

using EffectPoolStartTest = GameStartTest;

// On the stand-in set every effect and composition the start asks for loads; without an effect's file its
// pool is not made and its torch halves stay null, and neither is lent.
TEST_F(EffectPoolStartTest, PoolsFillFromTheStandInSetAndEffectsThatDidNotLoadAreNeverLent) {
  LinkDataSetWithout(mStandinData, mDataFolder.Path(),
                     {"images/1200/particles/BPI", "images/1200/particles/TORCHFLAME"});
  // The data links, the players and the first-time setting must be in place before StartGame,
  // which runs on them.
  WriteProfiles({L"Ann"});
  SetFirstTime(false);
  StartGame();
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_TRUE(mGame->mPopups.empty());

  // The two kinds of pool differ when a file is missing: the BPI pool has no entry at all, while
  // the torch pool below still has its four records, with null flames.
  EXPECT_EQ(mGame->mGenericCachedEffects.count("BPI"), 0u);
  EXPECT_EQ(mGame->mGenericCachedEffects.size(), 9u);
  for (const auto& [aName, aPool] : mGame->mGenericCachedEffects) {
    for (const Fayn::GenericCachedEffect& anEntry : aPool) EXPECT_NE(anEntry.mEffect, nullptr) << aName;
  }
  ASSERT_EQ(mGame->mTorchEffects.size(), 4u);
  for (const Fayn::CachedTorchEffect& aTorch : mGame->mTorchEffects) {
    EXPECT_EQ(aTorch.mFlame, nullptr);
    EXPECT_NE(aTorch.mFlameOut, nullptr);
  }
  for (const Fayn::CachedVolcanoEffect& aVolcano : mGame->mVolcanoEffects) {
    EXPECT_NE(aVolcano.mProjectile, nullptr);
    EXPECT_NE(aVolcano.mExplosion, nullptr);
  }
  EXPECT_NE(mGame->mPIEffects.count("IMAGES/1200/PARTICLES/BOILING DEVIL HEAD/BOILING DEVIL HEAD.PPF"), 0u);
  EXPECT_NE(mGame->mPIEffects.count("IMAGES/1200/PARTICLES/FLYSWARM/FLYSWARM.PPF"), 0u);

  // The pool has nothing to lend and the file was left out, so the fall-through to the file ends
  // in null as well.
  EXPECT_EQ(mGame->GetPIEffect("TorchFlame", true), nullptr);
  EXPECT_EQ(mGame->GetPIEffect("BPI", true), nullptr);
  EXPECT_EQ(mGame->GetPIEffect("TorchFlameOut", false), mGame->mTorchEffects[0].mFlameOut);
  EXPECT_EQ(mGame->GetPIEffect("RPI", false), mGame->mGenericCachedEffects.at("RPI")[0].mEffect);
  for (const char* aPath :
       {"pax/Tikis.pax", "pax/Tikis2D.pax", "pax/BossDoctorShields.pax", "pax/cloakedboss.pax"}) {
    std::unique_ptr<AELib::CompositionMgr> aCopy(mGame->Fayn::GameApp::LoadComposition(aPath, "_BOSSES"));
    EXPECT_NE(aCopy, nullptr) << aPath;
  }
}

// Every composition file of the stand-in set loads through the cache with the prefix the game passes,
// holding the compositions the game asks for by name, each image layer with its picture.
TEST_F(EffectPoolStartTest, EveryStandInCompositionLoadsWithItsPictures) {
  // With nothing left out, each top-level entry is simply linked whole.
  LinkDataSetWithout(mStandinData, mDataFolder.Path(), {});
  WriteProfiles({L"Ann"});
  SetFirstTime(false);
  StartGame();
  ASSERT_TRUE(RunUntilLoaded());
  // The boss files are loaded where their groups are.
  for (const char* aGroup : {"Boss5", "Boss6Common", "Boss6_Lame"})
    ASSERT_TRUE(mGame->mResourceManager->LoadResources(aGroup)) << aGroup;
  struct Case {
    const char* mPath;
    const char* mPrefix;
    std::vector<std::string> mNames;
  };
  const Case aCases[] = {
      {"pax/SICKO.pax", "_BOSS_DARKFROG", {"Main"}},
      {"pax/cloakedboss.pax", "_BOSSES", {"start", "squish", "rattle"}},
      {"pax/Tikis.pax", "_BOSS_DOCTOR", {"CircleTikiAnim", "TriangleTikiAnim"}},
      {"pax/Tikis2D.pax", "_BOSS_DOCTOR", {"CircleTikiAnim", "TriangleTikiAnim"}},
      {"pax/BossDoctorShields.pax", "_BOSS_DOCTOR", {"CircleShieldAnim", "TriangleShieldAnim"}},
      {"pax/SquidBossShields.pax", "", {"NormalQuad", "HitQuad", "ExplodeQuad"}},
      {"pax/ink frog.pax", "", {"Main"}},
      {"pax/Lametiki_flagwave1.pax", "", {"CRY", "FLAG WAVE"}},
      {"pax/BreakEasterIsland_FINAL.pax", "", {"Main"}},
      {"pax/Boss6_MELT.pax", "", {"Main"}},
  };
  // These count how often the two special kinds of layer turn up, so that the test fails if the
  // set stops containing them.
  int aNested = 0;
  int aBaked = 0;
  for (const Case& aCase : aCases) {
    std::unique_ptr<AELib::CompositionMgr> aManager(
        mGame->Fayn::GameApp::LoadComposition(aCase.mPath, aCase.mPrefix));
    ASSERT_NE(aManager, nullptr) << aCase.mPath;
    for (const std::string& aName : aCase.mNames) {
      AELib::Composition* aComposition = aManager->GetComposition(aName);
      ASSERT_NE(aComposition, nullptr) << aCase.mPath << " " << aName;
      EXPECT_GT(aComposition->GetMaxDuration(), 15) << aName;
      ASSERT_GT(aComposition->GetNumLayers(), 0) << aName;
      for (const AELib::CompLayer& anEntry : aComposition->mLayers) {
        // A composition can itself be a layer of another one. It is checked for layers of its own
        // instead of a picture, and the loop moves on before GetImage.
        const auto* aNestedComp = dynamic_cast<const AELib::Composition*>(anEntry.mLayer);
        if (aNestedComp != nullptr) {
          ++aNested;
          EXPECT_GT(aNestedComp->GetNumLayers(), 0) << aName;
          continue;
        }
        EXPECT_NE(anEntry.mLayer->GetImage(), nullptr) << aName << " " << anEntry.mLayer->mName;
        // A position with more than 10 keyframes counts as baked, as opposed to one with a few
        // keys set by hand.
        aBaked += anEntry.mLayer->mPosition.mKeyframes.size() > 10 ? 1 : 0;
      }
    }
  }
  EXPECT_GT(aNested, 0) << "a nested composition plays in the game";
  EXPECT_GT(aBaked, 0) << "so does a property baked a sample a frame";
  std::unique_ptr<AELib::CompositionMgr> aSick(mGame->Fayn::GameApp::LoadComposition("pax/SICKO.pax", ""));
  bool hasTop = false;
  // GetComposition's result is used without a null check because the loop above has already
  // asserted that this file has "Main".
  for (const AELib::CompLayer& anEntry : aSick->GetComposition("Main")->mLayers)
    hasTop = hasTop || anEntry.mLayer->mName.find("top") != std::string::npos;
  EXPECT_TRUE(hasTop) << "the sick frog's balls go under its top";
}

}  // namespace
