// The map's drawing through the recording device, at the low-resolution art on an 800 x 600 screen: the
// zones greyed, lit or named dark, the path's dots and pin, the fog clouds, the open book with its
// postcards and labels, and the continue card's captions where the properties put them.
#include "MapScreenFixture.h"

#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"
#include "Support/ScopedImageOffsets.h"

#include "Corvane/Levels/LevelMgr.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Fayn::Image;

constexpr double kWhite = 0xFFFFFFFF;

// Set-up places the art and installs the device, and the static helpers turn raw recorded calls
// into lists that can be compared with literals.
class MapScreenDrawingTest : public MapScreenTest {
 protected:
  void SetUp() override {
    MapScreenTest::SetUp();
    for (int aZone = 1; aZone <= Fayn::MapScreen::kNumZones; ++aZone) {
      InstallSizedImage(TextId(aZone), 60, 40, 2, 1);
      // Zone z's pieces at (1000 + 100 z, 100 z) of art space: the screen's (420 + 50 z, 50 z).
      for (int aFirst : {Fayn::IMAGE_UI_MAP_JUNGLE_OVERLAY_ID, Fayn::IMAGE_UI_MAP_JUNGLE_TEXT_ID})
        mPlaces.Place(aFirst + aZone - 1, 1000 + 100 * aZone, 100 * aZone);
    }
    m3D = std::make_unique<Support::Scoped3DDevice>();
  }
  void TearDown() override {
    // Members are destroyed only after TearDown returns, so without this reset the device would
    // outlive the base fixture's own teardown.
    m3D.reset();
    MapScreenTest::TearDown();
  }

  // Relies on the six zones' text ids being consecutive, starting with the jungle as zone 1.
  // Overlay() makes the same assumption for the overlay ids.
  static Fayn::ResourceId TextId(int theZone) {
    return Fayn::ResourceId(Fayn::IMAGE_UI_MAP_JUNGLE_TEXT_ID + theZone - 1);
  }
  static Image* Overlay(int theZone) {
    return Fayn::GetImageById(Fayn::IMAGE_UI_MAP_JUNGLE_OVERLAY_ID + theZone - 1);
  }

  // One image draw: the picture, the device call's name and its raw arguments. The layout of mArgs
  // depends on the call, so a test picks Place() or Stretch() to match the kind of draw it
  // expects.
  struct Blt {
    Image* mImage;
    std::string mCall;
    std::vector<double> mArgs;
  };
  // The image draws of one drawing.
  std::vector<Blt> Record(const std::function<void(Fayn::Graphics*)>& theDraw) {
    Support::RenderTargetImage aTarget;
    Fayn::Graphics g(&aTarget);
    Support::RecordingRenderDevice& aDevice = m3D->mDevice;
    aDevice.mCalls.clear();
    aDevice.mBltImages.clear();
    theDraw(&g);
    std::vector<Blt> aBlts;
    // The device keeps images in a list of their own, with an entry only for calls whose names
    // begin with Blt. This index therefore advances on those calls alone; advancing it on any
    // other call would pair later draws with the wrong image.
    size_t anImage = 0;
    for (const auto& aCall : aDevice.mCalls)
      if (aCall.mName.rfind("Blt", 0) == 0)
        aBlts.push_back({aDevice.mBltImages[anImage++], aCall.mName, aCall.mArgs});
    return aBlts;
  }
  std::vector<Blt> RecordMap() {
    return Record([&](Fayn::Graphics* g) { mMap->Draw(g); });
  }
  // Matches by pointer and keeps the drawing order, so a second draw of the same picture, such as
  // a glow, stays at index 1.
  static std::vector<Blt> Of(const std::vector<Blt>& theBlts, Image* theImage) {
    std::vector<Blt> aMatches;
    for (const Blt& aBlt : theBlts)
      if (aBlt.mImage == theImage) aMatches.push_back(aBlt);
    return aMatches;
  }
  // (x, y, colour) of a plain draw: after the source rectangle.
  static std::vector<double> Place(const Blt& theBlt) {
    return {theBlt.mArgs[4], theBlt.mArgs[5], theBlt.mArgs[6]};
  }
  // (x, y, width, height, colour) of a stretched draw.
  static std::vector<double> Stretch(const Blt& theBlt) {
    return {theBlt.mArgs[0], theBlt.mArgs[1], theBlt.mArgs[2], theBlt.mArgs[3], theBlt.mArgs[8]};
  }

