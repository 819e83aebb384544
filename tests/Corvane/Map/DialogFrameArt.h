// Frame art for the game dialog tests: each of the thirteen ornaments at its own odd size, so a drawn
// piece tells which it is by its size alone.
#pragma once

#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include <string>
#include <vector>

namespace MapTests {

struct FramePiece {
  Fayn::ResourceId mId;
  const char* mName;
  int mWidth;
  int mHeight;
};

// The frame is at least 24 + 41 + 24 = 89 wide and 57 + 19 = 76 high; rail tiles step by 2 x 13, edge
// tiles by 17.
inline const FramePiece kFramePieces[] = {
    {Fayn::IMAGE_GUI_D12_ID, "D12", 41, 57}, {Fayn::IMAGE_GUI_D13_ID, "D13", 37, 19},
    {Fayn::IMAGE_GUI_D06_ID, "D06", 33, 15}, {Fayn::IMAGE_GUI_D11_ID, "D11", 13, 11},
    {Fayn::IMAGE_GUI_D01_ID, "D01", 13, 12}, {Fayn::IMAGE_GUI_D07_ID, "D07", 13, 9},
    {Fayn::IMAGE_GUI_D05_ID, "D05", 13, 10}, {Fayn::IMAGE_GUI_D10_ID, "D10", 24, 31},
    {Fayn::IMAGE_GUI_D02_ID, "D02", 24, 33}, {Fayn::IMAGE_GUI_D08_ID, "D08", 21, 14},
    {Fayn::IMAGE_GUI_D04_ID, "D04", 22, 16}, {Fayn::IMAGE_GUI_D09_ID, "D09", 9, 17},
    {Fayn::IMAGE_GUI_D03_ID, "D03", 8, 17}};

// The piece of a drawn size, or "?".
inline std::string FramePieceNamed(int theWidth, int theHeight) {
  for (const FramePiece& aPiece : kFramePieces)
    if (aPiece.mWidth == theWidth && aPiece.mHeight == theHeight) return aPiece.mName;
  return "?";
}

// The pieces blitted onto theTarget, as "name x,y".
inline std::vector<std::string> FramePiecesDrawn(const Support::RecordingImage& theTarget) {
  std::vector<std::string> aPieces;
  for (const auto& aCall : theTarget.CallsNamed("Blt"))
    aPieces.push_back(Support::Cat(FramePieceNamed(int(aCall.mArgs[2]), int(aCall.mArgs[3])), " ",
                                   int(aCall.mArgs[4]), ",", int(aCall.mArgs[5])));
  return aPieces;
}

// The frame of a dialog laid out at 116 x 110: 141 x 110 with two tiles each way. The centre pieces sit at
// (141 - 41) / 2 = 50; the bottom rail ends at 110 - 19 - 13 + 15 = 93.
inline const std::vector<std::string> kTwoTileFrame = {
    "D12 50,7",   "D13 52,99", "D06 50,78",  "D11 37,54", "D07 37,84",  "D11 24,54",  "D07 24,84",
    "D10 0,54",   "D08 3,79",  "D01 91,54",  "D05 91,83", "D01 104,54", "D05 104,83", "D02 117,54",
    "D04 117,77", "D09 0,85",  "D03 133,85", "D09 0,102", "D03 133,102"};

class FrameTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    for (const FramePiece& aPiece : kFramePieces) {
      Fayn::Image* anImage = InstallImage(aPiece.mId, 1, 1);
      anImage->mWidth = aPiece.mWidth;
      anImage->mHeight = aPiece.mHeight;
    }
    InstallImage(Fayn::IMAGE_GUI_DIALOG_BUTTON_ID, 1, 3);  // cels 4 x 4
  }
};

}  // namespace MapTests
