// The stand-in sounds: the family a name picks, families a player tells apart, loops without a click, and
// files the game's sound loader reads.
#include "StandinSounds.h"
#include "StandinSynth.h"

#include "FaynAppFramework/Sound/DSoundManager.h"
#include "Support/MusicTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Standin::SoundFamily;

// The table is the contract for the name rules: a name often holds words of several families, and
// the row states which one wins. SOUND_NEW_FIREHITFROG must come out as a Thud though
// SOUND_BOSS_FIRE is a Zap.
TEST(StandinSoundsTest, TheNameRulesPickTheFamilyAPlayerExpects) {
  struct Case {
    const char* mName;
    SoundFamily mFamily;
    // Looping is checked apart from the family, since one family serves both kinds: Warble loops
    // for SOUND_NEW_MULT_LOOP but not for SOUND_MINDWARP2. A name needs no LOOP in it either, as
    // SOUND_ROLLING shows.
    bool isLoop;
  };
  const Case kCases[] = {
      {"SOUND_BUTTON1", SoundFamily::Click, false},
      {"SOUND_BALLDESTROYED3", SoundFamily::Pop, false},
      {"SOUND_CANNON_POWERUP", SoundFamily::PowerUp, false},
      {"SOUND_SKELETONHIT_POWERUP", SoundFamily::PowerUp, false},  // a power-up, not a hit
      {"SOUND_SLOWDOWN_BALL", SoundFamily::PowerUp, false},
      {"SOUND_BALLCLICK2", SoundFamily::Thud, false},  // the shot landing in a chain
      {"SOUND_BOSS4_EAT_BALL", SoundFamily::Thud, false},
      {"SOUND_EXPLODE", SoundFamily::Explosion, false},
      {"SOUND_UNDERWATER_EXPLOSION", SoundFamily::Bubble, false},  // the grotto's match
      {"SOUND_LEVEL_COMPLETE", SoundFamily::Chime, false},
      {"SOUND_GAME_OVER", SoundFamily::LifeLost, false},
      {"SOUND_NEW_MENU_MOUSEOVER", SoundFamily::Hover, false},
      {"SOUND_MOUSEOVERCLICKTOENTER", SoundFamily::Hover, false},
      {"SOUND_SCORE_COUNTER", SoundFamily::Tick, false},
      {"SOUND_BALLFIRE", SoundFamily::Shot, false},
      {"SOUND_ROLLING", SoundFamily::Rumble, true},
      {"SOUND_LS_STORM_LOOP", SoundFamily::Rumble, true},
      {"SOUND_LIGHTNING_LOOP", SoundFamily::Zap, true},
      {"SOUND_LIGHTNING_TRIGGER", SoundFamily::PowerUp, false},
      {"SOUND_NEW_BURNINGFROGLOOP", SoundFamily::Crackle, true},
      {"SOUND_NEW_MULT_LOOP", SoundFamily::Warble, true},
      {"SOUND_LS_SEAGULLS", SoundFamily::Chirp, true},
      {"SOUND_NEW_BOSS_BATTLE_INTRO", SoundFamily::Fanfare, false},
      {"SOUND_BOSS1_INTRO", SoundFamily::Roar, false},
      {"SOUND_DEATH_SKULL_CHOMP", SoundFamily::Snap, false},
      {"SOUND_FROG_FALL", SoundFamily::Whistle, false},
      {"SOUND_FROG_LAUNCH", SoundFamily::Boing, false},
      {"SOUND_NEW_FIREHITFROG", SoundFamily::Thud, false},
      {"SOUND_BOSS_FIRE", SoundFamily::Zap, false},
      {"SOUND_POWERUP_DISAPPEARS", SoundFamily::Vanish, false},
      {"SOUND_TIKI_APPEAR", SoundFamily::Appear, false},
      {"SOUND_WARNING", SoundFamily::Alarm, false},
      {"SOUND_LILLYPAD_JUMP", SoundFamily::Boing, false},
      {"SOUND_POSTCARDWHOOSH", SoundFamily::Whoosh, false},
      {"SOUND_MINDWARP2", SoundFamily::Warble, false},
  };
  for (const Case& c : kCases) {
    const Standin::SoundRecipe aRecipe = Standin::SoundRecipeOf(c.mName);
    // Comparing names instead of enum values makes a failure print readable families; the
    // std::string makes it a comparison of text, not of pointers.
    EXPECT_EQ(Standin::SoundFamilyName(aRecipe.mFamily), std::string(Standin::SoundFamilyName(c.mFamily)))
        << c.mName;
    EXPECT_EQ(aRecipe.isLoop, c.isLoop) << c.mName;
  }
}

