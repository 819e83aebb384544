// A level's ambient sound scene: looping sounds that fade in when the level starts, and random sounds
// played one at a time at random intervals with a drawn pitch and pan, none repeating until all have
// played in the current cycle.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace BorlLib {
class SoundPlayer;
}

namespace Fayn {

class SoundManager;

// Shows an error text to the player (the application's popup).
using SoundscapePopupFunc = std::function<void(const std::string&)>;

// The settings a scene inherits. Times count updates (100 a second).
struct SoundscapeDefaults {
  int mPanMin = -10000;
  int mPanMax = 10000;
  int mMinTime = 350;
  int mMaxTime = 850;
  float mVolume = 1.0f;
  std::string mDir = "sounds/";
};

struct SoundItem {
  float mVolume = 1.0f;  // fade-in target of a looping sound
  int mRandomWeight = 1;
  int mPitchMin = 0;
  int mPitchMax = 0;
  int mPan = INT_MAX;  // unset: drawn from the scene's range at every play
  int mSoundId = -1;
  bool mLoop = false;
  bool mPlayed = false;
  std::string mFile;        // with the scene's directory
  bool mOwnsSound = false;  // loaded by this scene's Init, so released by its Cleanup
};

class Soundscape {
 public:
  Soundscape(const std::string& theId, BorlLib::SoundPlayer* theSoundPlayer, SoundManager* theSoundManager);

  void AddSound(const SoundItem& theItem);
  void SetDefaults(const SoundscapeDefaults& theDefaults);
  const std::string& GetId() const { return mId; }
  void SetPopup(SoundscapePopupFunc thePopup) { mPopup = std::move(thePopup); }

  // Loads the sounds; false (after a popup naming the file) at the first that does not load.
  bool Init();
  void StartScene();
  void Update();
  // Releases the sounds this scene loaded itself; sounds loaded before under the same file stay.
  void Cleanup();

  int mUpdateCounter = 0;
  int mDelay = 0;
  std::string mId;
  std::vector<SoundItem> mSounds;
  SoundscapeDefaults mDefaults;
  BorlLib::SoundPlayer* mSoundPlayer;
  SoundManager* mSoundManager;

 private:
  void DrawDelay();
  SoundscapePopupFunc mPopup;
};

}  // namespace Fayn