  Support::ScopedImageOffsets mPlaces;
  std::unique_ptr<Support::Scoped3DDevice> m3D;
};

TEST_F(MapScreenDrawingTest, ZonesBeyondTheCurrentAreGreyedAndReachedOnesShowTheirNameDark) {
  mMap->mZone = 3;
  for (double anAlpha : {1.0, 0.5}) {
    SCOPED_TRACE(anAlpha);
    mMap->mAlpha.SetConstant(anAlpha);
    // The cast truncates before the shift: at 0.5 the alpha is 127.5, cut to 127, giving
    // 0x7FFFFFFF for white and 0x7F000000 for black.
    const double aWhite = double(uint32_t(255 * anAlpha) << 24 | 0xFFFFFF);
    const double aBlack = double(uint32_t(255 * anAlpha) << 24);
    const auto aBlts = RecordMap();
    for (int aZone = 1; aZone <= 6; ++aZone) {
      SCOPED_TRACE(aZone);
      const std::vector<Blt> anOverlay = Of(aBlts, Overlay(aZone));
      const std::vector<Blt> aName = Of(aBlts, Fayn::GetImageById(TextId(aZone)));
      // Either the grey overlay or the name is drawn for a zone, never both. Zone 4 lies past the
      // current zone 3, so its overlay appears at (620, 200) and its name not at all.
      if (aZone > 3) {
        ASSERT_EQ(anOverlay.size(), 1u);
        EXPECT_EQ(Place(anOverlay[0]), (std::vector<double>{420.0 + 50 * aZone, 50.0 * aZone, aWhite}));
        EXPECT_TRUE(aName.empty());
      } else {
        EXPECT_TRUE(anOverlay.empty());
        ASSERT_EQ(aName.size(), 1u);
        // Cel 1, the plain plate, in black.
        EXPECT_EQ(std::vector<double>(aName[0].mArgs.begin(), aName[0].mArgs.begin() + 4),
                  (std::vector<double>{0, 20, 60, 20}));
        EXPECT_EQ(Place(aName[0]), (std::vector<double>{420.0 + 50 * aZone, 50.0 * aZone, aBlack}));
      }
    }
  }
}

TEST_F(MapScreenDrawingTest, TheZoneBeingUnlockedGreysLessAsItLightsAndNotWhileZooming) {
  struct Case {
    float mHilite;
    double mFlash;
    bool mZooming;
    int mAlpha;  // of the greyed zone; -1 when it is not drawn
  };
  // In the second row the stronger of the two lights decides: 255 * (1 - 0.5) is cut to 127,
  // whereas adding highlight and flash would leave only 63. A full highlight or a running zoom
  // removes the overlay altogether.
  const Case kCases[] = {{0, 0, false, 255}, {0.25f, 0.5, false, 127}, {1, 0, false, -1}, {0, 0, true, -1}};
  mMap->mUnlock = true;
  mMap->mZone = 2;
  // A scrolled map shifts its pieces sideways only: zone 2 moves from x 520 to 417 and stays at y
  // 100.
  mMap->mMapX = -103;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mHilite << " " << c.mFlash << " " << c.mZooming);
    mMap->mZoneHilite = c.mHilite;
    mMap->mIconFlash.SetConstant(c.mFlash);
    mMap->mZooming = c.mZooming;
    const std::vector<Blt> aGrey = Of(RecordMap(), Overlay(2));
    if (c.mAlpha < 0) {
      EXPECT_TRUE(aGrey.empty());
      continue;
    }
    ASSERT_EQ(aGrey.size(), 1u);
    EXPECT_EQ(Place(aGrey[0]),
              (std::vector<double>{520 - 103, 100, double(uint32_t(c.mAlpha) << 24 | 0xFFFFFF)}));
  }
}

