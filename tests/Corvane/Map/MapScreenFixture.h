// The adventure map on the playfield's ground: an 800 x 600 screen with the low-resolution art, a
// player of the test's own, the book, postcard, button and zone overlay images in small sizes, and the
// caption's font. The map is the board's kind: its buttons go into the widget manager.
#pragma once

#include "Support/PlayfieldFixture.h"

#include "Corvane/Map/MapScreen.h"

#include <memory>

class MapScreenTest : public ScreenPlayfieldTest {
 protected:
  static constexpr int kOverlayWidth = 40;
  static constexpr int kOverlayHeight = 30;

  void SetUp() override {
    ScreenPlayfieldTest::SetUp();
    mGame->mProfile = &mProfile;
    // The book centred on the screen lies at (50, 50); a postcard on it is 120 x 80.
    InstallSizedImage(Fayn::IMAGE_UI_MAP_OPENBOOK_BKGRND_ID, 700, 500);
    InstallSizedImage(Fayn::IMAGE_UI_MAP_POSTCARDS_JUNGLE_ID, 300, 200);
    for (Fayn::ResourceId anId : {Fayn::IMAGE_UI_MAP_CONTINUE_BUTTON_ID, Fayn::IMAGE_UI_MAP_BOOK_ANIM_ID,
                                  Fayn::IMAGE_UI_MAP_GO_BACK_ID, Fayn::IMAGE_UI_MAP_OPENBOOK_BACK_BUTTON_ID})
      InstallSizedImage(anId, 90, 30, 1, 3);
    for (int aZone = 1; aZone <= Fayn::MapScreen::kNumZones; ++aZone)
      InstallSizedImage(Fayn::ResourceId(Fayn::IMAGE_UI_MAP_JUNGLE_OVERLAY_ID + aZone - 1), kOverlayWidth,
                        kOverlayHeight);
    mCaptionFont = InstallFont(Fayn::FONT_SHAG68_ID);
    mMap = std::make_unique<Fayn::MapScreen>();
  }
  void TearDown() override {
    mMap.reset();
    mGame->mProfile = nullptr;
    ScreenPlayfieldTest::TearDown();
  }

  // A point (dx, dy) into the current zone's hover area of theMap (the test's map by default), on the
  // screen.
  Fayn::TPoint<int> InZone(int dx = 5, int dy = 5, const Fayn::MapScreen* theMap = nullptr) const {
    const Fayn::MapScreen& aMap = theMap != nullptr ? *theMap : *mMap;
    const int anId = Fayn::IMAGE_UI_MAP_JUNGLE_OVERLAY_ID + aMap.mZone - 1;
    return {mGame->DownScaleNum(Fayn::ImgXOfs(anId) - 160) + int(aMap.mMapX) + dx,
            mGame->DownScaleNum(Fayn::ImgYOfs(anId)) + dy};
  }
  Fayn::TPoint<int> CardCentre(int theIndex) const {
    const Fayn::TRect<int>& r = mMap->mPostcardRects[theIndex];
    return {r.mX + r.mWidth / 2, r.mY + r.mHeight / 2};
  }
  int Plays(Fayn::ResourceId theSound) const { return mSounds->PlaysOf(theSound); }

  Fayn::UserProfile mProfile;
  Support::FakeFont* mCaptionFont = nullptr;
  std::unique_ptr<Fayn::MapScreen> mMap;
};
