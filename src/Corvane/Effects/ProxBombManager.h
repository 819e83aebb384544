// The application's proximity-bomb explosions. Inert until the particle systems come: it keeps nothing,
// and an explosion handed to it ends at once. The application makes it once loading has completed.
#pragma once

namespace Fayn {

class Graphics;

class ProxBombManager {
 public:
  ProxBombManager() = default;
  ProxBombManager(const ProxBombManager&) = delete;
  ProxBombManager& operator=(const ProxBombManager&) = delete;
  void AddBomb(float, float) {}
  void Update() {}
  void Draw(Graphics*) {}
  void DrawOverlay(Graphics*) {}
  void Clear() {}
};

}  // namespace Fayn
