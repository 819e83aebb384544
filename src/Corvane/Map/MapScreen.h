// The adventure map: the six zones, the path of dots between them, the fog over the zones not reached, the
// continue card and the book of zone postcards. It is not a widget: an owner updates it, draws it and
// feeds it the mouse. The playfield keeps one for its zone unlocks, its first-run intro and the map it
// shows after a checkpoint; the application opens one from the main menu in a host widget. Logic in
// MapScreen.cpp, animation in MapScreenAnimation.cpp, drawing in MapScreenDrawing.cpp.
#pragma once

#include "BorlLib/ExtraFaynButton.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"

#include <climits>
#include <cstdint>

namespace Fayn {

class Graphics;
class Image;
class MapScreen;
class MemoryImage;
class PIEffect;
class WidgetContainer;

// The fog over one of zones 2 to 6.
struct MapOverlay {
  float mAlpha = 255;  // the fog's opacity, 0 to 255
  bool mRevealed = false;
  TPoint<double> mCloudPos[3];
  TPoint<double> mCloudScale[3];
};

// The continue card (button 1): the next level, the score and the spare lives.
class MapButton : public BorlLib::ExtraFaynButton {
 public:
  FaynString mLevelText;
  FaynString mScoreText;
  FaynString mLivesText;
  MapScreen* mMapScreen;

  MapButton(int theId, MapScreen* theMapScreen);
  void Draw(Graphics* g) override;
};

// The book, go-back and back-to-map buttons (2 to 4): they fade with the map.
class MapGenericButton : public BorlLib::ExtraFaynButton {
 public:
  MapScreen* mMapScreen;

  MapGenericButton(int theId, MapScreen* theMapScreen);
  void Draw(Graphics* g) override;
};

// Bounds only: 1 when the image exists and (x, y) lies inside it, else 0. No pixel is read, so a zone's
// hover area is its overlay image's rectangle.
int SafeGetPixel(Image* theImage, int x, int y);

class MapScreen : public ButtonListener {
 public:
  static constexpr int kNumZones = 6;
  static constexpr int32_t kBossLevel = INT_MAX;  // the level number a zone's boss level carries
  static constexpr double kPostcardPct = 0.4;     // a postcard's scale on the open book
  enum ButtonId : int32_t {
    CONTINUE_BUTTON = 1,
    BOOK_BUTTON = 2,
    GO_BACK_BUTTON = 3,
    BACK_TO_MAP_BUTTON = 4
  };

  // Buttons; null when absent. Owned, and added to mParent.
  MapButton* mContinueButton = nullptr;
  MapGenericButton* mBookButton = nullptr;
  MapGenericButton* mGoBackButton = nullptr;
  MapGenericButton* mBackToMapButton = nullptr;
  // The container the buttons go into: the application's widget manager, or the host widget when the
  // application opened the map from the menu.
  WidgetContainer* mParent = nullptr;

  // Mode.
  bool mUnlock = false;
  bool mIntro = false;
  bool mOpenBookOnStart = false;
  bool mAllZonesBeaten = false;
  int32_t mZone = 1;  // 1 to 6

  // Progress.
  int32_t mDotsLit = 0;
  MapOverlay mOverlays[kNumZones - 1];  // overlay k is zone k + 2's fog

  // Book.
  bool mBookOpen = false;
  // The postcards on the open book, on the screen; entry zone - 1. A zone start's loading text starts
  // from the picked card.
  TRect<int> mPostcardRects[kNumZones];
  int32_t mRestartIndex = -1;  // the zone whose postcard was chosen for a restart, 1 to 6; -1 for none

  // What the owners read and write.
  bool mDirty = true;              // the map changed this update
  bool mDone = false;              // the map has finished and its owner may go on
  bool mZooming = false;           // a click on the zone started the zoom into it
  bool mIntroZoomStarted = false;  // the playfield's first-run intro zoom has started

  // Input.
  int32_t mMouseX = 0;
  int32_t mMouseY = 0;
  bool mOverZone = false;  // the mouse is over the current zone in unlock or intro mode
  float mZoneHilite = 0;   // 0 to 1

  float mMapX = 0;  // horizontal shift of the whole map art: 0, or DownScaleNum(-206) in unlock mode

