/*
 * Holds the map's state and its input handling. Init clamps the zone and level, settles on the
 * plain, unlock or intro mode, and builds either the four buttons or the caption with its spinning
 * postcard. From then on the mouse handlers and ButtonDepress change a few shared flags: mOverZone
 * and mZooming for the zone, mBookOpen for the postcard book, and mDone with mRestartIndex as the
 * result the owner reads. The fog's mRevealed flags, set in Init, also decide which postcards can
 * be picked. Buttons are built and removed as one set, with their pointers nulled on removal, so
 * Init can run again on the same object.
 */
#include "Corvane/Map/MapScreen.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Fayn {

namespace {

// The zone tables, entry zone - 1, in 1600 by 1200 art space.
const TPoint<int> kZoneCenters[MapScreen::kNumZones] = {{1458, 653}, {1120, 305}, {1077, 585},
                                                        {692, 532},  {600, 830},  {728, 290}};
// Where the spinning postcard sits. MakeCaptionAndPostcard takes 160 off x before scaling, so zone
// 1 ends up at (1412, 726) in art units.
const TPoint<int> kPostcardPositions[MapScreen::kNumZones] = {{1572, 726}, {1129, 300}, {1095, 573},
                                                              {706, 523},  {547, 787},  {775, 273}};
// The dots lit once the zone's boss is beaten.
constexpr int kZoneEndDots[MapScreen::kNumZones] = {25, 51, 85, 115, 145, 175};
// The zone's flat postcard, loaded by name for the unlock and intro sequences.
const char* const ZONE_INTRO_IDS[MapScreen::kNumZones] = {
    "IMAGE_UI_MAP_POSTCARDS_FLAT_JUNGLE", "IMAGE_UI_MAP_POSTCARDS_FLAT_VILLAGE",
    "IMAGE_UI_MAP_POSTCARDS_FLAT_CITY",   "IMAGE_UI_MAP_POSTCARDS_FLAT_COAST",
    "IMAGE_UI_MAP_POSTCARDS_FLAT_GROTTO", "IMAGE_UI_MAP_POSTCARDS_FLAT_VOLCANO"};
// The zone's grey overlay: its hover area, and the sparkles' emission area.
constexpr int kOverlayIdBase = 416;
// The colour of the click masks' unpainted parts, as (alpha, red, green, blue).
constexpr uint32_t kMaskColor = 0xFFFF00EA;
// The go-back mask marks its unpainted parts with a different colour, so it can't share
// kMaskColor.
constexpr uint32_t kGoBackMaskColor = 0xFFFF00F6;

constexpr float DegToRad(float theDegrees) { return theDegrees * std::numbers::pi_v<float> / 180.0f; }

// Missing art counts as size 0, so layout code can use the result without a check of its own.
int CelWidthOf(Image* theImage) { return theImage != nullptr ? theImage->GetCelWidth() : 0; }
int CelHeightOf(Image* theImage) { return theImage != nullptr ? theImage->GetCelHeight() : 0; }

// The adventure record of the selection in force; null without a profile.
AdvModeVars* CurrentAdvVars() {
  return gApp != nullptr && gApp->mProfile != nullptr ? gApp->mProfile->GetAdvModeVars() : nullptr;
}

// The open-book background's left and top, centred on the screen.
TPoint<int> BookOrigin() {
  // A missing book image has size 0, which puts the origin at the screen's centre. A book larger
  // than the screen gives a negative origin.
  Image* aBook = IMAGE_UI_MAP_OPENBOOK_BKGRND;
  const int aScreenWidth = gApp != nullptr ? gApp->mWidth : 0;
  const int aScreenHeight = gApp != nullptr ? gApp->mHeight : 0;
  const int aWidth = aBook != nullptr ? aBook->GetWidth() : 0;
  const int aHeight = aBook != nullptr ? aBook->GetHeight() : 0;
  return {(aScreenWidth - aWidth) / 2 + DownScaled(0), (aScreenHeight - aHeight) / 2};
}

void PlayMapSample(int theSound) {
  if (gApp != nullptr) gApp->PlaySample(theSound, 5);
}

void SetMapCursor(int theCursor) {
  if (gApp != nullptr) gApp->__SetCursor(theCursor);
}

// The button base's plain image drawing from cels 0, 1 and 2 (up, over, down).
void SetCelLooks(ButtonWidget* theButton, Image* theImage) {
  // The image needs at least three cels. When it is null the three rectangles keep their former
  // values.
  theButton->mButtonImage = theImage;
  theButton->mOverImage = theImage;
  theButton->mDownImage = theImage;
  if (theImage == nullptr) return;
  theButton->mNormalRect = theImage->GetCelRect(0);
  theButton->mOverRect = theImage->GetCelRect(1);
  theButton->mDownRect = theImage->GetCelRect(2);
}

void SetupMapButton(BorlLib::ExtraFaynButton* theButton, Image* theMask, uint32_t theMaskColor) {
  // The colour has its top bit set and doesn't fit a signed int; the cast keeps the bit pattern,
  // which is what the mask comparison needs.
  theButton->SetMask(theMask != nullptr ? theMask->AsMemoryImage() : nullptr, static_cast<int>(theMaskColor));
  theButton->mUseAnimators = false;
  theButton->mFingerCursor = true;
  theButton->mPriority = 2;
}

}  // namespace

