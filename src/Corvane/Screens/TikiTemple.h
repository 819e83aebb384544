// The statistics temple the main menu opens over itself. So far the opening and closing fades, the temple
// picture and the back button that closes it; the pages of statistics and their buttons come later.
#pragma once

#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class ButtonWidget;
class Graphics;

class TikiTemple : public Widget, public ButtonListener {
 public:
  static constexpr int kBackButtonId = 5;

  ButtonWidget* mBackButton = nullptr;  // a child widget, deleted with the temple
  bool mFadeStarting = false;           // a fade has started and no update has seen it yet; presses wait
  CurvedVal mZoom;                      // the whole temple's scale about its centre
  CurvedVal mFade;                      // the whole temple's opacity, 0 to 1

  TikiTemple();
  TikiTemple(const TikiTemple&) = delete;
  TikiTemple& operator=(const TikiTemple&) = delete;
  ~TikiTemple() override;

  // Starts the opening (true) or the closing (false) fade, 50 updates each.
  virtual void DoSlide(bool opening);
  void ButtonDepress(int theId) override;

  // The buttons wait while a fade runs; a closing fade that has ended at 0 asks the application to hide the
  // temple.
  void Update() override;
  void Draw(Graphics* g) override;
};

}  // namespace Fayn
