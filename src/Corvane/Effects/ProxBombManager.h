// The application's proximity-bomb explosions. All of them share one particle system, which runs only
// while an explosion does; each explosion adds two emitters and takes them away, with their particles,
// when it ends. The manager also holds two half-screen distortion maps for as long as it lives. Made once
// loading has completed, on the main thread.
#pragma once

#include "Corvane/Effects/ProxBombExplosion.h"
#include "FaynAppFramework/Renderer/SharedRenderTarget.h"

#include <memory>
#include <vector>

namespace PIL {
class System;
}  // namespace PIL

namespace Fayn {

class DDImage;
class Graphics;

class ProxBombManager {
 public:
  DDImage* mWaveMap = nullptr;    // held by mWaveTarget
  DDImage* mHeightMap = nullptr;  // held by mHeightTarget
  std::unique_ptr<PIL::System> mSystem;
  SharedRenderTarget mWaveTarget;
  SharedRenderTarget mHeightTarget;
  std::vector<ProxBombExplosion> mExplosions;

  ProxBombManager();
  ProxBombManager(const ProxBombManager&) = delete;
  ProxBombManager& operator=(const ProxBombManager&) = delete;
  ~ProxBombManager();

  // An explosion at (x, y), layout units.
  void AddBomb(float x, float y);
  void Update();
  void Draw(Graphics* g);
  void DrawOverlay(Graphics*) {}
  // Ends every explosion at once, particles and all.
  void Clear();
  // Clears the map to mid grey on the 3D display; without one, or without the map, nothing.
  static void ClearDistortionMap(Graphics*, DDImage* theMap);

 private:
  void DeleteEmitters(const ProxBombExplosion& theExplosion);
};

}  // namespace Fayn