MapButton::MapButton(int theId, MapScreen* theMapScreen)
    : BorlLib::ExtraFaynButton(theId, theMapScreen), mMapScreen(theMapScreen) {}

MapGenericButton::MapGenericButton(int theId, MapScreen* theMapScreen)
    : BorlLib::ExtraFaynButton(theId, theMapScreen), mMapScreen(theMapScreen) {}

int SafeGetPixel(Image* theImage, int x, int y) {
  if (theImage == nullptr) return 0;
  return x >= 0 && x < theImage->GetWidth() && y >= 0 && y < theImage->GetHeight() ? 1 : 0;
}

// Sets the curves to their resting values, so the map is opaque and unscaled until DoSlide or Init
// starts a curve. The postcard rectangles are worked out here once, from the screen size and art
// at that moment; Init doesn't recompute them.
MapScreen::MapScreen() {
  SetupClouds();
  mAlpha.SetConstant(1);
  mZoom.SetConstant(1);
  mCaptionAlpha.SetConstant(1);
  // MakeButtons adds the buttons to this container, so an owner that wants another one must set it
  // before Init.
  if (gApp != nullptr) mParent = gApp->mWidgetManager;
  const TPoint<int> aBook = BookOrigin();
  // The jungle card's size serves for all six rectangles.
  Image* aCard = IMAGE_UI_MAP_POSTCARDS_JUNGLE;
  const int aCardWidth = aCard != nullptr ? int(kPostcardPct * aCard->GetWidth()) : 0;
  const int aCardHeight = aCard != nullptr ? int(kPostcardPct * aCard->GetHeight()) : 0;
  for (int i = 0; i < kNumZones; ++i) {
    TRect<int>& aRect = mPostcardRects[i];
    // Two columns, three rows, filled row by row: index 3 (zone 4) gets column 1 and row 1, so x
    // is 690 and y is 130 + 280 = 410 from the book's corner, before scaling.
    aRect.mX = aBook.mX + (i % 2 == 0 ? DownScaled(95) : DownScaled(690));
    aRect.mY = aBook.mY + DownScaled(130) + (i / 2) * DownScaled(280);
    aRect.mWidth = aCardWidth;
    aRect.mHeight = aCardHeight;
  }
}

MapScreen::~MapScreen() {
  delete mCaptionImage;
  ReleasePostcardImage();
  // Immediate deletion matters here: the buttons point back to this map, and a deferred one would
  // outlive it.
  DeleteButtons();
}

// Spreads a zone's dots evenly over ten levels and rounds down. Zone 2 runs from 25 to 51, so
// level 5 gives 25 + 0.5 * 26 = 38; zone 1 starts from 0, so its level 5 gives 12.
int MapScreen::DotsLitFor(int theZone, int theLevel) {
  const int aZone = std::clamp(theZone, 1, kNumZones);
  // Tested before the arithmetic because kBossLevel is INT_MAX and would give a huge dot count.
  // Level 10 and the boss level both light the whole zone.
  if (theLevel == kBossLevel || theLevel == 10) return kZoneEndDots[aZone - 1];
  if (aZone == 1) return int(25.0f * (float(theLevel) / 10.0f));
  const float aStart = float(kZoneEndDots[aZone - 2]);
  const float anEnd = float(kZoneEndDots[aZone - 1]);
  return int(aStart + float(theLevel) / 10.0f * (anEnd - aStart));
}

