#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/FaynVertex.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// At the image's place in the resource manifest, less the wide screen's 160-pixel margin.
void DrawAtManifestPlace(Graphics* g, int theId) {
  DrawImageIfAny(g, GetImageById(theId), gApp->DownScaleNum(ImgXOfs(theId) - 160),
                 gApp->DownScaleNum(ImgYOfs(theId)));
}

void DrawEffect(Graphics* g, PIEffect* theEffect) {
  if (theEffect != nullptr) theEffect->Draw(g);
}

}  // namespace

void LoadingScreen::DrawScene(Graphics* g) {
  const float s = 255 - 255 * mSkyClear;  // the storm's opacity
  const int h = std::min(int(s), 128);

  // The sky brightens from dark grey as the storm clears.
  const int v = int(51 + 0.8f * (255 - s));
  g->SetColorizeImages(true);
  g->SetColor(Color(v, v, v, 255));
  DrawImageIfAny(g, IMAGE_LS_HAPPYSKY_BKGRND, gApp->ScaleNum(-80), 0);
  g->SetColorizeImages(false);

  if (g->Is3D() && mVolcanoSmoke != nullptr) {
    DrawEffect(g, mVolcanoSmoke);
    for (VolcanoProjectile& aProjectile : mProjectiles)
      if (aProjectile.mActive) DrawEffect(g, aProjectile.mEffect);
  }

  // The islands fade in as the sky clears; the lava glows behind the middle one all along.
  for (int j = 0; j < 3; ++j) {
    if (j == 1) {
      DrawAtManifestPlace(g, IMAGE_LS_HAPPYSKY_LAVA_ID);
      g->SetDrawMode(kDrawAdditive);
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, int(mVolcanoGlow)));
      DrawAtManifestPlace(g, IMAGE_LS_HAPPYSKY_LAVA_ID);
      g->SetColorizeImages(false);
      g->SetDrawMode(0);
    }
    g->PushState();
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(255 - s)));
    if (s < 255) DrawAtManifestPlace(g, IMAGE_LS_HAPPYSKY_ISLAND3_ID - j);
    g->PopState();
  }

  if (g->Is3D() && mTorchFlameLeft != nullptr) {
    DrawEffect(g, mTorchFlameLeft);
    DrawEffect(g, mTorchFlameRight);
  }

  if (s != 255) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(s)));
  }
  // Once the storm has gone the cloud is drawn at no opacity, which changes no pixel: it costs a fifth of
  // the screen's fill every frame while the screen waits for the click.
  if (int(s) > 0)
    DrawImageIfAny(g, IMAGE_LS_CENTER_CLOUD, (mWidth - ImageWidth(IMAGE_LS_CENTER_CLOUD)) / 2,
                   gApp->DownScaleNum(240));
  g->SetColorizeImages(false);

  if (s < 255 && mLoadingDone) {
    const float a = 255 - s;
    if (a < 255) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, int(a)));
    }
    for (int i = 3; i >= 0; --i) {
      const LoadingWave& aWave = mCalmWaves[i];
      Image* anImage = GetImageById(IMAGE_LS_CALM_WAVE_1_ID + i);
      const float x = float((mWidth - ImageWidth(anImage)) / 2) +
                      gApp->DownScaleNum(aWave.mAmplitude * std::cos(aWave.mPhase)) + aWave.mBobOffset;
      const float y = aWave.mBaseY - gApp->DownScaleNum(aWave.mAmplitude * std::sin(aWave.mPhase));
      DrawImageIfAny(g, anImage, int(x), int(y));
    }
    g->SetColorizeImages(false);
  }

  // Back to front; the front wave covers the lower part of the raft.
  for (int t = 2; t >= 0; --t) {
    if (t == 0) {
      DrawCloudsAndLightning(g);
      DrawRaft(g);
    }
    if (int(s) <= 0) continue;
    if (s < 255) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, int(s)));
    }
    const LoadingWave& aWave = mWaves[t];
    Image* anImage = GetImageById(IMAGE_LS_WAVE1_ID + t);
    const float x = float((mWidth - ImageWidth(anImage)) / 2) +
                    gApp->DownScaleNum(aWave.mAmplitude * std::cos(aWave.mPhase));
    const float y = gApp->DownScaleNum(aWave.mBaseY - aWave.mAmplitude * std::sin(aWave.mPhase));
    DrawImageIfAny(g, anImage, int(x), int(y));
    g->SetColorizeImages(false);
  }

  // The dark clouds slide off to the right as the sky clears, the first one furthest.
  if (h > 0) {
    for (int n = 2; n >= 0; --n) {
      const LoadingCloud& aCloud = mClouds[n];
      g->PushState();
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, h));
      const float x =
          gApp->DownScaleNum(aCloud.mDarkXOffset + aCloud.mX + 2000 * (mSkyClear / 3) / float(n + 1));
      DrawImageIfAny(g, GetImageById(IMAGE_LS_CLOUD1C_ID + 3 * n), int(x),
                     int(gApp->DownScaleNum(aCloud.mDarkY)));
      g->PopState();
    }
  }
}

