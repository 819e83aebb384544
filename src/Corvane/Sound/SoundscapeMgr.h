// Reads the soundscape file (properties/soundscapes.xml) and owns its scenes. Any error in the file shows
// one popup and leaves no scene at all.
#pragma once

#include "Corvane/Sound/Soundscape.h"

#include <string>
#include <vector>

namespace BorlLib {
class XMLParameter;
}

namespace Fayn {

class SoundscapeMgr {
 public:
  SoundscapeMgr(BorlLib::SoundPlayer* theSoundPlayer, SoundManager* theSoundManager);
  SoundscapeMgr(const SoundscapeMgr&) = delete;
  SoundscapeMgr& operator=(const SoundscapeMgr&) = delete;
  ~SoundscapeMgr();

  // Where error texts go; standard error until set. Scenes made afterwards use it too.
  void SetPopup(SoundscapePopupFunc thePopup) { mPopup = std::move(thePopup); }

  // Replaces every scene by those of the file.
  bool LoadXMLFile(const std::string& theFileName);
  // The first scene of that id, ignoring case; null when there is none.
  Soundscape* GetSoundscape(const std::string& theId);
  // Applies the element's pan, dir, time and volume attributes; false after an error.
  bool GetDefaults(BorlLib::XMLParameter* theParameter, SoundscapeDefaults& theDefaults,
                   const std::string& theFileName);
  // Deletes every scene and shows the error; always false.
  bool Fail(const std::string& theMessage, const std::string& theFileName);

  std::vector<Soundscape*> mSoundscapes;
  SoundscapeDefaults mDefaults;
  BorlLib::SoundPlayer* mSoundPlayer;
  SoundManager* mSoundManager;

 private:
  void DeleteScenes();
  SoundscapePopupFunc mPopup;
};

}  // namespace Fayn