FaynString MapScreen::LivesText(int theLives) {
  // The cap is applied before the life in play is taken off: 120 lives read x98, and a single life
  // reads x0.
  int aSpare = std::min(theLives, 99) - 1;
  // Written so: no lives left reads as two.
  if (aSpare < 0) aSpare = 2;
  return StrFormat(LocalizedText(321, L"x%d").c_str(), aSpare);
}

bool MapScreen::CardAvailable(int theIndex) const {
  if (theIndex < 0 || theIndex >= kNumZones) return false;
  // Postcard i shows zone i + 1, whose fog is overlay i - 1: index 3 is zone 4 and depends on
  // overlay 2. Zone 1 has no fog, hence the special case.
  return theIndex == 0 || mOverlays[theIndex - 1].mRevealed;
}

int MapScreen::NumDotsToDraw() const {
  const LevelMgr* aLevels = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  if (aLevels == nullptr) return 0;
  // The level file's list may hold fewer dots than the zone tables promise, so the count is held
  // to the list's size.
  return std::clamp(mDotsLit, 0, int(aLevels->mMapDots.size()));
}

// The mode flags, mZone and mAllZonesBeaten must be set before the parts are built, since
// MakeButtons, MakeCaptionAndPostcard and SetupSparkles read them. Unlock and intro exclude each
// other, and both go without buttons.
void MapScreen::Init(bool theUnlock, int theZone, int theLevel, bool theRestartChoice, bool theFromMenu) {
  // A bad level file or save may give any numbers: the tables need zones 1 to 6, and a level number
  // outside 1 to 10 is taken as the zone's boss level.
  const int aZone = std::clamp(theZone, 1, kNumZones);
  const int aLevel = theLevel >= 1 && theLevel <= 10 ? theLevel : kBossLevel;

  mZooming = false;
  mIntroZoomStarted = false;
  mCaptionAlpha.SetConstant(1);
  mUpdateCnt = 0;
  mIntro = !theUnlock && aZone == 1 && aLevel == 1 && !theFromMenu;
  mWhooshPending = theUnlock || mIntro;
  mUnlockSoundPlayed = false;
  AdvModeVars* aVars = CurrentAdvVars();
  const int aBeaten = aVars != nullptr ? aVars->mZonesBeaten : 0;
  mAllZonesBeaten = aBeaten > 5;
  mMapX = 0;
  mZone = aZone;
  mUnlock = theUnlock;
  mOpenBookOnStart = theRestartChoice && !theFromMenu;
  // MakeButtons overwrites the button pointers, so a set left from an earlier Init has to go first
  // or it would leak.
  DeleteButtons();
  mBookOpen = false;
  Board* aBoard = gApp != nullptr ? gApp->mBoard : nullptr;
  // A game in progress has the current score; the saved record is used when there is no board.
  const int aScore = aBoard != nullptr ? aBoard->mScore : aVars != nullptr ? aVars->mScore : 0;
  mDotsLit = DotsLitFor(aZone, aLevel);
  if (!theUnlock && !mIntro) MakeButtons(aLevel, aScore);
  // An unlock of zone 1 gets no caption or postcard; the intro, which is also zone 1, does.
  if ((theUnlock || mIntro) && (aZone > 1 || mIntro)) MakeCaptionAndPostcard();
  for (int k = 0; k < kNumZones - 1; ++k) {
    // Each beaten zone opens the next: with 2 beaten, overlays 0 and 1 are revealed, which are
    // zones 2 and 3.
    mOverlays[k].mRevealed = k + 1 <= aBeaten;
    if (mOverlays[k].mRevealed) mOverlays[k].mAlpha = 0;
  }
  if (theUnlock) {
    mMapX = float(DownScaled(-206));
    SetupSparkles();
    // Unlocking zone 4 reveals overlays 0 to 2. The last of them then gets its full fog back, even
    // if the loop above had cleared it, so there is something to fade; with all zones beaten the
    // fog stays off.
    for (int k = 0; k <= aZone - 2; ++k) mOverlays[k].mRevealed = true;
    // The new zone's fog clears in front of the player.
    if (aZone > 1 && aBeaten <= 5) mOverlays[aZone - 2].mAlpha = 255;
    SetUnlockCurves();
  }
  if (mIntro) SetIntroCurves();
  mDone = false;
  mRestartIndex = -1;
  // Goes through the same path as a click on the book. It has to come last, because the steps
  // above reset mBookOpen and create the buttons this shows and hides.
  if (mOpenBookOnStart) ButtonDepress(BOOK_BUTTON);
}

