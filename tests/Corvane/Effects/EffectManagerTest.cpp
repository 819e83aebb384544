/*
 * Exercises the effect manager and the base effect code, first in isolation and then inside a
 * starting and running level. Some tests build a manager of their own to look at its prototypes,
 * while others go through Manager(), the one held by the game's level manager. RecordInManager
 * must run before a level starts, because the level fetches its effects from that manager during
 * the start. The recording effects append a line per call to the shared mLog, so call order across
 * several effects is checked by comparing strings.
 */
#include "LevelEffectsFixture.h"

#include "Support/RecordingEffect.h"

#include "Corvane/Effects/Effect.h"
#include "Corvane/Effects/EffectManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestSupport::RecordingEffect;

// An effect that counts its Init calls, with a group of the fixture's resources.
class InitCountingEffect : public RecordingEffect {
 public:
  int mInits = 0;
  InitCountingEffect() : RecordingEffect("Counting") {}
  // Only counts and never reaches the base, so mInits shows how often the base's Reset and
  // LoadResources decided to build the effect.
  void Init() override { ++mInits; }
  // Goes past RecordingEffect straight to the base code, as LoadResources does below: the base
  // versions are what call Init, and those calls are what the tests count.
  void Reset(const std::string& theLevelId) override { Fayn::Effect::Reset(theLevelId); }
  void LoadResources() override { Fayn::Effect::LoadResources(); }
};

class EffectManagerTest : public LevelEffectsTest {
 protected:
  Fayn::EffectManager& Manager() { return *mGame->GetLevelMgr()->mEffectManager; }
  // Puts recording effects of the given names in place of the manager's own, logging into mLog.
  void RecordInManager(const std::vector<std::string>& theNames) {
    Fayn::EffectManager& aManager = Manager();
    // The list holds raw pointers, so clearing it without deleting first would leak the old
    // effects. The replacements are allocated with new for the same reason: they take the place of
    // objects that get deleted through this list.
    for (Fayn::Effect* anEffect : aManager.mEffects) delete anEffect;
    aManager.mEffects.clear();
    for (const std::string& aName : theNames) aManager.mEffects.push_back(new RecordingEffect(aName, &mLog));
  }
  std::vector<std::string> mLog;
};

TEST_F(EffectManagerTest, TheManagerHoldsTheTenKindsInTheirOrderWithTheirGroups) {
  // Position matters as well as name, since CopyFrom pairs effects by index. ShadowCanopy2 and
  // ShadowCanopy3 share one group, and Foliage1 starts with none because it derives its group from
  // the level id.
  const std::vector<std::pair<std::string, std::string>> kExpected = {
      {"WaterEffect1", "WaterEffects"},
      {"ShadowCanopy1", "ShadowCanopyJungle1"},
      {"ShadowCanopy2", "ShadowCanopyJungle2"},
      {"ShadowCanopy3", "ShadowCanopyJungle2"},
      {"WillOWisp", "LandCritters"},
      {"Foliage1", ""},
      {"BallWake", "Underwater"},
      {"Fog", "Fog"},
      {"WaterShader1", "ShaderNoise"},
      {"LavaShader", "Distortion"}};
  Fayn::EffectManager aManager;
  // Stops the test on a wrong count, since the loop below indexes mEffects by the length of the
  // expected list.
  ASSERT_EQ(aManager.mEffects.size(), kExpected.size());
  for (size_t i = 0; i < kExpected.size(); ++i) {
    EXPECT_EQ(aManager.mEffects[i]->GetName(), kExpected[i].first);
    EXPECT_EQ(aManager.mEffects[i]->mResGroup, kExpected[i].second) << kExpected[i].first;
  }
}

TEST_F(EffectManagerTest, ResetStoresTheLevelIdWithAnUpperCaseFirstLetter) {
  // An empty id leaves the stored one alone, so "Kept" survives. Otherwise only the first
  // character changes, and only if it is a plain lower-case letter: "1jungle" and the byte 0xE9
  // pass through as they are. The escape \xe9 ends before the t because t is no hex digit.
  const struct {
    const char* mBefore;
    const char* mId;
    const char* mAfter;
  } kCases[] = {{"Kept", "", "Kept"},
                {"", "jungle1", "Jungle1"},
                {"", "1jungle", "1jungle"},
                {"", "Jungle1", "Jungle1"},
                {"", "\xe9t\xe9", "\xe9t\xe9"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mId);
    InitCountingEffect anEffect;
    anEffect.mLevelId = c.mBefore;
    anEffect.Fayn::Effect::Reset(c.mId);
    EXPECT_EQ(anEffect.mLevelId, c.mAfter);
    // Reset builds the effect only when its group is loaded, so storing an id alone must leave the
    // count at zero.
    EXPECT_EQ(anEffect.mInits, 0) << "no group is loaded";
  }
}

