// Level files holding one level with Boss elements, and typed access to the bosses read.
#pragma once

#include "LevelFileFixture.h"

#include "Corvane/Bosses/BossClasses.h"

#include <string>

class BossFileTest : public LevelFileTest {
 protected:
  // Every attribute a hovering boss needs.
  static constexpr const char* kRequired =
      "hpdec=\"5\" minhover=\"1\" maxhover=\"2\" minfire=\"10\" maxfire=\"20\" minbullet=\"1\" "
      "maxbullet=\"2\" "
      "movespeed=\"1.5\"";

  // A level theId whose body starts on line 3.
  static std::string InLevel(const std::string& theBody, const std::string& theId = "boss1") {
    return "<Config>\n<Level id=\"" + theId + "\">\n" + theBody + "\n</Level>\n</Config>\n";
  }
  // One boss of that art with the required attributes, the extra attributes and the children.
  static std::string BossElement(const std::string& theExtra, const std::string& theChildren = "",
                                 const std::string& theArt = "tiger") {
    return "<Boss type=\"3\" art=\"" + theArt + "\" " + kRequired + " " + theExtra + ">" + theChildren +
           "</Boss>";
  }
  // Loads a level with that one boss; the boss or null.
  Fayn::BossShoot* LoadInto(const std::string& theExtra, const std::string& theChildren = "",
                            const std::string& theArt = "tiger") {
    if (!Load(InLevel(BossElement(theExtra, theChildren, theArt)))) return nullptr;
    return dynamic_cast<Fayn::BossShoot*>(Level("boss1")->mBoss);
  }
  // The text a failed load of that boss reports, without its line and file.
  std::string BossError(const std::string& theExtra, const std::string& theChildren = "",
                        const std::string& theArt = "tiger") {
    if (Load(InLevel(BossElement(theExtra, theChildren, theArt)))) return "loaded";
    const std::string aText = mMgr->GetErrorText();
    return aText.substr(0, aText.find(" on Line "));
  }
};