// Expects the four button pointers to be null and mZone to be set.
void MapScreen::MakeButtons(int theLevel, int theScore) {
  Board* aBoard = gApp != nullptr ? gApp->mBoard : nullptr;
  AdvModeVars* aVars = CurrentAdvVars();
  const TPoint<int> aBook = BookOrigin();

  mContinueButton = new MapButton(CONTINUE_BUTTON, this);
  SetupMapButton(mContinueButton, IMAGE_UI_MAP_CONTINUE_MASK, kMaskColor);
  Image* aCard = IMAGE_UI_MAP_CONTINUE_BUTTON;
  // The button's area is larger than the card's picture: it starts 36 units to the left and 6
  // above it, and is 50 wider and 40 taller.
  mContinueButton->Resize(DownScaled(ImgXOfs(IMAGE_UI_MAP_CONTINUE_BUTTON_ID) - 160) - DownScaled(36),
                          DownScaled(ImgYOfs(IMAGE_UI_MAP_CONTINUE_BUTTON_ID)) - DownScaled(6),
                          CelWidthOf(aCard) + DownScaled(50), CelHeightOf(aCard) + DownScaled(40));
  // Levels are numbered through the whole adventure, so level 4 of zone 3 reads 24, while a boss
  // is numbered by its zone.
  mContinueButton->mLevelText =
      theLevel == kBossLevel
          ? StrFormat(LocalizedText(318, L"Boss %d").c_str(), mZone)
          : StrFormat(LocalizedText(319, L"Level %d").c_str(), (mZone - 1) * 10 + theLevel);
  mContinueButton->mScoreText =
      StrFormat(LocalizedText(320, L"%s pts").c_str(), CommaSeperate(theScore).c_str());
  const int aLives = aBoard != nullptr ? aBoard->mNumLives : aVars != nullptr ? aVars->mLives : 0;
  mContinueButton->mLivesText = LivesText(aLives);

  struct GenericButton {
    MapGenericButton** mMember;
    int mId;
    Image* mMask;
    uint32_t mMaskColor;
    Image* mImage;
    int mImageId;
  };
  // Built anew on each call, since it holds the addresses of this object's members and the image
  // pointers as they are now.
  const GenericButton kButtons[] = {
      {&mBookButton, BOOK_BUTTON, IMAGE_UI_MAP_BOOK_MASK, kMaskColor, IMAGE_UI_MAP_BOOK_ANIM,
       IMAGE_UI_MAP_BOOK_ANIM_ID},
      {&mGoBackButton, GO_BACK_BUTTON, IMAGE_GUI_GOBACK_MASK, kGoBackMaskColor, IMAGE_UI_MAP_GO_BACK,
       IMAGE_UI_MAP_GO_BACK_ID},
      {&mBackToMapButton, BACK_TO_MAP_BUTTON, IMAGE_UI_MAP_BACKTOMAP_MASK, kMaskColor,
       IMAGE_UI_MAP_OPENBOOK_BACK_BUTTON, IMAGE_UI_MAP_OPENBOOK_BACK_BUTTON_ID},
  };
  for (const GenericButton& aSpec : kButtons) {
    auto* aButton = new MapGenericButton(aSpec.mId, this);
    *aSpec.mMember = aButton;
    SetupMapButton(aButton, aSpec.mMask, aSpec.mMaskColor);
    SetCelLooks(aButton, aSpec.mImage);
    // The back-to-map button belongs to the open book, so its x is counted from the book's left
    // edge; the other two follow the map art and lose 160 from theirs.
    const int x = aSpec.mId == BACK_TO_MAP_BUTTON ? aBook.mX + DownScaled(ImgXOfs(aSpec.mImageId) + 20)
                                                  : DownScaled(ImgXOfs(aSpec.mImageId) - 160);
    const int y = aSpec.mId == BACK_TO_MAP_BUTTON ? DownScaled(ImgYOfs(aSpec.mImageId) + 10)
                                                  : DownScaled(ImgYOfs(aSpec.mImageId));
    aButton->Resize(x, y, CelWidthOf(aSpec.mImage), CelHeightOf(aSpec.mImage));
  }
  // The book starts closed, so its way back is hidden until BOOK_BUTTON swaps the two sets.
  mBackToMapButton->SetVisible(false);
  mBackToMapButton->SetDisabled(true);
  if (mParent != nullptr) {
    mParent->AddWidget(mContinueButton);
    mParent->AddWidget(mBookButton);
    mParent->AddWidget(mGoBackButton);
    mParent->AddWidget(mBackToMapButton);
  }
}

