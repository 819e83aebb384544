// The application's screen size and art scale for code that may run without an application (tests):
// then the screen is 800 x 600 and nothing is scaled.
#pragma once

#include "Corvane/App/GameApp.h"

namespace Fayn {

inline int ScreenWidth() { return gApp != nullptr ? gApp->mWidth : 800; }
inline int ScreenHeight() { return gApp != nullptr ? gApp->mHeight : 600; }
inline int Scale(int n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }

}  // namespace Fayn
