// The framed player list: whole-tile sizes with odd, long and missing-art layouts, centring at the first
// layout, the four buttons lifted into the frame from where the base lays them out (never accumulating),
// and the frame drawn around the list.
#include "DialogFrameArt.h"

#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include "Corvane/Map/VimuUserSelDlg.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/DialogButton.h"

#include <memory>

namespace {

using MapTests::FrameTest;
using Support::Cat;

int gListColors[6][3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};

class VimuUserSelDlgTest : public FrameTest {
 protected:
  Support::FakeFont mFont{10, 20, 15};

  std::unique_ptr<Fayn::VimuUserSelDlg> Make(int theUsers) {
    auto aDialog = std::make_unique<Fayn::VimuUserSelDlg>(5, nullptr, nullptr, &mFont, 9, gListColors, 1);
    aDialog->SetHeaderFont(&mFont);
    aDialog->SetLinesFont(&mFont);
    for (int i = 0; i < theUsers; ++i) aDialog->AddUser(L"Player " + std::to_wstring(i));
    return aDialog;
  }
  // The buttons of the plain list dialog laid out at the same place and size with the same insets.
  static std::vector<Fayn::TRect<int>> BaseButtons(const Fayn::VimuUserSelDlg& theFramed,
                                                   Support::FakeFont* theFont) {
    BorlLib::UserSelectionDialog aPlain(5, nullptr, nullptr, theFont, 9, gListColors, 1);
    aPlain.mBoxInsets = theFramed.mBoxInsets;
    aPlain.mTextInsets = theFramed.mTextInsets;
    aPlain.Resize(theFramed.mX, theFramed.mY, theFramed.mWidth, theFramed.mHeight);
    return {aPlain.mFirstButton->GetRect(), aPlain.mSecondButton->GetRect(), aPlain.mNewButton->GetRect(),
            aPlain.mDeleteButton->GetRect()};
  }
  static std::vector<Fayn::TRect<int>> Buttons(const Fayn::VimuUserSelDlg& theDialog) {
    return {theDialog.mFirstButton->GetRect(), theDialog.mSecondButton->GetRect(),
            theDialog.mNewButton->GetRect(), theDialog.mDeleteButton->GetRect()};
  }
};

TEST_F(VimuUserSelDlgTest, SizesInWholeTilesCentresOnceAndLiftsTheButtonsIntoTheFrame) {
  const struct {
    int mUsers, mWidth, mHeight;
    int mFrameWidth, mFrameHeight;
  } kCases[] = {{0, 10, 10, 89, 76}, {3, 90, 77, 115, 93}, {3, 301, 299, 323, 314}, {40, 401, 450, 401, 450}};
  for (const auto& aCase : kCases) {
    auto aDialog = Make(aCase.mUsers);
    aDialog->Resize(7, 9, aCase.mWidth, aCase.mHeight);
    const std::string aLabel = Cat(aCase.mWidth, "x", aCase.mHeight);
    EXPECT_EQ(aDialog->mWidth, aCase.mFrameWidth) << aLabel;
    EXPECT_EQ(aDialog->mHeight, aCase.mFrameHeight) << aLabel;
    EXPECT_EQ(aDialog->mX, (800 - aCase.mFrameWidth) / 2) << aLabel;
    EXPECT_EQ(aDialog->mY, (600 - aCase.mFrameHeight) / 2) << aLabel;
    // Each button 60 higher, 20 narrower and 10 further right than the base puts it.
    std::vector<Fayn::TRect<int>> anExpected = BaseButtons(*aDialog, &mFont);
    for (Fayn::TRect<int>& aRect : anExpected)
      aRect = Fayn::TRect<int>(aRect.mX + 10, aRect.mY - 60, aRect.mWidth - 20, aRect.mHeight);
    EXPECT_EQ(Buttons(*aDialog), anExpected) << aLabel;
    // A later layout keeps its place and does not lift the buttons twice.
    aDialog->Resize(7, 9, aCase.mWidth, aCase.mHeight);
    EXPECT_EQ(aDialog->mX, 7) << aLabel;
    EXPECT_EQ(Buttons(*aDialog), anExpected) << aLabel;
  }
}

TEST_F(VimuUserSelDlgTest, WithoutFrameArtTheRequestedSizeStands) {
  for (const MapTests::FramePiece& aPiece : MapTests::kFramePieces)
    Fayn::GetImageRefById(aPiece.mId) = nullptr;
  auto aDialog = Make(2);
  EXPECT_EQ(aDialog->mMinWidth, 0);
  aDialog->Resize(0, 0, 333, 222);
  EXPECT_EQ(aDialog->mWidth, 333);
  EXPECT_EQ(aDialog->mHeight, 222);
  EXPECT_EQ(aDialog->mHorzTiles + aDialog->mVertTiles, 0);
  Support::RecordingImage aTarget(800, 600);
  Fayn::Graphics g(&aTarget);
  aDialog->Draw(&g);
  EXPECT_TRUE(aTarget.CallsNamed("Blt").empty());
}

TEST_F(VimuUserSelDlgTest, DrawsTheGameFrameAroundTheList) {
  auto aDialog = Make(2);
  aDialog->Resize(0, 0, 116, 110);
  Support::RecordingImage aTarget(800, 600);
  Fayn::Graphics g(&aTarget);
  aDialog->Draw(&g);
  EXPECT_EQ(MapTests::FramePiecesDrawn(aTarget), MapTests::kTwoTileFrame);
}

}  // namespace