void LoadingScreen::DrawCloudsAndLightning(Graphics* g) {
  // The clouds fade out from 200 to 455 updates after loading.
  int k = 255;
  if (mLoadingDone && mDoneCount > 199) k = std::max(0, 455 - mDoneCount);
  if (k <= 0) return;
  if (mLoadingDone) ++mCloudDrift;
  for (int n = 2; n >= 0; --n) {
    const LoadingCloud& aCloud = mClouds[n];
    const float d = n == 1 ? 1.0f : -1.0f;
    const int x = int(gApp->DownScaleNum(aCloud.mX + float(mCloudDrift) * d * aCloud.mDriftSpeed));
    DrawLightning(g, x, n);
    g->PushState();
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, k));
    DrawImageIfAny(g, GetImageById(IMAGE_LS_CLOUD1A_ID + 3 * n), x, int(gApp->DownScaleNum(aCloud.mY)));
    g->PopState();
  }
}

void LoadingScreen::DrawLightning(Graphics* g, int x, int theCloud) {
  if (theCloud < 0 || theCloud > 2) return;
  const LoadingCloud& aCloud = mClouds[theCloud];
  if (aCloud.mBoltImage == nullptr || aCloud.mBoltDuration <= 0) return;
  Image* aCloudImage = GetImageById(IMAGE_LS_CLOUD1A_ID + 3 * theCloud);
  const float aBoltWidth = float(aCloud.mBoltImage->mWidth) * aCloud.mBoltScale;
  const float aBoltHeight = float(aCloud.mBoltImage->mHeight) * aCloud.mBoltScale;
  const int aCloudY = int(gApp->DownScaleNum(aCloud.mY));
  g->PushState();
  // The bolt fades out over its life, hanging from a third of the cloud's height.
  g->SetColor(Color(255, 255, 255, int(255.0f * float(aCloud.mBoltLeft) / float(aCloud.mBoltDuration))));
  g->SetColorizeImages(true);
  DrawImageIfAny(g, GetImageById(IMAGE_LS_CLOUD1B_ID + 3 * theCloud), x, aCloudY);
  const int aBoltX = int((float(ImageWidth(aCloudImage)) - aBoltWidth) / 2) + x;
  const int aBoltY = int(float(ImageHeight(aCloudImage) / 3) + gApp->DownScaleNum(aCloud.mY));
  g->DrawImage(aCloud.mBoltImage, aBoltX, aBoltY, int(aBoltWidth), int(aBoltHeight));
  g->PopState();
}

