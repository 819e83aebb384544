// A tiki drawn from the stand-in data set's tiki figures on Mesa's software rasteriser, at the 600 art set:
// the figure stands where a shot hits the tiki (its hit box, 75 x 104 below and right of its place), not
// beside it. Without a GL context the test is skipped.
#include "Support/PlayfieldFixture.h"
#include "Support/SkipOutsideCI.h"
#include "Support/StandinFrame.h"

#include "Corvane/Effects/Tiki.h"

#include "AELib/CompositionMgr.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class TikiFrameTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    RemoveBoard();
    if (!mFrame.Start(mGame, 800, 600)) SUPPORT_SKIP_OUTSIDE_CI(mFrame.Missing() + ": no frame drawn");
    ASSERT_TRUE(mFrame.Load("CommonGame"));
  }
  void TearDown() override {
    mTarget.reset();
    mFrame.Stop();
    PlayfieldTest::TearDown();
  }

  Support::StandinFrame mFrame;
  std::unique_ptr<Fayn::DDImage> mTarget;
};

TEST_F(TikiFrameTest, TheFigureStandsInTheBoxAShotHits) {
  for (const char* aFile : {"pax/Tikis.pax", "pax/Tikis2D.pax"}) {
    for (const bool isLeft : {true, false}) {
      SCOPED_TRACE(std::string(aFile) + (isLeft ? " left" : " right"));
      // The game's own loader, as a boss loads them (the test game stands another in for it).
      std::unique_ptr<AELib::CompositionMgr> aFigures(
          mGame->Fayn::GameApp::LoadComposition(aFile, "_BOSS_DOCTOR"));
      ASSERT_NE(aFigures, nullptr);
      Fayn::Tiki aTiki;
      aTiki.SetIsLeft(isLeft);
      aTiki.mComposition = aFigures->GetComposition(isLeft ? "CircleTikiAnim" : "TriangleTikiAnim");
      ASSERT_NE(aTiki.mComposition, nullptr);
      aTiki.mX = 300;
      aTiki.mY = 250;
      aTiki.mAlpha = 255;
      mTarget = std::make_unique<Fayn::DDImage>(mFrame.mDisplay.mDisplay.get());
      mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
      mTarget->Create(800, 600);
      {
        Fayn::Graphics g(mTarget.get());
        aTiki.Draw(&g);
      }
      mFrame.mDisplay.mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
      const uint32_t* aBits = mTarget->GetBits();
      ASSERT_NE(aBits, nullptr);
      auto IsDrawn = [&](int x, int y) { return (aBits[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu) != 0; };
      // The hit box is (300, 250) to (375, 354): the figure's post stands in its middle from its top to its
      // bottom; above it, below it and beside it, where a shot meets nothing, no figure.
      const Fayn::TRect<int> aBox = aTiki.GetRect();
      ASSERT_EQ(aBox, Fayn::TRect<int>(300, 250, 75, 104));
      for (const auto& [x, y] : {std::pair{337, 302}, std::pair{325, 258}, std::pair{350, 258},
                                 std::pair{325, 346}, std::pair{350, 346}})
        EXPECT_TRUE(IsDrawn(x, y)) << x << ", " << y;
      for (const auto& [x, y] :
           {std::pair{337, 230}, std::pair{337, 375}, std::pair{240, 302}, std::pair{430, 302}})
        EXPECT_FALSE(IsDrawn(x, y)) << x << ", " << y;
    }
  }
}

}  // namespace
