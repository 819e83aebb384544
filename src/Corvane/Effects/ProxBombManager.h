// The application's proximity-bomb explosions. Inert until the particle systems come: it keeps nothing,
// and an explosion handed to it ends at once.
#pragma once

namespace Fayn {

class Graphics;

class ProxBombManager {
 public:
  void AddBomb(float, float) {}
  void Update() {}
  void Draw(Graphics*) {}
  void DrawOverlay(Graphics*) {}
  void Clear() {}
};

}  // namespace Fayn