// Draws the caption once into an image, so the sequence can scale it as a picture, and resets the
// postcard's spin.
void MapScreen::MakeCaptionAndPostcard() {
  delete mCaptionImage;
  // Without a font no new image is made, and the destructor would then delete the old one a second
  // time.
  mCaptionImage = nullptr;
  Font* aFont = FONT_SHAG68;
  if (aFont != nullptr) {
    FaynString aZoneLine =
        StrFormat(LocalizedText(323, L"Zone %d%s").c_str(), mZone, mAllZonesBeaten ? L"..." : L"");
    // Each line: the text drawn, and the text it is centred by.
    FaynString aLines[2][2];
    // The centring text can differ from the drawn one: with the default texts "Jungle" is placed
    // as if it were "Jungle!", which puts it slightly left of centre.
    if (mIntro) {
      aLines[0][0] = LocalizedText(324, L"Entering");
      aLines[0][1] = LocalizedText(325, L"Entering");
      aLines[1][0] = LocalizedText(326, L"Jungle");
      aLines[1][1] = LocalizedText(327, L"Jungle!");
    } else if (!mAllZonesBeaten) {
      aLines[0][0] = aLines[0][1] = aZoneLine;
      aLines[1][0] = LocalizedText(328, L"Unlocked!");
      aLines[1][1] = LocalizedText(329, L"Unlocked!");
    } else {
      aLines[0][0] = LocalizedText(330, L"Entering");
      aLines[0][1] = LocalizedText(331, L"Entering");
      aLines[1][0] = aLines[1][1] = aZoneLine;
    }
    // The width comes from the "Unlocked!" text in every mode, not from the lines drawn, so a much
    // longer translated line would not fit.
    const int aWidth = aFont->StringWidth(LocalizedText(322, L"Unlocked!")) + 30;
    mCaptionImage = new MemoryImage();
    mCaptionImage->Create(aWidth, aFont->GetHeight() * 2);
    mCaptionImage->Clear();
    Graphics g(mCaptionImage);
    g.SetFont(aFont);
    g.SetColor(Color::White);
    const int aLineY[2] = {aFont->GetAscent(), aFont->GetAscent() + aFont->GetHeight() - DownScaled(30)};
    for (int i = 0; i < 2; ++i)
      g.DrawString(aLines[i][0], (aWidth - aFont->StringWidth(aLines[i][1])) / 2, aLineY[i]);
  }
  mCaptionScale = 0;
  mCaptionBounces = 0;
  // Must run before mPostcardZone changes below, because the release finds the old image's name
  // through it.
  ReleasePostcardImage();
  if (gApp != nullptr && gApp->mResourceManager != nullptr)
    mPostcardImage = LoadImageById(gApp->mResourceManager, GetIdByStringId(ZONE_INTRO_IDS[mZone - 1]));
  mPostcardZone = mZone;
  const TPoint<int>& aPos = kPostcardPositions[mZone - 1];
  mPostcardPos = TPoint<double>(double(DownScaled(aPos.mX - 160)), double(DownScaled(aPos.mY)));
  mPostcardAngle = 0;
  // Both spins end 10 degrees from upright: 1430 is four turns less 10, 1450 is four turns plus
  // 10. The step divides this over 80 updates, or 90 for the intro, so an unlock turns 17.875
  // degrees at a time.
  mPostcardAngleTarget = DegToRad(mIntro ? 1450.0f : 1430.0f);
  mPostcardAngleStep = mPostcardAngleTarget / (mIntro ? 90.0f : 80.0f);
}

