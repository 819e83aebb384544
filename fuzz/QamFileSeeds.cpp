// Writes the seeds of QamFileFuzz into the folder given as the last argument, with the stand-in tool's
// .qam writer: a small animation in every version, one taking every escape of the format (long counts,
// 32-bit object numbers, long translations), one nesting sprites with time scales, preloading, labels,
// stops and commands, and one of cels, tags and the white pixel.
#include "FuzzFiles.h"
#include "QamWriter.h"

#include <string>

namespace {

using Qam::Frames;
using Qam::MoveTo;

// A red box that walks, turns and fades.
Qam::File Walker(uint32_t theVersion) {
  Qam::File aFile;
  aFile.mVersion = theVersion;
  aFile.mRect = {0, 0, 64, 48};
  aFile.mImages.push_back({"red.png", 8, 4, 0.2f, {}});
  Qam::Sprite aMain = Frames("main", 6, 60);
  aMain.mFrames[0].mLabel = "Main";
  aMain.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "box", {}});
  for (int i = 0; i < 6; ++i) {
    Qam::Move aMove = MoveTo(0, float(5 * i), float(i));
    if (i % 2 == 1) aMove.mRotation = 0.3f * float(i);
    if (i == 4) aMove.mColor = std::array<uint8_t, 4>{255, 128, 64, 100};
    aMain.mFrames[size_t(i)].mMoves.push_back(aMove);
  }
  aMain.mWorkAreaStart = 1;
  aMain.mWorkAreaDuration = 4;
  aFile.mMain = aMain;
  return aFile;
}

Qam::File Escapes() {
  Qam::File aFile = Walker(5);
  aFile.mLongCounts = true;
  aFile.mLongObjectNumbers = true;
  Qam::Sprite& aMain = *aFile.mMain;
  for (int32_t i = 0; i < 300; ++i)
    aMain.mFrames[1].mAdds.push_back({10 + i, 0, false, i % 3 == 0, {}, {}, {}});
  aMain.mFrames[1].mAdds.push_back({5000, 0, false, false, {}, "far", {}});
  Qam::Move aFar = MoveTo(5000, 4000, -3000);  // beyond a 16-bit count of twentieths
  aFar.mMatrix = std::array<float, 4>{1.5f, 0.2f, -0.1f, 0.8f};
  aFar.mSrcRect = Qam::Rect{1, 1, 4, 2};
  aMain.mFrames[1].mMoves.push_back(aFar);
  for (int32_t i = 0; i < 300; ++i) aMain.mFrames[3].mRemoves.push_back(10 + i);
  return aFile;
}

Qam::File Nested() {
  Qam::File aFile = Walker(5);
  Qam::Sprite aLeaf = Frames("leaf", 4, 30);
  aLeaf.mFrames[0].mAdds.push_back({0, 0, false, true, {}, "spark", {}});
  aLeaf.mFrames[2].mMoves.push_back(MoveTo(0, 3, 3));
  aLeaf.mFrames[3].mCommands = {{"delay", "1,3"}, {"playsample", "pop,volume=0.5,pan=10"}};
  Qam::Sprite aBranch = Frames("branch", 5, 45);
  aBranch.mFrames[0].mAdds.push_back({0, 0, true, false, 2, "leaf", 2.0f});
  aBranch.mFrames[0].mAdds.push_back({1, 0, true, true, {}, "leaf2", 0.5f});
  aBranch.mFrames[3].mRemoves = {1};
  aBranch.mFrames[4].mStop = true;
  aFile.mSprites = {aLeaf, aBranch};
  Qam::Sprite& aMain = *aFile.mMain;
  aMain.mFrames[0].mAdds.push_back({1, 1, true, false, {}, "branch", {}});
  aMain.mFrames[2].mLabel = "Hit";
  aMain.mFrames[2].mCommands = {{"addparticleeffect", "Flare1, x=3, once, behind"}, {"custom", "a,b"}};
  return aFile;
}

Qam::File Pictures() {
  Qam::File aFile = Walker(4);
  aFile.mImages = {
      {"(add)cels[4,2].png", 16, 8, 0, {}}, {"", -1, -1, 0, {}}, {"red.png,cels.png", 8, 4, 0, {}}};
  Qam::Sprite& aMain = *aFile.mMain;
  aMain.mFrames[0].mAdds.push_back({1, 1, false, false, {}, "white", {}});
  aMain.mFrames[0].mAdds.push_back({2, 2, false, false, {}, "pair", {}});
  for (int i = 0; i < 6; ++i) {
    Qam::Move aCel = MoveTo(0, 1, 1);
    aCel.mCel = int16_t(i);
    aMain.mFrames[size_t(i)].mMoves.push_back(aCel);
  }
  Qam::Move aStretched = MoveTo(1, 10, 10);
  aStretched.mMatrix = std::array<float, 4>{20, 0, 0, 5};
  aMain.mFrames[0].mMoves.push_back(aStretched);
  return aFile;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string aFolder = std::string(argv[argc - 1]) + "/";
  bool isWritten = true;
  for (uint32_t aVersion = 0; aVersion <= 5; ++aVersion)
    isWritten =
        FuzzSaveFile(aFolder + "walker" + std::to_string(aVersion) + ".qam", Qam::Write(Walker(aVersion))) &&
        isWritten;
  isWritten = FuzzSaveFile(aFolder + "escapes.qam", Qam::Write(Escapes())) && isWritten;
  isWritten = FuzzSaveFile(aFolder + "nested.qam", Qam::Write(Nested())) && isWritten;
  isWritten = FuzzSaveFile(aFolder + "pictures.qam", Qam::Write(Pictures())) && isWritten;
  return isWritten ? 0 : 1;
}
