/*
 * Ties each explosion's timer to its emitters in the shared particle system. The explosion records
 * hold only emitter ids, so a record must go through DeleteEmitters before it is dropped, or its
 * emitters would stay in the system. Update ages the records first and the particles second, and
 * Draw paints the system once for all explosions together.
 */
#include "Corvane/Effects/ProxBombManager.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Effects/ParticleRecipe.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "PIL/Emitter.h"
#include "PIL/System.h"

namespace Fayn {

namespace {

constexpr uint32_t kDistortionMapFlags = 8;

}  // namespace

ProxBombManager::ProxBombManager() {
  // Without an application both maps stay null, which ClearDistortionMap accepts.
  if (gApp != nullptr) {
    const int aHalfWidth = gApp->mWidth / 2;
    const int aHalfHeight = gApp->mHeight / 2;
    mWaveMap = mWaveTarget.Lock(aHalfWidth + gApp->DownScaleNum(160), aHalfHeight, kDistortionMapFlags,
                                "WS Prox Height");
    mHeightMap = mHeightTarget.Lock(aHalfWidth, aHalfHeight, kDistortionMapFlags, "Prox Height");
  }
  ClearDistortionMap(nullptr, mWaveMap);
  ClearDistortionMap(nullptr, mHeightMap);
  mSystem = std::make_unique<PIL::System>(3000, 500);
  mSystem->mSoftwareSpawnFactor = 0.3f;
  mSystem->WaitForEmitters(true);
  mSystem->mDrawScale = ParticleArtScale();
}

ProxBombManager::~ProxBombManager() {
  mWaveTarget.Unlock();
  mHeightTarget.Unlock();
  // The body runs before the members are destroyed, so mSystem still exists for Clear to delete
  // from.
  Clear();
}

void ProxBombManager::ClearDistortionMap(Graphics*, DDImage* theMap) {
  if (theMap == nullptr) return;
  Graphics g(theMap);
  if (Graphics3D* a3D = g.Get3D(); a3D != nullptr) a3D->ClearColorBuffer(Color(128, 128, 128, 255));
}

void ProxBombManager::AddBomb(float x, float y) {
  mSystem->ResetMaxParticleCount();
  // This reference holds only until mExplosions grows again, so it must not be kept beyond this
  // call.
  ProxBombExplosion& anExplosion = mExplosions.emplace_back();
  PIL::Emitter* anEmitters[2] = {NewBackBoomEmitter(), NewTopBoomEmitter()};
  for (int i = 0; i < 2; ++i) {
    anExplosion.mEmitterIds[i] = mSystem->AddEmitter(anEmitters[i]);
    anEmitters[i]->SetPos(x, y);
  }
}

void ProxBombManager::DeleteEmitters(const ProxBombExplosion& theExplosion) {
  for (int anId : theExplosion.mEmitterIds)
    if (anId != -1) mSystem->DeleteEmitter(anId);
}

void ProxBombManager::Update() {
  if (mExplosions.empty()) return;
  for (auto it = mExplosions.begin(); it != mExplosions.end();) {
    it->Update();
    if (it->Done()) {
      DeleteEmitters(*it);
      // erase returns the next element, so only the other branch advances; stepping here too would
      // skip an explosion.
      it = mExplosions.erase(it);
    } else {
      ++it;
    }
  }
  // When the last explosion has just ended, the system still gets this one update before the empty
  // check stops it.
  mSystem->Update();
}

void ProxBombManager::Draw(Graphics* g) {
  if (mExplosions.empty()) return;
  mSystem->Draw(g, false, 0, 0);
  for (ProxBombExplosion& anExplosion : mExplosions) anExplosion.Draw(g);
}

void ProxBombManager::Clear() {
  for (const ProxBombExplosion& anExplosion : mExplosions) DeleteEmitters(anExplosion);
  mExplosions.clear();
}

}  // namespace Fayn