TEST_F(MapScreenDrawingTest, DotsRunToTheLitCountWithinTheLevelFilesListAndThePinStandsOnTheLast) {
  Image* aDot = InstallSizedImage(Fayn::IMAGE_UI_MAP_DOT_ID, 8, 8);
  Image* aBigDot = InstallSizedImage(Fayn::IMAGE_UI_MAP_BIGDOT_ID, 12, 12);
  Image* aPin = InstallSizedImage(Fayn::IMAGE_UI_MAP_PIN_ID, 20, 32);
  // Art coordinates are halved and x then loses 80, so (400, 300) lands at (120, 150). A dot's
  // place is its top left corner, the same for both dot sizes.
  mGame->mLevelMgr->mMapDots = {{400, 300}, {420, 310}, {440, 320}, {460, 330}, {480, 340}};
  struct Case {
    int mLit;
    bool mIntro;
    float mMapX;
    std::vector<std::pair<Image*, std::vector<double>>> mDrawn;  // image, (x, y)
  };
  // Dots 0 and 3 are the big ones whether or not they end the path, as the third case shows with a
  // small last dot. The pin sits 6 left of and 27 above the last dot drawn, and comes after it so
  // that it lies on top. During the intro nothing is drawn even with dots lit.
  const Case kCases[] = {
      {0, false, 0, {}},
      {4,
       false,
       0,
       {{aBigDot, {120, 150}},
        {aDot, {130, 155}},
        {aDot, {140, 160}},
        {aBigDot, {150, 165}},
        {aPin, {144, 138}}}},
      // More dots lit than the level file holds: its list ends the path.
      {175,
       false,
       -103,
       {{aBigDot, {17, 150}},
        {aDot, {27, 155}},
        {aDot, {37, 160}},
        {aBigDot, {47, 165}},
        {aDot, {57, 170}},
        {aPin, {51, 143}}}},
      {4, true, 0, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mLit << " " << c.mIntro);
    mMap->mDotsLit = c.mLit;
    mMap->mIntro = c.mIntro;
    mMap->mMapX = c.mMapX;
    // Dots and pin go into one list in drawing order, so the comparison covers their order as well
    // as their places.
    std::vector<std::pair<Image*, std::vector<double>>> aDrawn;
    for (const Blt& aBlt : RecordMap())
      if (aBlt.mImage == aDot || aBlt.mImage == aBigDot || aBlt.mImage == aPin)
        aDrawn.push_back({aBlt.mImage, {aBlt.mArgs[4], aBlt.mArgs[5]}});
    EXPECT_EQ(aDrawn, c.mDrawn);
  }
}

TEST_F(MapScreenDrawingTest, FogCloudsStretchAtTheirPlacesWhileTheirZoneIsHidden) {
  Image* aFog[3] = {InstallSizedImage(Fayn::IMAGE_UI_MAP_FOG1_ID, 210, 130),
                    InstallSizedImage(Fayn::IMAGE_UI_MAP_FOG2_ID, 210, 130),
                    InstallSizedImage(Fayn::IMAGE_UI_MAP_FOG3_ID, 210, 130)};
  // All overlays share the three fog pictures, so the others must be clear for each picture to be
  // drawn exactly once.
  for (Fayn::MapOverlay& anOverlay : mMap->mOverlays) anOverlay.mAlpha = 0;
  mMap->mOverlays[0].mAlpha = 102;
  const auto aBlts = RecordMap();
  const double aColour = double(102u << 24 | 0xFFFFFF);
  // Each cloud has its own stretch of the 210 x 130 art: 1.2 by 1, 1.1 by 1.1, and 1.4 by 1.3.
  const std::vector<double> kExpected[3] = {
      {370, 62, 252, 130, aColour}, {355, 91, 231, 143, aColour}, {345, 142, 294, 169, aColour}};
  for (int j = 0; j < 3; ++j) {
    const std::vector<Blt> aCloud = Of(aBlts, aFog[j]);
    ASSERT_EQ(aCloud.size(), 1u) << "only the hidden zone's clouds, cloud " << j;
    EXPECT_EQ(Stretch(aCloud[0]), kExpected[j]) << "cloud " << j;
  }
}

