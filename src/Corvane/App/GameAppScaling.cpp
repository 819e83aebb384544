// Resolution scaling: the game is laid out for 800 by 600 and drawn either at that size with the 600-line
// art or at 1600 by 1200 with the 1200-line art. The art set chosen at construction decides every call;
// the offset is added only when a value is converted.
#include "Corvane/App/GameApp.h"

#include "Corvane/Resources/ArtResolution.h"

namespace Fayn {

int GameApp::ScaleNum(int n, int add) const { return GameUsesHighResArt() ? n * 2 + add : n; }
float GameApp::ScaleNum(float n, float add) const { return GameUsesHighResArt() ? n + n + add : n; }
double GameApp::ScaleNum(double n, double add) const { return GameUsesHighResArt() ? n + n + add : n; }

// Integer halves truncate towards zero.
int GameApp::DownScaleNum(int n, int add) const { return GameUsesHighResArt() ? n : n / 2 + add; }
float GameApp::DownScaleNum(float n, float add) const { return GameUsesHighResArt() ? n : n / 2.0f + add; }
double GameApp::DownScaleNum(double n, double add) const { return GameUsesHighResArt() ? n : n / 2.0 + add; }

int GameApp::ScreenScaleNum(int n, int add) const { return GameUsesHighResArt() ? n / 2 + add : n; }
float GameApp::ScreenScaleNum(float n, float add) const { return GameUsesHighResArt() ? n / 2.0f + add : n; }
double GameApp::ScreenScaleNum(double n, double add) const {
  return GameUsesHighResArt() ? n / 2.0 + add : n;
}

std::string GameApp::GetResImagesDir() const { return GameUsesHighResArt() ? "images/1200/" : "images/600/"; }

}  // namespace Fayn
