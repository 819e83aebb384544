/*
 * Each function looks at gApp anew on every call and forwards to it when it exists, so a result
 * can change once the application is created.
 */
#include "Corvane/App/ScreenScale.h"

#include "Corvane/App/GameApp.h"

namespace Fayn {

int ScreenWidth() { return gApp != nullptr ? gApp->mWidth : 800; }
int ScreenHeight() { return gApp != nullptr ? gApp->mHeight : 600; }
int Scaled(int n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }
float Scaled(float n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }
int DownScaled(int n) { return gApp != nullptr ? gApp->DownScaleNum(n) : n; }
float DownScaled(float n) { return gApp != nullptr ? gApp->DownScaleNum(n) : n; }

}  // namespace Fayn
