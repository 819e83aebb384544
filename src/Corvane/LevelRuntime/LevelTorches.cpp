// The torches of the final-boss level: whether all are out, and the shade over each torch's quarter.
#include "Corvane/LevelRuntime/Level.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

bool Level::AllTorchesOut() const {
  if (mFinalBossState != 6 || mTorches.empty()) return false;
  return std::none_of(mTorches.begin(), mTorches.end(), [](const Torch& t) { return t.mBurning; });
}

void Level::DrawTorchLighting(Graphics* g) {
  Image* aQuadrant = IMAGE_LEVELS_BOSS6PART1_QUADRANT;
  if (aQuadrant == nullptr || mApp == nullptr) return;
  const int aWidth = aQuadrant->GetWidth();
  const int aHeight = aQuadrant->GetHeight();
  const int aLeft = mApp->DownScaleNum(-160);
  const int aRight = mApp->mWidth + mApp->DownScaleNum(320) - aWidth;
  const int aBottom = mApp->mHeight - aHeight;
  // One shade image serves every quarter, mirrored into place: top left, bottom left, top right, bottom
  // right. Only four torches have a quarter; any further torch goes unshaded.
  const struct {
    int mX, mY;
    float mScaleX, mScaleY;
  } kQuarters[4] = {{aLeft, 0, 1, 1}, {aLeft, aBottom, 1, -1}, {aRight, 0, -1, 1}, {aRight, aBottom, -1, -1}};
  const size_t aCount = std::min(mTorches.size(), size_t(4));
  for (size_t i = 0; i < aCount; ++i) {
    const int anAlpha = mTorches[i].mLightAlpha;
    if (anAlpha == 0) continue;
    if (anAlpha != 255) g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, anAlpha));
    Transform aTransform;
    aTransform.Scale(kQuarters[i].mScaleX, kQuarters[i].mScaleY);
    g->DrawImageTransformF(aQuadrant, aTransform, float(kQuarters[i].mX + aWidth / 2),
                           float(kQuarters[i].mY + aHeight / 2));
    g->SetColorizeImages(false);
  }
}

}  // namespace Fayn