void MapScreen::SetupSparkles() {
  // Holds the addresses of the effect globals rather than their values: the table is static, and
  // the effects may be loaded after it is first set up.
  static PIEffect** const kEffects[kNumZones] = {
      &PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L2, &PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L2,
      &PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L3, &PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L4,
      &PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L5, &PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_L6};
  mSparkleEffect = *kEffects[mZone - 1];
  if (mSparkleEffect == nullptr) return;
  // The effect belongs to the resources and may still carry the state of an earlier unlock, so its
  // animation is restarted and its transform is rebuilt from identity below.
  mSparkleEffect->ResetAnim();
  mSparkleEffect->mEmitAfterTimeline = true;
  // The sparkles appear on the zone's overlay image.
  const int anOverlayId = kOverlayIdBase + mZone;
  PILayer* aLayer = mSparkleEffect->GetLayer("general sparkle");
  // If the layer or emitter is not found, the effect still runs, just without the overlay as its
  // mask.
  PIEmitterInstance* anArea = aLayer != nullptr ? aLayer->GetEmitter("sparkle area") : nullptr;
  if (anArea != nullptr && gApp != nullptr && gApp->mResourceManager != nullptr)
    anArea->mMaskImage = gApp->mResourceManager->GetImage(GetStringIdById(anOverlayId));
  mSparkleEffect->mDrawTransform.LoadIdentity();
  if (!GameUsesHighResArt()) mSparkleEffect->mDrawTransform.Scale(0.5f, 0.5f);
  mSparkleEffect->mDrawTransform.Translate(float(DownScaled(ImgXOfs(anOverlayId)) - DownScaled(160)),
                                           float(DownScaled(ImgYOfs(anOverlayId))));
}

// Looks the image up by mPostcardZone, not mZone, as Init has already moved mZone on when a new
// postcard replaces an old one. Nulling the pointer makes a second call, such as the destructor's
// after CloseDone, do nothing.
void MapScreen::ReleasePostcardImage() {
  if (mPostcardImage == nullptr) return;
  if (gApp != nullptr && gApp->mResourceManager != nullptr)
    gApp->mResourceManager->DeleteImage(ZONE_INTRO_IDS[mPostcardZone - 1]);
  mPostcardImage = nullptr;
}

void MapScreen::DoSlide(bool in) {
  if (in) {
    mAlpha.SetCurve("b-0,1,0.02,1,####        n~### 3~###");
    mZoom.SetCurve("b;1,0.35,0.02,1,~###         ~####");
  } else {
    // mZoom is left alone on the way out, so the map fades at its current scale.
    mAlpha.SetCurve("b-0,1,0.02,1,~###         ~####");
  }
}