// Within the doctor's fight and within the skeleton's, no two of the boss's sounds share a family.
TEST(StandinSoundsTest, EachZoneBossSoundsOfItsOwnFamilies) {
  // Names are compared only within their own list, 21 pairs in the first and 28 in the second, so
  // the two fights may share families with each other.
  const std::vector<std::vector<std::string>> kFights = {
      {"SOUND_BOSS2_INTRO", "SOUND_BOSS2_ENRAGE", "SOUND_BOSS2_FIRE", "SOUND_BOSS2_SHIELD_HIT",
       "SOUND_BOSS2_PLAYER_HIT", "SOUND_BOSS2_HIT", "SOUND_BOSS2_DIE"},
      {"SOUND_BOSS3_INTRO", "SOUND_BOSS3_ENRAGE", "SOUND_BOSS3_FIRE", "SOUND_BOSS3_PLAYER_HIT",
       "SOUND_BOSS3_HIT", "SOUND_BOSS3_DIE", "SOUND_SKELETON_HIT", "SOUND_SKELETONHIT_POWERUP"}};
  for (const std::vector<std::string>& aFight : kFights)
    for (size_t a = 0; a < aFight.size(); ++a)
      for (size_t b = a + 1; b < aFight.size(); ++b)
        EXPECT_NE(Standin::SoundRecipeOf(aFight[a]).mFamily, Standin::SoundRecipeOf(aFight[b]).mFamily)
            << aFight[a] << " and " << aFight[b] << " are both "
            << Standin::SoundFamilyName(Standin::SoundRecipeOf(aFight[a]).mFamily);
}

// What an ear tells sounds apart by: length, brightness (zero crossings a second), whether the pitch rises
// or falls (crossings of the last third against the first), and where the sound is loudest.
struct Traits {
  double mSeconds = 0.0;
  double mCrossings = 0.0;
  // 1 for a rising pitch, -1 for a falling one, 0 for one that stays about level.
  int mDirection = 0;
  // The start of the loudest stretch as a fraction of the whole length, so sounds of different
  // lengths compare.
  double mPeakAt = 0.0;
};

// Counts sign changes between neighbours in the half-open range from theFirst to theLast, with
// zero counted as positive. A pure tone crosses twice a cycle, so 440 Hz gives about 880. An empty
// range gives 0 instead of dividing by zero.
double CrossingsPerSecond(const std::vector<int16_t>& theSamples, size_t theFirst, size_t theLast) {
  int aCount = 0;
  for (size_t i = theFirst + 1; i < theLast; ++i) aCount += (theSamples[i - 1] < 0) != (theSamples[i] < 0);
  return theLast > theFirst ? aCount * double(Standin::kSoundRate) / double(theLast - theFirst) : 0.0;
}

