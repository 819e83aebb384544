// The ground the animation mod-file and saved-state harnesses and their seed program stand on: an
// application with a display, and a resource folder holding anims/base.qam (a main sprite labelled Main
// with a picture, sounds and an effect, and a nested sprite with a delay and an effect whose emitter
// follows it), anims/breath.qam (the stand-in fire-breath's shape, its two flames this same effect), their
// picture, and the flame effect their frames attach beside them. Every name in it is relative to the
// resource folder, so states saved on one ground restore on another.
#pragma once

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FuzzDisplayGround.h"
#include "QamWriter.h"
#include "StandinAnims.h"
#include "StandinEffects.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

struct AnimFuzzGround : FuzzDisplayGround {
  explicit AnimFuzzGround(const std::string& theFolder) : FuzzDisplayGround(theFolder) {
    std::filesystem::create_directories(mFolder + "/anims/spark");
    Standin::EffectRecipe aFlame;
    aFlame.mKey = "SPARK";
    aFlame.mRecipe = "flame";
    aFlame.mLife = 0.3f;
    aFlame.mBurnsOn = false;
    const std::string aQam = Qam::Write(BaseFile());
    if (!WritePicture("anims/red.png", 8, 4, 0xFFFF0000u) ||
        !Standin::WriteStandinEffect(aFlame, {}, mFolder + "/anims/spark/spark.ppf") ||
        !WriteBytes(mFolder + "/anims/base.qam", aQam) ||
        !WriteBytes(mFolder + "/anims/breath.qam", Qam::Write(BreathFile())))
      abort();
  }

  static Qam::File BreathFile() {
    Standin::AnimRecipe aRecipe;
    aRecipe.mRow = "NONRESIZE_FIREBREATHDE150";
    aRecipe.mFamily = "firebreath";
    aRecipe.mWidth = 200;
    aRecipe.mHeight = 165;
    aRecipe.mLabel = "Main";
    aRecipe.mImages = {"-", "-", "-"};
    aRecipe.mEffects = {"spark,behind,x=100,y=100", "spark,attachemitter,x=100,y=62"};
    return Standin::StandinAnimation(aRecipe);
  }
  static Qam::File BaseFile() {
    Qam::File aFile;
    aFile.mRect = {0, 0, 64, 48};
    aFile.mImages.push_back({"red.png", 8, 4, 0, {}});
    Qam::Sprite aMain = Qam::Frames("main", 20, 30);
    aMain.mFrames[0].mLabel = "Main";
    aMain.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "box", {}});
    aMain.mFrames[0].mAdds.push_back({1, 0, true, false, 2, "kid", 0.5f});
    aMain.mFrames[0].mCommands = {{"addparticleeffect", "spark,x=10,y=4,behind,transform"},
                                  {"playsample", "pop,volume=0.5"}};
    for (int i = 0; i < 20; ++i) aMain.mFrames[size_t(i)].mMoves.push_back(Qam::MoveTo(0, float(i), 2));
    aMain.mFrames[12].mCommands = {{"addparticleeffect", "spark,once"}, {"playsample", "pop"}};
    aFile.mMain = aMain;
    Qam::Sprite aKid = Qam::Frames("kid", 6, 30);
    aKid.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "dot", {}});
    aKid.mFrames[1].mCommands = {{"addparticleeffect", "spark,attachemitter,x=3"}};
    aKid.mFrames[3].mCommands = {{"delay", "2"}};
    aFile.mSprites.push_back(aKid);
    return aFile;
  }

 private:
  static bool WriteBytes(const std::string& thePath, const std::string& theBytes) {
    FILE* aFile = fopen(thePath.c_str(), "wb");
    if (aFile == nullptr) return false;
    const bool isWritten = fwrite(theBytes.data(), 1, theBytes.size(), aFile) == theBytes.size();
    return fclose(aFile) == 0 && isWritten;
  }
};