TEST_F(MapScreenDrawingTest, TheOpenBookShowsEveryPostcardLabelledAndStampsTheLockedOnes) {
  InstallSizedImage(Fayn::IMAGE_UI_MAP_OPENBOOK_PAGES_ID, 660, 460);
  Image* aShadow = InstallSizedImage(Fayn::IMAGE_UI_MAP_POSTCARDS_SHADOW_ID, 300, 200);
  const Fayn::ResourceId kCards[6] = {
      Fayn::IMAGE_UI_MAP_POSTCARDS_JUNGLE_ID, Fayn::IMAGE_UI_MAP_POSTCARDS_VILLAGE_ID,
      Fayn::IMAGE_UI_MAP_POSTCARDS_CITY_ID,   Fayn::IMAGE_UI_MAP_POSTCARDS_COAST_ID,
      Fayn::IMAGE_UI_MAP_POSTCARDS_GROTTO_ID, Fayn::IMAGE_UI_MAP_POSTCARDS_VOLCANO_ID};
  Image* aCards[6];
  for (int i = 0; i < 6; ++i) aCards[i] = InstallSizedImage(kCards[i], 300, 200);
  Support::FakeFont* aFont = InstallFont(Fayn::FONT_TEXT38_ID);
  mMap->mBookOpen = true;
  // Overlay entries start at zone 2, since the first zone has none, so entry 0 stands for the
  // second postcard.
  mMap->mOverlays[0].mRevealed = true;  // zone 2 reached
  mMap->mAlpha.SetConstant(0.5);
  // The mouse on the first postcard.
  mMap->mMouseX = mMap->mPostcardRects[0].mX + 1;
  mMap->mMouseY = mMap->mPostcardRects[0].mY + 1;

  const auto aBlts = RecordMap();
  ASSERT_EQ(Of(aBlts, Fayn::IMAGE_UI_MAP_OPENBOOK_BKGRND).size(), 1u);
  EXPECT_EQ(Place(Of(aBlts, Fayn::IMAGE_UI_MAP_OPENBOOK_BKGRND)[0])[0], 50);
  EXPECT_EQ(Place(Of(aBlts, Fayn::IMAGE_UI_MAP_OPENBOOK_PAGES)[0]),
            (std::vector<double>{60, 70, double(127u << 24 | 0xFFFFFF)}));
  const std::vector<Blt> aShadows = Of(aBlts, aShadow);
  ASSERT_EQ(aShadows.size(), 6u);
  // The stamp's word-wrapped height is measured by a pass without a destination: not a drawing.
  std::vector<Support::FakeFont::Drawn> aTexts;
  for (const Support::FakeFont::Drawn& aText : aFont->mDrawn)
    if (aText.mClip.mWidth > 0) aTexts.push_back(aText);
  std::vector<std::wstring> aLabels;
  int aLocked = 0;
  for (const Support::FakeFont::Drawn& aText : aTexts) {
    if (aText.mText == L"LOCKED!") {
      ++aLocked;
      EXPECT_EQ(aText.mColor, Fayn::Color(255, 0, 0, 127)) << "the stamp fades with the map";
      continue;
    }
    aLabels.push_back(aText.mText);
    EXPECT_EQ(aText.mColor, Fayn::Color::White) << "labels stay opaque white";
  }
  EXPECT_EQ(aLabels,
            (std::vector<std::wstring>{L"Zone 1", L"Zone 2", L"Zone 3", L"Zone 4", L"Zone 5", L"Zone 6"}));
  EXPECT_EQ(aLocked, 4) << "zones 3 to 6; never the first card, and not zone 2 once reached";
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Fayn::TRect<int>& r = mMap->mPostcardRects[i];
    EXPECT_EQ(Stretch(aShadows[i]), (std::vector<double>{r.mX + 1.0, r.mY + 1.0, 120, 80, kWhite}));
    const std::vector<Blt> aCard = Of(aBlts, aCards[i]);
    // The card keeps its colours whatever the map's fade; the hovered one gets a faded additive copy.
    ASSERT_EQ(aCard.size(), i == 0 ? 2u : 1u);
    EXPECT_EQ(Stretch(aCard[0]), (std::vector<double>{double(r.mX), double(r.mY), 120, 80, kWhite}));
    if (i == 0) {
      EXPECT_EQ(Stretch(aCard[1])[4], double(50u << 24 | 0xFFFFFF));
      EXPECT_EQ(aCard[1].mArgs[9], 1) << "additive";
    }
    // "Zone n" ends at the card's right edge, 200 art pixels from its left.
    EXPECT_EQ(aTexts[size_t(i + std::max(0, i - 2))].mX, r.mX + 200 - 60);
  }
}