// Needs a non-empty sound to be of use: the length ends up in a logarithm in Unlike.
Traits TraitsOf(const std::vector<int16_t>& theSamples) {
  Traits aTraits;
  const size_t n = theSamples.size();
  aTraits.mSeconds = double(n) / Standin::kSoundRate;
  aTraits.mCrossings = CrossingsPerSecond(theSamples, 0, n);
  // The floor of one crossing keeps a silent first third from dividing by zero.
  const double aRise =
      CrossingsPerSecond(theSamples, 2 * n / 3, n) / std::max(1.0, CrossingsPerSecond(theSamples, 0, n / 3));
  // The two limits mirror each other: 300 crossings rising to 450 give 1.5 and so 1, 300 falling
  // to 200 give 0.67, below 1 / 1.4 = 0.71, and so -1.
  aTraits.mDirection = aRise > 1.4 ? 1 : aRise < 1 / 1.4 ? -1 : 0;
  // The loudest stretch of 10 ms.
  const size_t aWindow = Standin::kSoundRate / 100;
  // Starts below any possible energy, so that even a silent first window is taken.
  double aBest = -1.0;
  // Windows overlap by half, so a short burst split by one window's edge falls within the next. A
  // sound shorter than one window skips the loop and keeps its peak at 0.
  for (size_t aStart = 0; aStart + aWindow <= n; aStart += aWindow / 2) {
    double anEnergy = 0.0;
    // The sum is kept in double because two full-scale squares would already overflow an int.
    for (size_t i = aStart; i < aStart + aWindow; ++i) anEnergy += double(theSamples[i]) * theSamples[i];
    // The strict comparison keeps the earliest of equally loud windows.
    if (anEnergy > aBest) {
      aBest = anEnergy;
      aTraits.mPeakAt = double(aStart) / double(n);
    }
  }
  return aTraits;
}

// One clear difference is enough. Lengths and crossings are compared by ratio, the same in either
// order: 0.10 s against 0.13 s is a factor of 1.3 and passes 1.25, 1.0 s against 1.2 s does not.
// Crossings are floored at 1 because silence has none, and log(0) is not finite.
bool Unlike(const Traits& a, const Traits& b) {
  return std::fabs(std::log(a.mSeconds / b.mSeconds)) > std::log(1.25) ||
         std::fabs(std::log(std::max(1.0, a.mCrossings) / std::max(1.0, b.mCrossings))) > std::log(1.25) ||
         a.mDirection != b.mDirection || std::fabs(a.mPeakAt - b.mPeakAt) > 0.25;
}

// A family added before Count is tested here without further change, and has to differ from all
// the others.
TEST(StandinSoundsTest, EveryFamilySoundsUnlikeEveryOther) {
  std::vector<Traits> aTraits;
  for (int f = 0; f < int(SoundFamily::Count); ++f) {
    const std::vector<int16_t> aSamples = Standin::SynthesizeSound({SoundFamily(f), false}, 1.0, 7);
    // Stopping here, not just noting a failure, keeps aTraits free of gaps: its index is the
    // family's enum value, which the lookups below rely on.
    ASSERT_GT(aSamples.size(), 100u) << Standin::SoundFamilyName(SoundFamily(f));
    aTraits.push_back(TraitsOf(aSamples));
  }
  for (size_t a = 0; a < aTraits.size(); ++a)
    for (size_t b = a + 1; b < aTraits.size(); ++b)
      EXPECT_TRUE(Unlike(aTraits[a], aTraits[b]))
          << Standin::SoundFamilyName(SoundFamily(a)) << " and " << Standin::SoundFamilyName(SoundFamily(b))
          << " last " << aTraits[a].mSeconds << " and " << aTraits[b].mSeconds << " s, cross "
          << aTraits[a].mCrossings << " and " << aTraits[b].mCrossings << " times a second";

  // The families the player hears most, by what defines them.
  const auto Of = [&](SoundFamily f) { return aTraits[size_t(f)]; };
  // The pairwise check is only relative; these bounds pin the character itself, so two families
  // that swapped sounds would not slip by here.
  EXPECT_LT(Of(SoundFamily::Click).mSeconds, 0.05);
  EXPECT_EQ(Of(SoundFamily::Pop).mDirection, 1);
  EXPECT_EQ(Of(SoundFamily::PowerUp).mDirection, 1);
  EXPECT_EQ(Of(SoundFamily::LifeLost).mDirection, -1);
  EXPECT_LT(Of(SoundFamily::Thud).mCrossings, 400.0);
  EXPECT_GT(Of(SoundFamily::Explosion).mCrossings, 1000.0);
  EXPECT_GT(Of(SoundFamily::Chime).mSeconds, 1.0);
}