  // The unlock and intro sequences.
  MemoryImage* mCaptionImage = nullptr;  // owned
  float mCaptionScale = 1;
  int32_t mCaptionBounces = 0;
  Image* mPostcardImage = nullptr;  // the zone's flat postcard, loaded for the sequence
  int32_t mPostcardZone = 1;        // the zone whose postcard that is, for its release
  TPoint<double> mPostcardPos;
  float mPostcardAngle = 0;  // radians
  float mPostcardAngleTarget = 0;
  float mPostcardAngleStep = 0;
  PIEffect* mSparkleEffect = nullptr;  // the resource's effect; not owned
  int32_t mUpdateCnt = 0;              // updates since the playfield's fade cleared
  bool mUnlockSoundPlayed = false;
  bool mWhooshPending = false;

  CurvedVal mAlpha;     // the whole map's opacity, 0 to 1
  CurvedVal mZoom;      // the scale the host applies to the map; 1 at rest
  CurvedVal mNameFade;  // also the timeline the driven curves follow
  CurvedVal mNameGlow;
  CurvedVal mHiliteFade;
  CurvedVal mIconFlash;
  CurvedVal mEnterPromptAlpha;
  CurvedVal mCaptionAlpha;

  MapScreen();
  MapScreen(const MapScreen&) = delete;
  MapScreen& operator=(const MapScreen&) = delete;
  virtual ~MapScreen();

  // Where an unlocked zone's sparkles gather (the sparkle effect's top-left is there, less 160 across and
  // plus half the effect's height down), in 1600 by 1200 art units; theZone 1 to 6, (0, 0) for another.
  static TPoint<int> SparklePoint(int theZone);

  // theLevel counts from 1 within theZone; kBossLevel is the zone's boss level.
  void Init(bool theUnlock, int theZone, int theLevel, bool theRestartChoice, bool theFromMenu);
  // Starts the fade in (scaling the map as well) or out, 50 updates.
  void DoSlide(bool in);
  void Update();
  void Draw(Graphics* g);
  // In the owner's coordinates (the full screen).
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  virtual void MouseLeave();
  void ButtonPress(int theId) override;
  void ButtonDepress(int theId) override;
  void ButtonMouseEnter(int theId) override;
  // Takes each button out of mParent and hands it to the shell's deferred deletion.
  void CleanButtons();
  // The owner has finished with the map.
  void CloseDone();
  // The zone's centre in 1600 by 1200 art units; zones outside 1 to 6 are clamped.
  static TPoint<int> GetZoneCenter(int theZone);
  // The postcard is hovered, available (its zone reached) and no dialog is up.
  bool MouseOverCard(int theIndex);
  void DrawDesaturatedZone(Graphics* g, int theZone, float theAmount);

  // What Init's parts decide, for the zone (1 to 6) and the level number in it (1 to 10, or kBossLevel).
  static int DotsLitFor(int theZone, int theLevel);
  // "x%d" of lives - 1, capped at 99 lives; below 0 it reads x2.
  static FaynString LivesText(int theLives);
  // Postcard index (0 to 5) can be chosen: the first always, the others once their zone is reached.
  bool CardAvailable(int theIndex) const;
  // The lit dots the level file's dot list holds: the path is drawn over these only.
  int NumDotsToDraw() const;

 private:
  void SetupClouds();
  void DeleteButtons();
  // Takes the buttons out of their container and deletes them, deferred when canDefer and the shell runs.
  void TakeOutButtons(bool canDefer);
  void MakeButtons(int theLevel, int theScore);
  void MakeCaptionAndPostcard();
  void SetupSparkles();
  void SetUnlockCurves();
  void SetIntroCurves();
  void ReleasePostcardImage();
  // The step of the unlock and intro spins.
  void StepPostcardSpin();
  void UpdateCaptionBounce();
  void UpdateSparkles();
  void UpdateFog();
  // Every widget of mParent gets the flag.
  void SetParentWidgetsDisabled(bool isDisabled);
  void SetButtonShown(ButtonWidget* theButton, bool isShown);

  // ---- Drawing (MapScreenDrawing.cpp) ----
  // The open book: its cover and pages, the postcards with their labels and the locked ones stamped.
  void DrawBook(Graphics* g);
};

}  // namespace Fayn