TEST_F(MapScreenDrawingTest, TheContinueCardPutsItsCaptionWhereThePropertiesSay) {
  Image* aContinue = InstallSizedImage(Fayn::IMAGE_UI_MAP_CONTINUE_ID, 180, 30, 1, 3);
  Image* aNewGame = InstallSizedImage(Fayn::IMAGE_UI_MAP_STARTNEWGAME_ID, 100, 40);
  Support::FakeFont* aLevelFont = InstallFont(Fayn::FONT_SHAGEXOTICA36OUTLINE_ID);
  InstallFont(Fayn::FONT_SHAGLOUNGE24OUTLINE_ID);
  struct Case {
    const char* mName;
    std::vector<std::pair<std::string, int>> mProperties;
    bool mStarted;   // the first zone was started
    bool mFinished;  // the adventure was finished
    Image* mCaption;
    std::vector<double> mAt;
  };
  // The properties are in art pixels, halved on screen; x names the caption's centre and y its
  // top. CONTX 300 gives 150, less half of the 60-wide cel (180 over three columns), so 120. NEWX
  // 200 gives 100, less half of 100, so 50.
  const Case kCases[] = {
      {"continue, defaults", {}, true, false, aContinue, {85, 35}},
      {"continue, properties", {{"CONTX", 300}, {"CONTY", 100}}, true, false, aContinue, {120, 50}},
      {"new adventure, defaults", {}, false, false, aNewGame, {70, 60}},
      {"new adventure, properties", {{"NEWX", 200}, {"NEWY", 40}}, false, false, aNewGame, {50, 20}},
      {"finished adventure", {}, true, true, aNewGame, {70, 60}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    for (const auto& [aKey, aValue] : c.mProperties) mGame->mIntProperties[aKey] = aValue;
    // The flag is set while the zone has not been started, hence the negation. A finished
    // adventure offers a new game even though its first zone was started.
    mProfile.mAdvVars.mZoneFlags[0] = !c.mStarted;
    mProfile.mAdvCompleted = c.mFinished;
    Fayn::MapButton aCard(1, mMap.get());
    aCard.Resize(0, 0, 245, 200);
    aCard.mUpdateCount = 64;  // the glow at its brightest
    aCard.mLevelText = L"Level 3";
    aCard.mLivesText = L"x2";
    aCard.mScoreText = L"1,200 pts";
    aLevelFont->mDrawn.clear();
    const auto aBlts = Record([&](Fayn::Graphics* g) { aCard.Draw(g); });
    // Removed straight after drawing, before any check can leave the loop body, so the next case
    // starts from the defaults.
    for (const auto& [aKey, aValue] : c.mProperties) mGame->mIntProperties.erase(aKey);

    const std::vector<Blt> aCaption = Of(aBlts, c.mCaption);
    ASSERT_FALSE(aCaption.empty());
    EXPECT_EQ(std::vector<double>(aCaption[0].mArgs.begin() + 4, aCaption[0].mArgs.begin() + 6), c.mAt);
    if (c.mCaption == aNewGame) {
      EXPECT_TRUE(Of(aBlts, aContinue).empty());
      EXPECT_TRUE(aLevelFont->mDrawn.empty()) << "a new adventure shows no level";
      continue;
    }
    // The idle card's caption again, in the pulsing yellow glow; then the level and the lives.
    ASSERT_EQ(aCaption.size(), 2u);
    // The mask drops the alpha, which varies with the pulse, and leaves only the yellow to
    // compare.
    EXPECT_EQ(uint32_t(aCaption[1].mArgs[6]) & 0xFFFFFF, 0xFFFF00u);
    // The score is set as well but is not among this font's draws, so only two are expected.
    ASSERT_EQ(aLevelFont->mDrawn.size(), 2u);
    EXPECT_EQ(aLevelFont->mDrawn[0].mText, L"Level 3");
    EXPECT_EQ(aLevelFont->mDrawn[0].mColor, Fayn::Color(253, 220, 0, 255));
    // The seven characters of the level text are 70 wide; centring them on the 245-wide card gives
    // 87 in whole numbers, and 12 less is 75.
    EXPECT_EQ(aLevelFont->mDrawn[0].mX, (245 - 70) / 2 - 12);
    EXPECT_EQ(aLevelFont->mDrawn[0].mY, 108);
    EXPECT_EQ(aLevelFont->mDrawn[1].mText, L"x2");
    EXPECT_EQ(aLevelFont->mDrawn[1].mX, 121) << "two characters start further right";
    EXPECT_EQ(aLevelFont->mDrawn[1].mY, 163);
  }
}

}  // namespace