TEST(StandinSoundsTest, LoopsJoinWithoutAClickAndOtherSoundsFadeOut) {
  for (const char* aName :
       {"SOUND_ROLLING", "SOUND_LIGHTNING_LOOP", "SOUND_NEW_MULT_LOOP", "SOUND_LS_SEAGULLS",
        "SOUND_NEW_BURNINGFROGLOOP", "SOUND_EXPLODE", "SOUND_BUTTON1", "SOUND_LEVEL_COMPLETE"}) {
    const Standin::SoundRecipe aRecipe = Standin::SoundRecipeOf(aName);
    const std::vector<int16_t> aSamples = Standin::SynthesizeSound(aRecipe, 1.0, 3);
    ASSERT_GT(aSamples.size(), 2u);
    int aLargestStep = 0;
    for (size_t i = 1; i < aSamples.size(); ++i)
      aLargestStep = std::max(aLargestStep, std::abs(aSamples[i] - aSamples[i - 1]));
    // A loop's last sample is followed by its first, so that jump must be no larger than one
    // already heard inside the sound. With a largest step of 900, an end at -500 and a start at
    // 200 join by 700 and pass.
    const int aJoin = std::abs(aSamples.front() - aSamples.back());
    if (aRecipe.isLoop)
      EXPECT_LE(aJoin, aLargestStep) << aName << ": the end runs on into the start";
    else
      EXPECT_LT(std::abs(aSamples.back()), 400) << aName << ": the sound ends in silence";
  }
}

TEST(StandinSoundsTest, EveryFamilyLoadsThroughTheGamesSoundLoaderTheSameOnEveryRun) {
  // Declared before the manager, so it is destroyed after it.
  TestSupport::MusicTestFolder aFolder;
  // A made-up, non-null handle; the test creates no window.
  Fayn::DSoundManager aManager(reinterpret_cast<HWND>(uintptr_t(1)), false);
  const char* kNames[] = {"SOUND_BUTTON1", "SOUND_BALLDESTROYED1", "SOUND_CANNON_POWERUP", "SOUND_BALLCLICK2",
                          "SOUND_EXPLODE", "SOUND_LEVEL_COMPLETE", "SOUND_GAME_OVER",      "SOUND_ROLLING"};
  unsigned int anId = 0;
  for (const char* aName : kNames) {
    const std::string aWav = Standin::MakeSoundWav(aName);
    // Synthesizing the same name twice must give identical bytes, so any randomness has to be
    // repeatable.
    EXPECT_EQ(Standin::MakeSoundWav(aName), aWav) << aName;
    // PCM, mono, 22050 Hz, 16 bits.
    ASSERT_GT(aWav.size(), 44u);
    uint16_t aFormat[2] = {};
    uint32_t aRate = 0;
    // In a WAV file with the plain 44-byte header, the format tag and channel count are at byte 20
    // and the sample rate at 24. The size check above keeps these reads in bounds.
    std::memcpy(aFormat, aWav.data() + 20, 4);
    std::memcpy(&aRate, aWav.data() + 24, 4);
    EXPECT_EQ(aFormat[0], 1);
    EXPECT_EQ(aFormat[1], 1);
    EXPECT_EQ(aRate, Standin::kSoundRate);
    // The loader gets the path without its extension, while the file is written with .wav.
    const std::string aFile = std::string("sounds/") + aName;
    aFolder.WriteData(aFile + ".wav", aWav);
    ASSERT_TRUE(aManager.LoadSound(anId, aFile)) << aName;
    // Every sample arrives: 16-bit mono after the 44-byte header.
    EXPECT_EQ(aManager.GetSourceDataSize(anId), aWav.size() - 44) << aName;
    // Each sound gets an id of its own, so the size read back belongs to the file just loaded.
    ++anId;
  }
}

}  // namespace
