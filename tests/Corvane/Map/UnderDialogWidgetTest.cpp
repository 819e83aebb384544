// The shade under the dialogs: its darkness from the application's dialog fade over the screen bounds,
// freshness only while it shows in an active window, overlays below it flushed first, and its two
// render-target images.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"

#include "Corvane/Map/UnderDialogWidget.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"

namespace {

using Support::CallRecorder;

class UnderDialogWidgetTest : public PlayfieldTest {
 protected:
  Fayn::UnderDialogWidget mShade;
};

TEST_F(UnderDialogWidgetTest, FillsTheScreenBoundsWithBlackUpTo160Alpha) {
  EXPECT_FALSE(mShade.mMouseVisible);
  EXPECT_TRUE(mShade.mHasAlpha);
  EXPECT_FALSE(mShade.mClip);
  // The shade's own rectangle is smaller than the screen bounds it covers.
  mShade.Resize(0, 0, 100, 100);
  mGame->mScreenBounds = Fayn::TRect<int>(40, 0, 800, 600);
  const struct {
    float mFade;
    int mAlpha;
  } kCases[] = {{0, 0}, {0.5f, 80}, {1, 160}, {0.9f, 144}, {0.999f, 159}, {1.5f, 160}, {-1, 0}};
  for (const auto& aCase : kCases) {
    mGame->mDialogFade = aCase.mFade;
    Support::RecordingImage aTarget(900, 600);
    Fayn::Graphics g(&aTarget);
    mShade.Draw(&g);
    const std::vector<CallRecorder::Call> aFills = aTarget.CallsNamed("WinFillRect");
    // A clear fill draws nothing.
    if (aCase.mAlpha == 0 && aFills.empty()) continue;
    ASSERT_EQ(aFills.size(), 1u) << aCase.mFade;
    EXPECT_EQ(aFills[0].mArgs,
              CallRecorder::Rect({40, 0, 800, 600}, {double(uint32_t(aCase.mAlpha) << 24), 0}))
        << aCase.mFade;
  }
}

TEST_F(UnderDialogWidgetTest, KeepsItselfFreshOnlyWhileShowingInAnActiveWindow) {
  mGame->mWidgetManager->AddWidget(&mShade);
  const struct {
    float mFade;
    bool mFocus;
    bool mDirty;
  } kCases[] = {{0, true, false}, {0.06f, true, true}, {1, true, true}, {1, false, false}};
  for (const auto& aCase : kCases) {
    mGame->mDialogFade = aCase.mFade;
    mGame->mHasFocus = aCase.mFocus;
    mShade.mDirty = false;
    const int anUpdates = mShade.mUpdateCount;
    mShade.Update();
    EXPECT_EQ(mShade.mUpdateCount, anUpdates + 1);
    EXPECT_EQ(mShade.mDirty, aCase.mDirty) << aCase.mFade << " " << aCase.mFocus;
  }
  mGame->mWidgetManager->RemoveWidget(&mShade);
}

// Defers its overlay when drawn, as the playfield does, and notes how many fills the target held when the
// overlay was drawn.
class OverlayWidget : public Fayn::Widget {
 public:
  Support::RecordingImage* mTarget = nullptr;
  int mFillsAtOverlay = -1;
  void Draw(Fayn::Graphics*) override { mManager->DeferOverlay(this, 1000000); }
  void DrawOverlay(Fayn::Graphics*, int) override {
    mFillsAtOverlay = int(mTarget->CallsNamed("WinFillRect").size());
  }
};

TEST_F(UnderDialogWidgetTest, OverlaysDeferredBelowAreDrawnBeforeTheShade) {
  Support::RecordingImage aTarget(800, 600);
  Fayn::Graphics g(&aTarget);
  OverlayWidget aBoardLike;
  aBoardLike.mTarget = &aTarget;
  mGame->mWidgetManager->AddWidget(&aBoardLike);
  mGame->mWidgetManager->AddWidget(&mShade);
  mGame->mDialogFade = 1;
  mGame->mWidgetManager->DrawWidgetsTo(&g);
  EXPECT_EQ(aBoardLike.mFillsAtOverlay, 0);
  EXPECT_EQ(aTarget.CallsNamed("WinFillRect").size(), 1u);
  mGame->mWidgetManager->RemoveWidget(&mShade);
  mGame->mWidgetManager->RemoveWidget(&aBoardLike);
}

TEST_F(UnderDialogWidgetTest, MakesTwoRenderTargetsAQuarterOfTheWideScreen) {
  for (bool isHighRes : {false, true}) {
    Fayn::SetGameUsesHighResArt(isHighRes);
    auto aShade = std::make_unique<Fayn::UnderDialogWidget>();
    EXPECT_EQ(aShade->mShadeImages[0], nullptr);
    aShade->CreateImages();
    for (Fayn::DDImage* anImage : aShade->mShadeImages) {
      ASSERT_NE(anImage, nullptr);
      EXPECT_EQ(anImage->GetImageFlags(), uint32_t(Fayn::IMAGE_FLAG_RENDER_TARGET));
      EXPECT_EQ(anImage->GetWidth(), isHighRes ? 480 : 240);
      EXPECT_EQ(anImage->GetHeight(), isHighRes ? 300 : 150);
    }
    EXPECT_NE(aShade->mShadeImages[0], aShade->mShadeImages[1]);
  }
}

}  // namespace
