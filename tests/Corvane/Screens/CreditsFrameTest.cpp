// One real frame of the credits on Mesa's software rasteriser, from the stand-in data set at the 600 art
// set: the roll of data/properties/credits.xml risen until its first picture is in view, inside its bamboo
// frame. The picture is written as a PNG for review (no golden image: the stand-in art may change); a few
// pixels are checked against what the art puts there. Without a GL context the test is skipped.
#include "Support/PlayfieldFixture.h"
#include "Support/StandinFrame.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/Screens/Credits.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Ratio.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

class CreditsFrameTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    RemoveBoard();
    if (!mFrame.Start(mGame, 800, 600)) SUPPORT_SKIP_OUTSIDE_CI(mFrame.Missing() + ": no frame drawn");
    for (const char* aGroup : {"CommonGame", "Credits"}) ASSERT_TRUE(mFrame.Load(aGroup));
    // The fonts belong to no group: the stand-in set loads them with its common group, and their globals
    // are filled here as the program's start-up fills them.
    ASSERT_TRUE(mFrame.UseFonts({Fayn::FONT_TEXT36_2_ID, Fayn::FONT_TEXT44_ID, Fayn::FONT_TEXT68_ID,
                                 Fayn::FONT_MM_32_ID, Fayn::FONT_MM_26_ID}));
  }
  void TearDown() override {
    mCredits.reset();
    mFrame.Stop();
    PlayfieldTest::TearDown();
  }

  Support::StandinFrame mFrame;
  std::unique_ptr<Fayn::Credits> mCredits;
};

TEST_F(CreditsFrameTest, TheRollDrawsFromTheStandinSet) {
  mCredits = std::make_unique<Fayn::Credits>();
  mCredits->Init(true);
  const Fayn::CreditEntry* aPicture = nullptr;
  for (const Fayn::CreditEntry& anEntry : mCredits->mEntries)
    if (aPicture == nullptr && anEntry.IsPicture()) aPicture = &anEntry;
  ASSERT_NE(aPicture, nullptr);
  // Risen until the picture's top is at 320, developed, the backdrop opaque and the hint showing.
  mCredits->mScrollY = float(320 - aPicture->mY);
  for (Fayn::CreditEntry& anEntry : mCredits->mEntries) anEntry.mAlpha = 255;
  mCredits->mFadeAlpha = 255;
  mCredits->mHintAlpha = 255;

  // A 4:3 display: the frame fills the screen.
  mGame->mDDInterface->mAspect = Fayn::Ratio(4, 3);
  {
    Fayn::Graphics g(&mFrame.NewTarget());
    mCredits->Draw(&g);
  }
  mFrame.Flush();
  const uint32_t* aBits = mFrame.Target().GetBits();
  ASSERT_NE(aBits, nullptr);
  EXPECT_TRUE(Support::WriteReviewFrame(PELLACORD_TEST_OUTPUT_DIR, "credits.png", aBits, 800, 600));

  auto Pixel = [&](int x, int y) { return aBits[size_t(y) * 800 + size_t(x)] & 0xFFFFFF; };
  auto Channel = [&](int x, int y, int theShift) { return int(Pixel(x, y) >> theShift & 0xFF); };
  std::set<uint32_t> aColors(aBits, aBits + 800 * 600);
  EXPECT_GT(aColors.size(), 50u) << "the frame is all but uniform";
  // The bamboo frame along the left edge (between two of its nodes), yellow; the black backdrop inside it.
  EXPECT_GT(Channel(6, 310, 16), 0x60) << "no bamboo";
  EXPECT_GT(Channel(6, 310, 8), Channel(6, 310, 0)) << "no bamboo";
  EXPECT_EQ(Pixel(60, 300), 0u) << "no backdrop";
  // The first photo, centred: its sky at the top, the frog in the middle of its ground.
  EXPECT_GT(Channel(400, 325, 0), Channel(400, 325, 16)) << "no sky in the photo";
  EXPECT_GT(Channel(400, 320 + 150 * 72 / 100, 8), Channel(400, 320 + 150 * 72 / 100, 16)) << "no frog";
  // The photo paper round it.
  EXPECT_GT(Channel(400 - 100 - 20, 400, 0), 0xD0) << "no instant-photo frame";
  // The game's name in gold above the picture.
  int aGold = 0;
  for (int y = 0; y < 320; ++y)
    for (int x = 100; x < 700; ++x) aGold += Channel(x, y, 16) > 0xC0 && Channel(x, y, 0) < 0xA0;
  EXPECT_GT(aGold, 50) << "no title";
}

}  // namespace
