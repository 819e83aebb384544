// The playfield's ground for the game's tests: the game application on the shell's fake host and clock,
// with a board, the shared random generator seeded and a fake sound manager behind the game's sound
// player. Header-only; later tests extend it rather than copy it.
#pragma once

#include "Support/FakeSoundManager.h"
#include "Support/ShellTestApp.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Resources/ArtResolution.h"

#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <string>
#include <vector>

// The game application without a window or audio device; popups are recorded.
class PlayfieldTestApp : public Fayn::GameApp {
 public:
  std::vector<std::string> mPopups;
  std::vector<std::string> mAchievements;  // every name asked for, in order

  explicit PlayfieldTestApp(FakeClock&) { mNoSoundNeeded = true; }
  void SetAchievement(const std::string& theName) override { mAchievements.push_back(theName); }
  void MakeWindow() override {}
  bool ChangeDirHook(const char*) override { return true; }
  void Popup(const std::string& theString) override { mPopups.push_back(theString); }
  void Popup(const Fayn::FaynString& theString) override {
    mPopups.push_back(Fayn::FaynStringToString(theString));
  }
};

class PlayfieldTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Fayn::SetGameUsesHighResArt(false);
    Fayn::SRand(kSeed);
    mGame = &MakeApp<PlayfieldTestApp>();
    // The application deletes its sound manager.
    mSounds = new TestSupport::FakeSoundManager();
    mGame->mSoundManager = mSounds;
    mBoard = new Fayn::Board(mGame);
    mGame->mBoard = mBoard;
  }
  void TearDown() override {
    ShellTest::TearDown();
    Fayn::SetGameUsesHighResArt(false);
  }

  // Ends play: balls destroyed from now on find no board.
  void RemoveBoard() {
    delete mGame->mBoard;
    mGame->mBoard = mBoard = nullptr;
  }

  // Adds theCount pooled effects under theName (upper case, as the pools keep it); the application owns
  // them.
  std::vector<Fayn::PIEffect*> FillEffectPool(const std::string& theName, int theCount) {
    std::vector<Fayn::PIEffect*> anEffects;
    for (int i = 0; i < theCount; ++i) {
      anEffects.push_back(new Fayn::PIEffect());
      mGame->mGenericCachedEffects[theName].emplace_back(anEffects.back());
    }
    return anEffects;
  }

  static constexpr uint32_t kSeed = 1234;
  PlayfieldTestApp* mGame = nullptr;
  Fayn::Board* mBoard = nullptr;
  TestSupport::FakeSoundManager* mSounds = nullptr;
};