void MapScreen::MouseMove(int x, int y) {
  mMouseX = x;
  mMouseY = y;
  // Once the zoom has begun, hovering must not change the cursor or mOverZone.
  if (mZooming) return;
  // Hovering counts from half way through the spin, though in unlock mode MouseDown asks for the
  // finished spin.
  if ((mUnlock || mIntro) && !mIntroZoomStarted && mPostcardAngle >= mPostcardAngleTarget / 2) {
    const int anOverlayId = kOverlayIdBase + mZone;
    // Turns the mouse position into one within the overlay image, undoing the map's shift: with
    // the overlay's left at 500 and mMapX at -200, a mouse x of 310 gives 10.
    const int aLocalX = int(float(x - DownScaled(ImgXOfs(anOverlayId) - 160)) - mMapX);
    const int aLocalY = y - DownScaled(ImgYOfs(anOverlayId));
    const bool wasOver = mOverZone;
    mOverZone = SafeGetPixel(GetImageById(anOverlayId), aLocalX, aLocalY) != 0;
    // Sounds on entering the zone, not on each move inside it.
    if (mOverZone && !wasOver) PlayMapSample(SOUND_MOUSEOVERCLICKTOENTER);
    SetMapCursor(mOverZone ? CURSOR_HAND : CURSOR_POINTER);
  }
  if (!mBookOpen) return;
  for (int i = 0; i < kNumZones; ++i) {
    if (!mPostcardRects[i].Contains(x, y) || !CardAvailable(i)) continue;
    // The cursor doubles as the memory of the last hover: if it is already a hand, the mouse was
    // on a card and the sound is not repeated.
    if (gApp != nullptr && gApp->mCursorNum == CURSOR_POINTER) PlayMapSample(SOUND_NEW_MENU_MOUSEOVER);
    SetMapCursor(CURSOR_HAND);
    return;
  }
  SetMapCursor(CURSOR_POINTER);
}

void MapScreen::MouseDown(int x, int y) {
  mMouseX = x;
  mMouseY = y;
  // An intro click starts the sound and music and returns without setting mZooming, which belongs
  // to the unlock path below.
  if (mIntro) {
    if (!mOverZone) return;
    PlayMapSample(SOUND_MAPZOOMIN);
    if (gApp == nullptr) return;
    if (gApp->mProfile != nullptr) gApp->mProfile->mFirstAdventure = false;
    BorlLib::SoundPlayer* aSounds = gApp->mSoundPlayer;
    if (aSounds != nullptr && aSounds->HasLoopingSound(SOUND_LS_SEAGULLS))
      aSounds->FadeOut(SOUND_LS_SEAGULLS, 0.005f);
    gApp->PlaySong(12, 0.005f);
    return;
  }
  if (mDone || !mUnlock) return;
  // The angle is advanced in float steps, so the tolerance keeps rounding from blocking the click
  // at the end of the spin.
  const bool isSpun = mPostcardAngle >= mPostcardAngleTarget - BorlLib::EPSILON;
  // With all zones beaten a click anywhere is enough, even while the postcard is still turning.
  if ((isSpun && mOverZone) || mAllZonesBeaten) {
    PlayMapSample(SOUND_MAPZOOMIN);
    SetMapCursor(CURSOR_POINTER);
    mZooming = true;
  }
}

void MapScreen::MouseUp(int x, int y) {
  mMouseX = x;
  mMouseY = y;
  if (!mBookOpen) return;
  for (int i = 0; i < kNumZones; ++i) {
    if (!mPostcardRects[i].Contains(x, y) || !CardAvailable(i)) continue;
    SetMapCursor(CURSOR_POINTER);
    if (gApp == nullptr) return;
    const FaynString aLines =
        LocalizedText(332, L"Are you sure?\nA restart from here\nwill set your score to zero.");
    // 1000 is the answer that confirms the restart; with another answer the book stays open and
    // nothing changes.
    if (gApp->DoYesNoDialog(L"", aLines, true, L"", L"", false, 0, 1, 0) == 1000) {
      mDone = true;
      // Zones count from 1 and cards from 0, so card 2 restarts zone 3. The owner reads this once
      // mDone is set.
      mRestartIndex = i + 1;
      CleanButtons();
    }
    return;
  }
}

void MapScreen::MouseLeave() {
  // Forgetting the hover blocks an intro click until the mouse is back over the zone, and lets the
  // entry sound play again then.
  mOverZone = false;
  SetMapCursor(CURSOR_POINTER);
}

void MapScreen::ButtonPress(int) { PlayMapSample(SOUND_NEW_ALT_BUTTON); }

void MapScreen::ButtonMouseEnter(int) {
  PlayMapSample(SOUND_NEW_MENU_MOUSEOVER);
  // No postcard counts as hovered while the mouse is on a button.
  mMouseX = -1;
  // These coordinates are what MouseOverCard tests; the next mouse event passed to the map
  // replaces them.
  mMouseY = -1;
}

