// A level button of the challenge selector: the level's thumbnail with its lock, crown or ace-crown icon,
// and the sparkle of a newly opened level. So far what the main menu reads of it; the selector's own
// drawing and hover handling come with the selector.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

namespace Fayn {

class Image;
class PIEffect;

class CSButton : public ButtonWidget {
 public:
  PIEffect* mSparkle = nullptr;  // owned
  int mLockAlpha = 0;            // the breaking lock's opacity, 0 to 255
  int mLockCel = 0;
  Image* mIcon = nullptr;       // lock, crown or ace crown; null for a playable level; not owned
  Image* mThumbnail = nullptr;  // not owned
  FaynString mBestText;
  FaynString mTargetText;
  FaynString mAceText;
  FaynString mLevelId;
  bool mHover = false;
  bool mDimmed = true;  // the cup is locked

 public:
  CSButton(int theId, ButtonListener* theListener);
  CSButton(const CSButton&) = delete;
  CSButton& operator=(const CSButton&) = delete;
  ~CSButton() override;
};

}  // namespace Fayn
