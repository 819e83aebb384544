// Small animations made with the stand-in tool's .qam writer for tests of the game's callers: written to a
// file and loaded into a player, so that the callers see a player that really plays.
#pragma once

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "QamWriter.h"
#include "Support/FileContents.h"

#include <string>

namespace TestSupport {

// A main sprite of theFrames frames at theRate frames a second, labelled theLabel on its first frame, that
// shows the white pixel throughout.
inline Qam::File PlainAnimation(int theFrames, float theRate, const std::string& theLabel) {
  Qam::File aFile;
  aFile.mRect = {0, 0, 100, 100};
  aFile.mImages.push_back({"", -1, -1, 0, {}});
  Qam::Sprite aMain = Qam::Frames("main", theFrames, theRate);
  aMain.mFrames[0].mLabel = theLabel;
  aMain.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "pixel", {}});
  aFile.mMain = aMain;
  return aFile;
}

// Writes the file at thePath (a .qam name) and loads it into the player; false with the player's error.
inline bool LoadWriterAnimation(Fayn::TavrinAnim& theAnim, const std::string& thePath,
                                const Qam::File& theFile) {
  return WriteFile(thePath, Qam::Write(theFile)) && theAnim.LoadFile(thePath);
}

}  // namespace TestSupport