// Visibility and the disabled flag change together so a hidden button can't be clicked. Null is
// accepted because Init may open the book in a mode that made no buttons.
void MapScreen::SetButtonShown(ButtonWidget* theButton, bool isShown) {
  if (theButton == nullptr) return;
  theButton->SetVisible(isShown);
  theButton->SetDisabled(!isShown);
}

void MapScreen::ButtonDepress(int theId) {
  if (theId == CONTINUE_BUTTON && gApp != nullptr) gApp->mHideCursorUntilSnapshot = true;
  switch (theId) {
    case CONTINUE_BUTTON:
      if (mContinueButton != nullptr) {
        mContinueButton->mLevelText.clear();
        mContinueButton->mScoreText.clear();
        mContinueButton->mLivesText.clear();
      }
      mDone = true;
      break;
    case GO_BACK_BUTTON:
      if (gApp != nullptr && gApp->mBoard != nullptr) {
        // This runs inside the button's own callback, so the buttons must go through deferred
        // deletion rather than be deleted on the spot.
        CleanButtons();
        gApp->mHardModeSelected = false;
        gApp->EndCurrentGame();
        gApp->ShowMainMenu(true);
      } else {
        // With no game running the map just fades out; mDone is not set here.
        DoSlide(false);
      }
      break;
    case BACK_TO_MAP_BUTTON:
      // When the map was opened for a restart choice, leaving the book ends it. mRestartIndex is
      // still -1, which tells the owner that no zone was picked.
      if (mOpenBookOnStart) {
        CleanButtons();
        mDone = true;
        break;
      }
      SetButtonShown(mContinueButton, true);
      SetButtonShown(mBookButton, true);
      mBookOpen = false;
      SetButtonShown(mBackToMapButton, false);
      SetButtonShown(mGoBackButton, true);
      break;
    case BOOK_BUTTON:
      // The exact reverse of the back-to-map case: map buttons off, book button on. MouseMove and
      // MouseUp handle postcards while mBookOpen is set.
      SetButtonShown(mGoBackButton, false);
      SetButtonShown(mBackToMapButton, true);
      mBookOpen = true;
      SetButtonShown(mContinueButton, false);
      SetButtonShown(mBookButton, false);
      break;
    default:
      break;
  }
}

// Deletes at once, so it must not be reached from a handler of one of these buttons; CleanButtons
// serves there.
void MapScreen::DeleteButtons() { TakeOutButtons(false); }

void MapScreen::CleanButtons() { TakeOutButtons(true); }

void MapScreen::TakeOutButtons(bool canDefer) {
  ButtonWidget* aButtons[] = {mContinueButton, mBookButton, mGoBackButton, mBackToMapButton};
  for (ButtonWidget* aButton : aButtons) {
    if (aButton == nullptr) continue;
    // The container has to let go of the button first, or it would keep a pointer to a deleted
    // widget.
    if (mParent != nullptr) mParent->RemoveWidget(aButton);
    // At shutdown no deferred deletion runs any more.
    if (canDefer && gApp != nullptr && !gApp->mShuttingDown)
      gApp->SafeDeleteWidget(aButton);
    else
      delete aButton;
  }
  // With the pointers nulled, a repeated call finds nothing to do, so CloseDone can follow a click
  // that already cleaned up.
  mContinueButton = nullptr;
  mBookButton = nullptr;
  mGoBackButton = nullptr;
  mBackToMapButton = nullptr;
}

// Leaves the caption image in place; the next caption or the destructor deletes it.
void MapScreen::CloseDone() {
  mZooming = false;
  CleanButtons();
  mDone = true;
  ReleasePostcardImage();
}

TPoint<int> MapScreen::GetZoneCenter(int theZone) {
  return kZoneCenters[std::clamp(theZone, 1, kNumZones) - 1];
}

bool MapScreen::MouseOverCard(int theIndex) {
  if (theIndex < 0 || theIndex >= kNumZones) return false;
  // The stored mouse position still lies on the clicked card while the restart question is up, so
  // without this test the card would stay highlighted behind it.
  if (gApp != nullptr && !gApp->mDialogList.empty()) return false;
  return mPostcardRects[theIndex].Contains(mMouseX, mMouseY) && CardAvailable(theIndex);
}

}  // namespace Fayn
