// The statistics temple the main menu opens over itself: a full-screen temple with five page buttons
// (adventure, heroic, challenge, iron frog, more statistics) and a back button, all hit-tested on their
// masks, and between them one page of statistics rows taken from the current player. Opening fades the
// temple in while it zooms from 1.5 down to 1; switching pages cross-fades the rows; the back button fades
// it out and asks the application to hide it.
#pragma once

#include "BorlLib/ExtraFaynButton.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fayn {

class Font;
class Graphics;
class TikiTemple;
class UserProfile;

// One text of a page: a header (no value) or a statistics row.
struct TempleText {
  FaynString mText;      // the header, or the row's label
  FaynString mValue;     // empty for a header
  float mAlpha = 0;      // own opacity, 0 to 255
  bool mVisible = true;  // false once its page is being left: it fades out and goes
  int32_t mX = 0;        // a header's left edge; a row's label ends here
  int32_t mY = 0;        // the text's top
};

// A page or back button: drawn as a plain picture button at the temple's opacity.
class TikiTempleButtonWidget : public BorlLib::ExtraFaynButton {
 public:
  TikiTemple* mTemple;  // not owned

  TikiTempleButtonWidget(int theId, TikiTemple* theTemple);
  ~TikiTempleButtonWidget() override;

  void Draw(Graphics* g) override;
};

class TikiTemple : public Widget, public ButtonListener {
 public:
  // Button ids; the first five are also the page ids.
  enum {
    ADVENTURE_PAGE,
    HEROIC_PAGE,
    CHALLENGE_PAGE,
    IRON_FROG_PAGE,
    MORE_STATS_PAGE,
    BACK_BUTTON,
    NUM_BUTTONS
  };
  static constexpr int kNumPages = BACK_BUTTON;
  // A point of a button whose mask pixel has this colour is not on it.
  static constexpr uint32_t kMaskColor = 0xFFFF00EA;

  TikiTempleButtonWidget* mButtons[NUM_BUTTONS] = {};  // child widgets, deleted with the temple
  std::vector<TempleText> mTexts;                      // the page shown, and any page still fading out
  Font* mHeaderFont = nullptr;
  Font* mRowFont = nullptr;
  int32_t mPage = -1;          // the page shown
  bool mFadeStarting = false;  // a fade has started and no update has seen it yet: presses wait
  CurvedVal mZoom;             // the whole temple's scale about its centre
  CurvedVal mFade;             // the whole temple's opacity, 0 to 1

  // Builds the buttons and shows the adventure page at once.
  TikiTemple();
  TikiTemple(const TikiTemple&) = delete;
  TikiTemple& operator=(const TikiTemple&) = delete;
  ~TikiTemple() override;

  // Starts the opening (true) or the closing (false) fade, 50 updates each.
  virtual void DoSlide(bool opening);
  // Switches to the page of the id, or closes the temple for the back button.
  void ButtonDepress(int theId) override;
  using ButtonListener::ButtonPress;
  void ButtonPress(int theId) override;
  void ButtonMouseEnter(int theId) override;

  // The buttons wait while a fade runs; a closing fade that has ended at 0 asks the application to hide the
  // temple. Otherwise the texts fade by 10 an update towards shown or gone.
  void Update() override;
  void Draw(Graphics* g) override;
  // The temple and its buttons, zoomed about the temple's centre while the zoom is not exactly 1.
  void DrawAll(ModalFlags* theFlags, Graphics* g) override;

  // The page builders: each lights its page's button and appends the page's texts, not yet shown.
  void SetupAdventureText(bool heroic);
  void SetupChallengeText();
  void SetupIronFrogText();
  void SetupMiscText();

 private:
  // Gives the page's button its highlighted cel at rest.
  void LightButton(int thePage);
  // The profile the pages read: the current player's, or a new player's when there is none.
  const UserProfile& PageProfile();
  // Appends the header, centred on the screen, and starts the rows below it in the label column.
  void AddHeader(const FaynString& theText, int theLabelColumn);
  void AddRow(const FaynString& theLabel, const FaynString& theValue);
  // Starts a second column of rows at the first row's height.
  void StartColumn(int theLabelColumn);

  int32_t mRowX = 0;                           // where the labels of the page being built end
  int32_t mRowY = 0;                           // the top of its next row
  std::unique_ptr<UserProfile> mBlankProfile;  // made when first needed
};

}  // namespace Fayn
