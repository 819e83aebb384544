// The level manager's ground: the playfield fixture (application, board, a resource folder of the test's
// own), level file texts written into that folder and loaded the way the game loads them.
#pragma once

#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Support/PlayfieldFixture.h"

#include <memory>
#include <string>

class LevelFileTest : public PlayfieldTest {
 protected:
  static constexpr const char* kFileName = "levels/levels.xml";

  void SetUp() override {
    PlayfieldTest::SetUp();
    Fayn::gBossNum = 0;
    mMgr = std::make_unique<Fayn::LevelMgr>();
  }
  void TearDown() override {
    mMgr.reset();
    Fayn::gBossNum = 0;
    PlayfieldTest::TearDown();
  }

  // Writes the text as the resource levels/levels.xml and loads it into the manager.
  bool LoadInto(Fayn::LevelMgr& theMgr, const std::string& theText) {
    WriteDataFile(kFileName, theText);
    return theMgr.LoadLevels(kFileName);
  }
  bool Load(const std::string& theText) { return LoadInto(*mMgr, theText); }
  // The body inside a Config element, the body starting on line 2.
  static std::string Config(const std::string& theBody) { return "<Config>\n" + theBody + "\n</Config>\n"; }
  // What Fail adds to a text at a line of the file.
  static std::string At(int theLine) {
    return " on Line " + std::to_string(theLine) + " in File '" + std::string(kFileName) + "'";
  }
  Fayn::Level* Level(const std::string& theId) const { return mMgr->GetLevelById(theId); }

  std::unique_ptr<Fayn::LevelMgr> mMgr;
};
