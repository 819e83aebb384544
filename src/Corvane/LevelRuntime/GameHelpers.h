// Game-wide helpers: the default ball size, the board's clock, mirroring a point across the screen, the
// game's look for dialogs, their buttons and check boxes, the names of ball colours, powers and challenge
// trophies, and a segment-crossing test. They keep no state.
#pragma once

#include "Corvane/Chains/PowerType.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Point.h"

#include <cstdint>
#include <string>

namespace Fayn {

class ButtonListener;
class CheckboxListener;
class Dialog;
class DialogButton;
class PIEffect;
class ResourceManager;
class VimuCheckbox;

enum MirrorType : int32_t { MirrorType_None = 0, MirrorType_X = 1, MirrorType_Y = 2, MirrorType_Both = 3 };

constexpr int kNumBallColors = 6;

// Per colour type 0 to 5, packed 0xRRGGBB.
extern const uint32_t gBallColors[kNumBallColors];
extern const uint32_t gBrightBallColors[kNumBallColors];

// 18 while the display runs in 3D mode, else 17.
int GetDefaultBallRadius();
int GetDefaultBallSize();
// Updates the current board has spent in its game state; 0 without a board.
int GetBoardStateCount();
// That count in milliseconds, 10 per update.
int GetBoardTickCount();

// Across the application's screen: MirrorType_X sets x to width - x, MirrorType_Y y to height - y,
// MirrorType_Both both; any other type changes nothing.
void MirrorPoint(float& x, float& y, MirrorType theType);
void MirrorPoint(int& x, int& y, MirrorType theType);

// The application's localised text of the id; theDefault without an application or translation.
FaynString LocalizedText(int theId, const FaynString& theDefault);

// The localised text of the id for use as a printf format: a translation whose conversions ("%d", "%s",
// ...) differ from theDefault's in kind or order would make the formatting read arguments that are not
// there, so theDefault is used instead.
FaynString LocalizedFormat(int theId, const FaynString& theDefault);

// The game's look for a dialog button: pressed offset (-1, +1), its image's first three cels as the
// normal, over and down looks, the green dialog-button font and colours, not opaque; a button without a
// width yet gets the label's width and the image's height. Null is ignored.
void SetupDialogButton(DialogButton* theButton);
// The game's fonts, colours and topmost priority for a dialog, and the button look for both its buttons.
void SetupDialog(Dialog* theDialog);
// A new dialog button on IMAGE_GUI_DIALOG_BUTTON with the game's look; the caller owns it.
DialogButton* MakeButton(int theId, ButtonListener* theListener, const FaynString& theLabel);
// A new game check box, not opaque; the caller owns it.
VimuCheckbox* MakeCheckbox(int theId, CheckboxListener* theListener, const FaynString& theLabel,
                           int theWidth);

// Every emitter of every layer of the effect releases theScale times its normal number of particles.
// Null is ignored.
void SetFXNumScale(PIEffect* theEffect, float theScale);

// Loads the resource group unless it is loaded and fills its globals with theExtract (null: the globals
// named after the group); false when either fails.
bool LoadResourceGroup(ResourceManager* theResources, const std::string& theGroup,
                       bool (*theExtract)(ResourceManager*));

// True exactly for 4, 5, 6, 10, 11 and 12.
bool IsDeprecatedPowerUp(int theType);
// "blue", "yellow", "red", "green", "purple", "white" for 0 to 5, else "INVALID BALL TYPE".
std::string BallColorToStr(int theColor);
// The colour number of a name, ignoring case ("zebra" is white); -1 for any other text.
int StrToBallColor(const std::string& theName);
// The localised name of a power, upper case or short; empty for a type without one.
FaynString PowerupToStr(PowerType theType, bool upper);
// The trophy a challenge score earns against the current level file's thresholds.
FaynString GetGauntletAwardStrFromScore(int theScore);

// Whether segment a1-a2 crosses segment b1-b2 (b must change sides of a's line); the crossing point goes
// to theOut when given. Degenerate segments never cross.
bool LinesIntersect(TPoint<double> a1, TPoint<double> a2, TPoint<double> b1, TPoint<double> b2,
                    TPoint<double>* theOut);

}  // namespace Fayn
