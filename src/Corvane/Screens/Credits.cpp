#include "Corvane/Screens/Credits.h"

#include "Corvane/App/GameApp.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <algorithm>

namespace Fayn {

Credits::~Credits() {
  if (mGroupLoaded && gApp != nullptr && gApp->mResourceManager != nullptr)
    gApp->mResourceManager->DeleteResources("Credits");
}

void Credits::Init(bool isAdventure) {
  mIsAdventure = isAdventure;
  if (gApp != nullptr && gApp->mResourceManager != nullptr && !mGroupLoaded) {
    gApp->mResourceManager->LoadResources("Credits");
    mGroupLoaded = true;
  }
}

void Credits::Update() {
  if (mFadeAlpha < 255) {
    mFadeAlpha = std::min(mFadeAlpha + 8, 255.0f);
    return;
  }
  if (AtEnd()) {
    mHintAlpha = std::max(mHintAlpha - 2, 0.0f);
    return;
  }
  ++mUpdateCnt;
  if (mUpdateCnt >= 100) mScrollY -= mFastForward ? mScrollSpeed * 4 : mScrollSpeed;
  if (mUpdateCnt >= 300 && mMenuButton != nullptr) {
    const int aLimit = gApp != nullptr ? gApp->DownScaleNum(702) : 351;
    mMenuButton->Move(std::min(mMenuButton->mX + 10, aLimit), mMenuButton->mY);
    mHintAlpha = std::min(mHintAlpha + (mFastForward ? 8 : 2), 255.0f);
  }
}

void Credits::Draw(Graphics* g) {
  if (g == nullptr || gApp == nullptr) return;
  g->SetColor(Color(0, 0, 0, int(mFadeAlpha)));
  g->WinFillRect(gApp->ScaleNum(-80), 0, gApp->mWidth + gApp->ScaleNum(160), gApp->mHeight);
}

}  // namespace Fayn