TEST_F(EffectManagerTest, NamesAreFoundIgnoringCaseAndAPreviousLevelsInstanceComesUnreset) {
  Fayn::EffectManager& aManager = Manager();
  // A null third argument means there is no previous level to take an instance from, so the
  // manager hands out its own prototype after resetting it with the id, here stored as "Jungle1".
  Fayn::Effect* aFog = aManager.GetEffect("fog", "jungle1", nullptr);
  ASSERT_NE(aFog, nullptr);
  EXPECT_EQ(aFog->GetName(), "Fog");
  EXPECT_EQ(aFog->mLevelId, "Jungle1");
  // The whole name has to match: a longer name that merely begins with "fog" finds nothing, and
  // neither does an empty one.
  EXPECT_EQ(aManager.GetEffect("fogs", "jungle1", nullptr), nullptr);
  EXPECT_EQ(aManager.GetEffect("", "jungle1", nullptr), nullptr);
  // Two levels naming one kind share the object.
  EXPECT_EQ(aManager.GetEffect("WILLOWISP", "a", nullptr), aManager.GetEffect("willowisp", "b", nullptr));

  RecordingEffect aPrevious("Fog");
  Fayn::Level aLevel;
  aLevel.mEffects = {&aPrevious};
  // The previous level's effect wins over the prototype, again ignoring case. It comes back
  // without a Reset, so its call list stays empty, and "jungle2" is stored nowhere.
  EXPECT_EQ(aManager.GetEffect("FOG", "jungle2", &aLevel), &aPrevious);
  EXPECT_TRUE(aPrevious.mCalls.empty());
  EXPECT_EQ(aFog->mLevelId, "Jungle1") << "the prototype was not reset either";
  // aPrevious lives on the stack and is not the level's to free, so the list is emptied before
  // aLevel is destroyed.
  aLevel.mEffects.clear();
}

TEST_F(EffectManagerTest, ResetDuringShutdownKeepsThePrototypesAndCopyFromGoesByPosition) {
  Fayn::EffectManager aManager;
  const std::vector<Fayn::Effect*> aBefore = aManager.mEffects;
  // Index 7 is Fog in the manager's order. The marker id shows later whether the object was kept,
  // reset or copied.
  aBefore[7]->mLevelId = "Swamp";
  mGame->mShuttingDown = true;
  aManager.Reset();
  // The flag belongs to the shared game object, so it is put back before any check and before the
  // copying below.
  mGame->mShuttingDown = false;
  // Compares the pointers themselves: the same objects have to be there, not equal replacements.
  EXPECT_EQ(aManager.mEffects, aBefore);
  EXPECT_EQ(aBefore[7]->mLevelId, "Swamp");

  Fayn::EffectManager aCopy;
  aCopy.CopyFrom(&aManager);
  ASSERT_EQ(aCopy.mEffects.size(), aManager.mEffects.size());
  EXPECT_EQ(aCopy.mEffects[7]->mLevelId, "Swamp");
  // The member values are taken over but the object is not, so the two managers never share an
  // effect.
  EXPECT_NE(aCopy.mEffects[7], aManager.mEffects[7]);
}

TEST_F(EffectManagerTest, CopyFromResetsTheTargetWithItsOwnIdBeforeTakingTheOthersMembers) {
  RecordingEffect aTarget("Fog");
  aTarget.mLevelId = "Own";
  RecordingEffect anOther("Fog");
  anOther.mLevelId = "Other";
  anOther.mUpdateCount = 7;
  anOther.mResGroup = "Fog";
  aTarget.CopyFrom(&anOther);
  // The reset runs first and still sees the target's id "Own". In the opposite order the log would
  // read "Reset Other", and the reset would act on members already copied.
  EXPECT_EQ(aTarget.mCalls, std::vector<std::string>{"Reset Own"});
  EXPECT_EQ(aTarget.mLevelId, "Other");
  EXPECT_EQ(aTarget.mUpdateCount, 7);
  EXPECT_EQ(aTarget.mResGroup, "Fog");
}

