// The game's settings dialog (id 2): music and sound volumes that act at once, the fullscreen, custom
// cursor, target indicator and colour-blind boxes that the application applies on Back To Game, Help,
// and from the playfield Main Menu, which ends the game after a question.
#pragma once

#include "Corvane/Map/VimuDialog.h"

#include "FaynAppFramework/Widgets/CheckboxListener.h"
#include "FaynAppFramework/Widgets/SliderListener.h"

namespace Fayn {

class DialogButton;
class VimuCheckbox;
class VimuSlider;

class OptionsDialog : public VimuDialog, public SliderListener, public CheckboxListener {
 public:
  // Every control is owned by the dialog.
  VimuSlider* mMusicSlider;
  VimuSlider* mSoundSlider;
  VimuCheckbox* mFullscreenBox;
  VimuCheckbox* mCustomCursorsBox;
  VimuCheckbox* mTargetBox;
  // Never shown: carries the running high-resolution state to the application.
  VimuCheckbox* mHiResBox;
  VimuCheckbox* mColorblindBox;
  DialogButton* mHelpButton;
  DialogButton* mMainMenuButton;  // shown only from the playfield
  DialogButton* mBackButton;
  bool mInGame;  // opened from the playfield

 public:
  explicit OptionsDialog(bool inGame);
  OptionsDialog(const OptionsDialog&) = delete;
  OptionsDialog& operator=(const OptionsDialog&) = delete;
  ~OptionsDialog() override;

  void AddedToManager(WidgetManager* theManager) override;
  // Also lowers the application's options-open mark, however the dialog went.
  void RemovedFromManager(WidgetManager* theManager) override;
  void SetVisible(bool isVisible) override;
  // Raises the application's options-open mark, then lays the controls out.
  void Resize(int theX, int theY, int theWidth, int theHeight) override;
  using VimuDialog::Resize;
  void ButtonPress(int theId) override;
  using VimuDialog::ButtonPress;
  void ButtonDepress(int theId) override;
  void SliderVal(int theId, double theVal) override;
  void CheckboxChecked(int theId, bool checked) override;

 private:
  // Lowers the application's options-open mark unless another options dialog has taken its place.
  void ClearOptionsOpen();
  // The question the Main Menu button asks, by the playfield's mode.
  static FaynString EndGameQuestion();
};

}  // namespace Fayn
