// The shade that darkens everything beneath the game's dialogs: a screen-sized black fill at up to 160 of
// 255 alpha, following the application's dialog fade. The application places, shows and fades it; the
// shade only draws and keeps itself fresh while it shows.
#pragma once

#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class DDImage;

class UnderDialogWidget : public Widget {
 public:
  // Render targets made by CreateImages; owned. Nothing draws into them yet.
  DDImage* mShadeImages[2] = {nullptr, nullptr};

 public:
  UnderDialogWidget();
  ~UnderDialogWidget() override;

  // Called once at start-up, after the display exists.
  void CreateImages();
  void Update() override;
  void Draw(Graphics* g) override;
};

}  // namespace Fayn