void LoadingScreen::DrawRaft(Graphics* g) {
  const LoadingWave& aWave = mWaves[0];
  float rx = mRaftProgress * float(gApp->DownScaleNum(1400));
  float ry = gApp->DownScaleNum(aWave.mBaseY - float(gApp->DownScaleNum(100)) + 70 -
                                (aWave.mAmplitude / mSwayDivisor) * std::sin(aWave.mPhase));
  rx -= float(gApp->ScaleNum(100));
  ry -= float(gApp->ScaleNum(120));

  const int aFlagFrame = std::clamp(int(18 * mFlagFrame.GetOutVal()), 0, 18);
  const int kImages[3] = {IMAGE_LS_RAFTANIM_RAFT_ID, IMAGE_LS_RAFTANIM_PANTS01_ID + aFlagFrame,
                          IMAGE_LS_RAFTANIM_FROG_ID};
  for (int anId : kImages) {
    Image* anImage = GetImageById(anId);
    if (anImage == nullptr) continue;
    if (anId == IMAGE_LS_RAFTANIM_PANTS01_ID && gIs3D) {
      DrawFlag(g, rx, ry);
      continue;
    }
    // Translated before the turn, so that the raft, the flag and the frog turn together about the raft point.
    Transform aTransform;
    aTransform.Translate(float(gApp->DownScaleNum(ImgXOfs(anId)) + anImage->mWidth / 2),
                         float(gApp->DownScaleNum(ImgYOfs(anId)) + anImage->mHeight / 2));
    if (gIs3D) {
      aTransform.RotateRad(mSway);
      g->DrawImageTransformF(anImage, aTransform, rx, ry);
    } else {
      g->DrawImageTransform(anImage, aTransform, float(int(rx)), float(int(ry)));
    }
  }
}

void LoadingScreen::DrawFlag(Graphics* g, float theRaftX, float theRaftY) {
  Image* aFlag = IMAGE_LS_RAFTANIM_PANTS01;
  Graphics3D* a3D = g->Get3D();
  if (aFlag == nullptr || a3D == nullptr) return;
  const float W = float(aFlag->mWidth);
  const float H = float(aFlag->mHeight);
  const float q = std::sin(mSway);
  const float w = float(mFlagWind.GetOutVal());
  const float tx = g->mTranslateX;
  const float aWave = float(gApp->ScaleNum(1.2));
  const float aTop = float(gApp->ScaleNum(10)) + float(gApp->ScaleNum(-50)) * q;
  const float aFlutter = std::sin(0.2f * mFlagPhase) * aWave * w;
  const float D1 = W + float(gApp->ScaleNum(10)) * q + aFlutter;
  const float D2 = W + float(gApp->ScaleNum(80)) * q + aFlutter;
  // Ten columns: the first is held at the pole, the waving grows along the cloth, and the whole cloth
  // leans with the rocking.
  FaynVertex2D aVertices[20];
  for (int k = 0; k < 10; ++k) {
    const float f = float(k) / 9;
    const float a = std::sin(0.75f * float(k) + 0.35f * mFlagPhase) * aWave * f * w;
    const float aLean = float(gApp->ScaleNum(-80)) * q * f;
    const float aTopY = aTop + a + aLean;
    const float aTopX = tx + float(gApp->ScaleNum(47)) + float(gApp->ScaleNum(20)) * q + float(k) * D1 / 9;
    const float aDrop = float(int(std::max(0.0f, float(gApp->ScaleNum(-70)) * q)));
    const float aBottomY = aTop + float(int(std::max(0.0f, a - 0.1f))) + aDrop * f + H + aLean;
    const float aBottomX = tx + float(gApp->ScaleNum(47)) + float(gApp->ScaleNum(85)) * q + float(k) * D2 / 9;
    aVertices[2 * k] = FaynVertex2D(aTopX, aTopY, f, 0);
    aVertices[2 * k + 1] = FaynVertex2D(aBottomX, aBottomY, f, 1);
  }
  a3D->SetTexture(0, aFlag);
  a3D->DrawPrimitive(Graphics3D::PT_TriangleStrip, aVertices, 18, Color::White, 0, theRaftX, theRaftY, true);
}

}  // namespace Fayn