TEST_F(EffectManagerTest, AGroupLoadedAtTheLevelStartBuildsTheEffectTwice) {
  UseFixtureResources();
  InitCountingEffect anEffect;
  anEffect.mResGroup = "Pads";
  anEffect.LoadResources();
  anEffect.Reset("plain");
  // LoadResources loads the group and builds once, then Reset finds the group loaded and builds
  // again: 1 + 1 = 2.
  EXPECT_EQ(anEffect.mInits, 2);
  EXPECT_TRUE(mGame->mResourceManager->IsGroupLoaded("Pads"));
  // Loaded already: only the reset builds it.
  anEffect.LoadResources();
  anEffect.Reset("plain");
  EXPECT_EQ(anEffect.mInits, 3);
  // Unloading ends the group's loaded state without building anything, so the count is still 3
  // when the unknown group is tried.
  anEffect.Fayn::Effect::DeleteResources();
  EXPECT_FALSE(mGame->mResourceManager->IsGroupLoaded("Pads"));
  // A group the manifest does not have loads nothing, and the effect is still built.
  anEffect.mResGroup = "NoSuchGroup";
  anEffect.LoadResources();
  EXPECT_EQ(anEffect.mInits, 4);
}

TEST_F(EffectManagerTest, TheLevelDrivesItsEffectsInTheirOrder) {
  LoadFixtureLevels();
  // The names are those the "misty" level asks for, so its lookups by name find the recorders.
  RecordInManager({"Fog", "BallWake", "WillOWisp"});
  Fayn::Level& aLevel = StartBoardLevel("misty");
  const std::vector<std::string> kStart = {
      // Fetched (and reset by the manager), then emptied of the last level's parameters.
      "Fog: Reset misty", "Fog: NukeParams", "BallWake: Reset misty", "BallWake: NukeParams",
      "WillOWisp: Reset misty", "WillOWisp: NukeParams",
      // The parameters element by element, "num" among them (the reader keeps an element's attributes
      // sorted by name).
      "Fog: SetParams forceover=true", "Fog: SetParams num=1", "WillOWisp: SetParams glow=2",
      "WillOWisp: SetParams num=3",
      // Resources and reset, one effect after the other.
      "Fog: LoadResources", "Fog: Reset misty", "BallWake: LoadResources", "BallWake: Reset misty",
      "WillOWisp: LoadResources", "WillOWisp: Reset misty"};
  // Guards the iterator arithmetic below, which would run past the end of a shorter log. Only the
  // opening stretch and the last three entries are compared.
  ASSERT_GE(mLog.size(), kStart.size());
  EXPECT_EQ(std::vector<std::string>(mLog.begin(), mLog.begin() + std::ptrdiff_t(kStart.size())), kStart);
  // The start ends with every effect told, and nothing else is asked of them.
  EXPECT_EQ(std::vector<std::string>(mLog.end() - 3, mLog.end()),
            (std::vector<std::string>{"Fog: LevelStarted 0", "BallWake: LevelStarted 0",
                                      "WillOWisp: LevelStarted 0"}));

  mLog.clear();
  Fayn::Bullet aShot;
  aLevel.UpdateEffects();
  aLevel.BulletFired(&aShot);
  aLevel.BulletHit(&aShot);
  // Each event goes round all three effects before the next one begins, in the level's own order.
  EXPECT_EQ(mLog,
            (std::vector<std::string>{"Fog: Update", "BallWake: Update", "WillOWisp: Update",
                                      "Fog: BulletFired", "BallWake: BulletFired", "WillOWisp: BulletFired",
                                      "Fog: BulletHit", "BallWake: BulletHit", "WillOWisp: BulletHit"}));

  // One play frame asks the drawing layers in the frame's order; the layer under the background only
  // when there is a background.
  mLog.clear();
  mBoard->mLevelBkg = InstallImage(Fayn::IMAGE_LEVELS_JUNGLE1_BKGRND_ID, 1, 1);
  Draws([&](Fayn::Graphics* g) { mBoard->DrawPlaying(g); });
  // The picture was only needed for that one frame, so the board is left without a background
  // again.
  mBoard->mLevelBkg = nullptr;
  std::vector<std::string> aFogDraws;
  // The other two effects log into the same list, so only Fog's lines are kept. rfind with
  // position 0 tests for a prefix, and substr(5) cuts off "Fog: ", turning "Fog: DrawSkullPit"
  // into "DrawSkullPit".
  for (const std::string& aCall : mLog) {
    if (aCall.rfind("Fog: ", 0) == 0) aFogDraws.push_back(aCall.substr(5));
  }
  EXPECT_EQ(aFogDraws, (std::vector<std::string>{"DrawUnderBackground", "DrawSkullPit", "DrawUnderBalls",
                                                 "DrawFullSceneNoFrog", "DrawAboveBalls", "DrawFullScene"}));
}

}  // namespace
