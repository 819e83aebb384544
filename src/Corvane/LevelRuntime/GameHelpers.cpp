/*
 * Looks up, names and styles things for the rest of the game, mostly through the globals gApp and
 * gFaynAppBase. Either may be null, and each helper that reads them then falls back to a fixed
 * value or leaves its arguments alone. Power and trophy names go through LocalizedText, while
 * LocalizedFormat adds a check on the translation's conversions. MakeButton and SetupDialog both
 * style buttons through SetupDialogButton, so a change there reaches both.
 */
#include "Corvane/LevelRuntime/GameHelpers.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PILayer.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/DialogButton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Fayn {

// Indexed by the same colour numbers as BallColorToStr and StrToBallColor, so the order of all of
// them must change together.
const uint32_t gBallColors[kNumBallColors] = {0x1980FF, 0xFFFF00, 0xFF0000, 0x00FF00, 0xFF00FF, 0xFFFFFF};
const uint32_t gBrightBallColors[kNumBallColors] = {0x80FFFF, 0xFFFF40, 0xFFAAAA,
                                                    0x80FF80, 0xFF80FF, 0xFFFFFF};

// Read afresh on each call, so the radius, and the size derived from it, can change with the
// display mode.
int GetDefaultBallRadius() {
  const bool is3D =
      gFaynAppBase != nullptr && gFaynAppBase->mDDInterface != nullptr && gFaynAppBase->mDDInterface->mIs3D;
  return is3D ? 18 : 17;
}

int GetDefaultBallSize() { return GetDefaultBallRadius() * 2; }

int GetBoardStateCount() {
  Board* aBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  return aBoard != nullptr ? aBoard->GetStateCount() : 0;
}

