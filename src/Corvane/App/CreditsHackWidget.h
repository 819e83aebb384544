// The widget that hosts the credits, which are not a widget: it updates and draws them, fast-forwards them
// while a mouse button is held on it, and holds the menu button that leaves them.
#pragma once

#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class ButtonWidget;
class GameApp;
class Graphics;

class CreditsHackWidget : public Widget, public ButtonListener {
 public:
  static constexpr int kMenuButtonId = 1;

  ButtonWidget* mMenuButton = nullptr;  // a child widget, deleted with the host

  // Makes the menu button outside the left edge (the credits slide it in) and hands it to the credits.
  explicit CreditsHackWidget(GameApp* theApp);
  CreditsHackWidget(const CreditsHackWidget&) = delete;
  CreditsHackWidget& operator=(const CreditsHackWidget&) = delete;
  ~CreditsHackWidget() override;

  // The credits advance only while the application has the input focus.
  void Update() override;
  void Draw(Graphics* g) override;
  using Widget::MouseDown;
  using Widget::MouseUp;
  void MouseDown(int x, int y, int theClickCount) override;
  void MouseUp(int x, int y) override;
  void ButtonPress(int theId) override;
  void ButtonDepress(int theId) override;

 private:
  GameApp* mApp;  // not owned
};

// The one credits host while the credits show; owned by the application.
extern CreditsHackWidget* gCreditsHackWidget;

}  // namespace Fayn
