// The squid's shield art. The base turns the four quadrants, breaks them and brings them back; each
// quadrant here has its own copy of the shield compositions (whole and looping, a flash when struck, a
// burst when a bomb breaks it) and its own sparkles. Art that did not load is skipped: the quadrant's hits
// and breaks still count.
#include "Corvane/Bosses/BossSquid.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Resources/ArtResolution.h"

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "AELib/CumulativeTransform.h"
#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

namespace {

constexpr float kQuadrantPi = 3.14159f;
// A quadrant fades in over the last 51 updates of its respawn.
constexpr int32_t kFadeInTime = 51;

// One update of a composition that plays once; true when it is done (a missing one always is), and then
// it is rewound for its next time.
bool PlayOnce(AELib::Composition* theComposition) {
  if (theComposition == nullptr) return true;
  theComposition->Update();
  if (!theComposition->Done()) return false;
  theComposition->Reset();
  return true;
}

}  // namespace

ShieldQuadrantData::ShieldQuadrantData(AELib::CompositionMgr* theCompMgr, PIEffect* theSparkles)
    : mCompMgr(theCompMgr), mSparkles(theSparkles) {}

ShieldQuadrantData::~ShieldQuadrantData() = default;

AELib::Composition* ShieldQuadrantData::Comp(const char* theName) const {
  return mCompMgr != nullptr ? mCompMgr->GetComposition(theName) : nullptr;
}

ShieldQuadrantData* BossSquid::QuadData(int theQuadrant) const {
  if (theQuadrant < 0 || theQuadrant >= kNumQuadrants) return nullptr;
  return mQuadrantData[theQuadrant].get();
}

void BossSquid::LoadShieldArt() {
  for (int q = 0; q < kNumQuadrants; ++q) {
    AELib::CompositionMgr* aComps =
        gApp != nullptr ? gApp->LoadComposition("pax/SquidBossShields.pax", "_BOSS_SQUID") : nullptr;
    PIEffect* aSparkles = gApp != nullptr ? gApp->GetPIEffect("Shieldsparkles", true) : nullptr;
    mQuadrantData[q] = std::make_unique<ShieldQuadrantData>(aComps, aSparkles);
    if (aSparkles != nullptr) aSparkles->mEmitAfterTimeline = true;
    mShieldQuadrants[q].mData = mQuadrantData[q].get();
  }
}

void BossSquid::ShieldQuadrantHit(int theQuadrant) {
  if (ShieldQuadrantData* aData = QuadData(theQuadrant)) aData->mHit = true;
  PlaySoundA(9);
}

void BossSquid::QuadHitByProxBomb(int theQuadrant) {
  mBombBrokeShield = true;
  if (ShieldQuadrantData* aData = QuadData(theQuadrant)) aData->mExploding = true;
}

void BossSquid::UpdateShieldArt() {
  const float R = gApp != nullptr ? gApp->DownScaleNum(200.0f) : 100.0f;
  for (int q = 0; q < kNumQuadrants; ++q) {
    ShieldQuadrantData* aData = QuadData(q);
    if (aData == nullptr) continue;
    const float anAngle = float(q) * kQuadrantPi / 2 + mShieldAngle;
    if (aData->mSparkles != nullptr) {
      // The sparkles' origin: 100 layout units from the centre, above it at angle 0, turned with the arc.
      FaynTransform2D& aTransform = aData->mSparkles->mDrawTransform;
      aTransform = FaynTransform2D();
      if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
      aTransform.Translate(0, -R);
      aTransform.RotateRad(anAngle);
      aTransform.Translate(Scaled(mX), Scaled(mY - 100) + R);
      aData->mSparkles->Update();
    }
    const int32_t aTimer = mShieldQuadrants[q].mRespawnTimer;
    if (!aData->mExploding && aTimer < 1) {
      if (AELib::Composition* aNormal = aData->Comp("NormalQuad")) {
        aNormal->mLoop = true;
        aNormal->Update();
      }
    } else if (aData->mExploding && PlayOnce(aData->Comp("ExplodeQuad"))) {
      aData->mExploding = false;
    }
    if (aData->mHit && PlayOnce(aData->Comp("HitQuad"))) aData->mHit = false;
  }
}

void BossSquid::DrawQuadrant(Graphics* g, int theQuadrant, AELib::Composition* theComposition,
                             bool isNormal) {
  if (theComposition == nullptr) return;
  const float d = gApp != nullptr ? gApp->DownScaleNum(1.0f) : 0.5f;
  const int32_t aTimer = mShieldQuadrants[theQuadrant].mRespawnTimer;
  AELib::CumulativeTransform aTransform;
  if (isNormal) aTransform.mOpacity = aTimer <= 0 ? 1.0f : float(255 - 5 * aTimer) / 255.0f;
  if (!BorlLib::_eq(mAlpha, 255.0f, 1e-6f)) aTransform.mOpacity = mAlpha / 255.0f;
  aTransform.Translate(-float(theComposition->mWidth) * d, -float(theComposition->mHeight) * d);
  aTransform.RotateRad(float(theQuadrant) * kQuadrantPi / 2 + mShieldAngle);
  aTransform.Translate(Scaled(mX), Scaled(mY));
  theComposition->Draw(g, &aTransform, -1, d);
}

void BossSquid::DrawShield(Graphics* g) {
  if (mHP <= 0 || mDying || IsBoardInBossIntro()) return;
  for (int q = 0; q < kNumQuadrants; ++q) {
    ShieldQuadrantData* aData = QuadData(q);
    if (aData == nullptr) continue;
    if (mShieldQuadrants[q].mRespawnTimer > kFadeInTime && !aData->mExploding) continue;
    DrawQuadrant(g, q, aData->Comp(aData->mExploding ? "ExplodeQuad" : "NormalQuad"), !aData->mExploding);
    if (!aData->mExploding && g->Is3D() && aData->mSparkles != nullptr) {
      g->PushState();
      if (!BorlLib::_eq(mAlpha, 255.0f, 1e-6f)) aData->mSparkles->mColor.mAlpha = int(mAlpha);
      aData->mSparkles->Draw(g);
      g->PopState();
    }
    if (aData->mHit) DrawQuadrant(g, q, aData->Comp("HitQuad"), false);
  }
}

}  // namespace Fayn