int GetBoardTickCount() {
  // Widened before multiplying and then clamped, so a huge count stops at the int limit instead of
  // wrapping.
  const int64_t aTicks = static_cast<int64_t>(GetBoardStateCount()) * 10;
  return static_cast<int>(
      std::clamp<int64_t>(aTicks, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {

// One body serves both the int and float overloads. On a screen 640 wide, x 100 becomes 540, and
// mirroring again brings it back to 100.
template <typename T>
void Mirror(T& x, T& y, MirrorType theType) {
  if (gFaynAppBase == nullptr) return;
  if (theType == MirrorType_X || theType == MirrorType_Both) x = static_cast<T>(gFaynAppBase->mWidth) - x;
  if (theType == MirrorType_Y || theType == MirrorType_Both) y = static_cast<T>(gFaynAppBase->mHeight) - y;
}

}  // namespace

void MirrorPoint(float& x, float& y, MirrorType theType) { Mirror(x, y, theType); }
void MirrorPoint(int& x, int& y, MirrorType theType) { Mirror(x, y, theType); }

FaynString LocalizedText(int theId, const FaynString& theDefault) {
  return gFaynAppBase != nullptr ? gFaynAppBase->mTavrinLoc.GetString(theId, theDefault) : theDefault;
}

namespace {

// What a format's conversions take, in order: per conversion its '*' widths, length modifiers and
// conversion letter; "%%" takes nothing. A format ending inside a conversion gets a mark no default has.
FaynString ConversionsOf(const FaynString& theFormat) {
  // Flags, digits and the dot are dropped because they take no argument: "%-5.2f of %d%%" gives
  // "f;d;". A '*' is kept, as it reads an int of its own.
  FaynString aList;
  for (size_t i = 0; i < theFormat.size(); ++i) {
    if (theFormat[i] != L'%') continue;
    size_t j = i + 1;
    FaynString aSpec;
    for (; j < theFormat.size(); ++j) {
      const wchar_t c = theFormat[j];
      if (c == L'*' || c == L'l' || c == L'h' || c == L'z' || c == L'j' || c == L't' || c == L'L' ||
          c == L'q')
        aSpec += c;
      else if (!(c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'.' || (c >= L'0' && c <= L'9')))
        break;
    }
    if (j >= theFormat.size()) return aList + L'!';
    if (theFormat[j] != L'%') aList += aSpec + theFormat[j] + L';';
    // Continues after the conversion letter, so the second sign of "%%" does not start a new
    // conversion: "%%d" gives an empty list.
    i = j;
  }
  return aList;
}

}  // namespace

// Only the arguments taken are compared, so "%5d" may stand in for "%d", but "%s" for "%d" brings
// back the whole default text.
FaynString LocalizedFormat(int theId, const FaynString& theDefault) {
  FaynString aText = LocalizedText(theId, theDefault);
  return ConversionsOf(aText) == ConversionsOf(theDefault) ? aText : theDefault;
}

void SetupDialogButton(DialogButton* theButton) {
  if (theButton == nullptr) return;
  theButton->mTranslateX = -1;
  theButton->mTranslateY = 1;
  Image* anImage = theButton->mComponentImage;
  // Without an image both sizes are 0, which leaves the three rectangles empty and gives an
  // unsized button no height.
  const int aCelWidth = anImage != nullptr ? anImage->GetCelWidth() : 0;
  const int aHeight = anImage != nullptr ? anImage->GetHeight() : 0;
  theButton->mNormalRect = TRect<int>(0, 0, aCelWidth, aHeight);
  theButton->mOverRect = TRect<int>(aCelWidth, 0, aCelWidth, aHeight);
  theButton->mDownRect = TRect<int>(2 * aCelWidth, 0, aCelWidth, aHeight);
  theButton->SetFont(GetFontById(FONT_DIALOG_BTN_GREEN_ID));
  theButton->SetColor(ButtonWidget::COLOR_LABEL, Color(213, 229, 32));
  theButton->SetColor(ButtonWidget::COLOR_LABEL_HILITE, Color(255, 255, 255));
  theButton->mHasAlpha = true;
  theButton->mHasTransparencies = true;
  // Measured with the button's font and label, so both must be in place by now. A width set
  // beforehand is kept.
  if (theButton->mWidth == 0) {
    const int aLabelWidth =
        theButton->mFont != nullptr ? theButton->mFont->StringWidth(theButton->mLabel) : 0;
    theButton->Resize(theButton->mX, theButton->mY, aLabelWidth, aHeight);
  }
}

void SetupDialog(Dialog* theDialog) {
  if (theDialog == nullptr) return;
  Font* aFont = GetFontById(FONT_DIALOG_ID);
  theDialog->SetHeaderFont(aFont);
  theDialog->SetLinesFont(aFont);
  theDialog->SetColor(0, Color(203, 201, 187));
  theDialog->SetColor(1, Color(244, 148, 28));
  // Overlays deferred at any lower priority are drawn before the dialog.
  theDialog->mPriority = std::numeric_limits<int>::max() - 2;
  // Either button may be missing, since SetupDialogButton ignores null.
  SetupDialogButton(theDialog->mFirstButton);
  SetupDialogButton(theDialog->mSecondButton);
}

DialogButton* MakeButton(int theId, ButtonListener* theListener, const FaynString& theLabel) {
  auto* aButton = new DialogButton(GetImageById(IMAGE_GUI_DIALOG_BUTTON_ID), theId, theListener);
  // Set before the styling, which may size the button from its label.
  aButton->mLabel = theLabel;
  SetupDialogButton(aButton);
  return aButton;
}

VimuCheckbox* MakeCheckbox(int theId, CheckboxListener* theListener, const FaynString& theLabel,
                           int theWidth) {
  auto* aBox = new VimuCheckbox(theId, theListener, theLabel, theWidth);
  aBox->mHasAlpha = true;
  aBox->mHasTransparencies = true;
  return aBox;
}

// Layers and emitters are walked by index until the getter returns null. The scale is assigned,
// not multiplied in, so repeated calls do not compound.
void SetFXNumScale(PIEffect* theEffect, float theScale) {
  if (theEffect == nullptr) return;
  for (int i = 0; PILayer* aLayer = theEffect->GetLayer(i); ++i) {
    for (int j = 0; PIEmitterInstance* anEmitter = aLayer->GetEmitter(j); ++j)
      anEmitter->mNumberScale = theScale;
  }
}

// These are the gaps in PowerupToStr's table, which returns an empty name for them.
bool IsDeprecatedPowerUp(int theType) {
  return (theType >= 4 && theType <= 6) || (theType >= 10 && theType <= 12);
}

std::string BallColorToStr(int theColor) {
  static const char* const kNames[kNumBallColors] = {"blue", "yellow", "red", "green", "purple", "white"};
  if (theColor < 0 || theColor >= kNumBallColors) return "INVALID BALL TYPE";
  return kNames[theColor];
}

// The names in the table must be lower case, because the input is lowered before comparing. Two
// names share 5, so "zebra" comes back from BallColorToStr as "white".
int StrToBallColor(const std::string& theName) {
  const std::string aName = StringToLower(theName);
  static const struct {
    const char* mName;
    int mColor;
  } kColors[] = {{"red", 2},    {"green", 3}, {"blue", 0}, {"yellow", 1},
                 {"purple", 4}, {"white", 5}, {"zebra", 5}};
  for (const auto& aColor : kColors) {
    if (aName == aColor.mName) return aColor.mColor;
  }
  return -1;
}

// Each row carries its type number because the types are not contiguous, so the row index cannot
// be used. Type 3 in short form looks up id 225 and defaults to "Reverse".
FaynString PowerupToStr(PowerType theType, bool upper) {
  static const struct {
    int mType;
    int mUpperId;
    const wchar_t* mUpper;
    const wchar_t* mShort;
  } kNames[] = {{0, 218, L"PROXIMITY BOMB", L"Bomb"}, {1, 220, L"SLOW", L"Slow"},
                {2, 222, L"ACCURACY", L"Accuracy"},   {3, 224, L"REVERSE", L"Reverse"},
                {7, 226, L"TRI-SHOT", L"Tri-Shot"},   {8, 228, L"LIGHTNING", L"Lightning"},
                {9, 230, L"LASER", L"Laser"},         {13, 232, L"BONUS BALL", L"Bonus Ball"}};
  for (const auto& aName : kNames) {
    if (aName.mType != static_cast<int>(theType)) continue;
    // Each short name's id follows its upper-case one.
    return upper ? LocalizedText(aName.mUpperId, aName.mUpper)
                 : LocalizedText(aName.mUpperId + 1, aName.mShort);
  }
  return FaynString();
}

FaynString GetGauntletAwardStrFromScore(int theScore) {
  const LevelMgr* aLevels = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  // Without a level file, the level file's own defaults.
  const int aBronze = aLevels != nullptr ? aLevels->mPointsForBronze : 5000;
  const int aSilver = aLevels != nullptr ? aLevels->mPointsForSilver : 10000;
  const int aGold = aLevels != nullptr ? aLevels->mPointsForGold : 15000;
  // Checked from the lowest threshold up, so the three must ascend. Reaching a threshold exactly
  // earns its trophy: by the defaults 4999 gets none and 5000 gets bronze.
  if (theScore < aBronze) return LocalizedText(234, L"No Trophy");
  if (theScore < aSilver) return LocalizedText(235, L"Bronze Trophy");
  if (theScore < aGold) return LocalizedText(236, L"Silver Trophy");
  return LocalizedText(237, L"Gold Trophy");
}

// The points are taken by value, so they can be moved and turned in place. An end of b lying on
// a's line counts as above it: b crosses if its other end is below, but not if that is above or on
// the line too.
bool LinesIntersect(TPoint<double> a1, TPoint<double> a2, TPoint<double> b1, TPoint<double> b2,
                    TPoint<double>* theOut) {
  // A zero-length a would make the division by aLength below meaningless.
  if ((a1.mX == a2.mX && a1.mY == a2.mY) || (b1.mX == b2.mX && b1.mY == b2.mY)) return false;
  // Segment a becomes the positive x axis from the origin.
  const TPoint<double> anOrigin = a1;
  for (TPoint<double>* p : {&a2, &b1, &b2}) {
    p->mX -= anOrigin.mX;
    p->mY -= anOrigin.mY;
  }
  const double aLength = std::sqrt(a2.mX * a2.mX + a2.mY * a2.mY);
  const double ux = a2.mX / aLength;
  const double uy = a2.mY / aLength;
  for (TPoint<double>* p : {&b1, &b2}) {
    // The dot product gives the distance along a and the cross product the signed distance from
    // its line. Both need the old coordinates, hence the temporaries.
    const double x = p->mX * ux + p->mY * uy;
    const double y = p->mY * ux - p->mX * uy;
    p->mX = x;
    p->mY = y;
  }
  // One end strictly below the axis, the other on or above it.
  if ((b1.mY < 0) == (b2.mY < 0)) return false;
  // Where b meets the axis. The divisor cannot be zero, as the two y values lie on different
  // sides. For a from (0,0) to (10,0) and b from (4,-2) to (8,2), t is 8 + (4 - 8) * 2 / 4 = 6.
  const double t = b2.mX + (b1.mX - b2.mX) * b2.mY / (b2.mY - b1.mY);
  // Both ends of a count as part of it. theOut is written only on success, with t carried back
  // along a's direction from its start.
  if (t < 0 || t > aLength) return false;
  if (theOut != nullptr) *theOut = TPoint<double>(anOrigin.mX + t * ux, anOrigin.mY + t * uy);
  return true;
}

bool LoadResourceGroup(ResourceManager* theResources, const std::string& theGroup,
                       bool (*theExtract)(ResourceManager*)) {
  // A group that is already loaded returns at once, without running theExtract again. theResources
  // must not be null.
  if (theResources->IsGroupLoaded(theGroup)) return true;
  if (!theResources->LoadResources(theGroup)) return false;
  return theExtract != nullptr ? theExtract(theResources)
                               : ExtractResourcesByName(theResources, theGroup.c_str());
}

}  // namespace Fayn
