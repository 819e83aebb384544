/*
 * Collects image layers from key and value pairs, loads their pictures in one go and draws them
 * beneath the background. SetParams only records where a picture comes from, so Init has to follow
 * it before a new layer shows. ReleaseLayers gives the pictures back ahead of a reload, a clearing
 * or destruction.
 */
#include "Corvane/Effects/WaterShader1.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Effects/ShaderLayerKey.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

namespace Fayn {

WaterShader1::~WaterShader1() { ReleaseLayers(); }

void WaterShader1::ReleaseLayers() {
  for (WaterShaderImage& aLayer : mImages) {
    // A file path wins over a resource id here as in Init, so a picture goes back the way it came:
    // deleted when loaded from a file, released by id otherwise.
    if (!aLayer.mPath.empty()) {
      delete aLayer.mImage;
    } else if (!aLayer.mResId.empty() && gApp != nullptr && gApp->mResourceManager != nullptr) {
      gApp->mResourceManager->DeleteResources(aLayer.mResId);
    }
    // Cleared so that a second release cannot delete the same picture twice.
    aLayer.mImage = nullptr;
  }
}

void WaterShader1::Init() {
  ReleaseLayers();
  if (gApp == nullptr) return;
  for (WaterShaderImage& aLayer : mImages) {
    if (aLayer.mImage != nullptr) continue;
    if (!aLayer.mPath.empty())
      aLayer.mImage = gApp->GetImage(gApp->GetResImagesDir() + aLayer.mPath, true, true);
    else if (!aLayer.mResId.empty() && gApp->mResourceManager != nullptr)
      aLayer.mImage = LoadImageById(gApp->mResourceManager, GetIdByStringId(aLayer.mResId.c_str()));
  }
}

void WaterShader1::DrawUnderBackground(Graphics* g) {
  if (g == nullptr || gApp == nullptr) return;
  for (const WaterShaderImage& aLayer : mImages) {
    // A layer whose picture did not load, or that names none, has nothing to show.
    if (aLayer.mImage == nullptr || (aLayer.mPath.empty() && aLayer.mResId.empty())) continue;
    // An unscaled layer with mX 160 is drawn at DownScaleNum(0).
    const int x = aLayer.mScaled ? gApp->ScaleNum(aLayer.mX) : gApp->DownScaleNum(aLayer.mX - 160);
    const int y = aLayer.mScaled ? gApp->ScaleNum(aLayer.mY) : gApp->DownScaleNum(aLayer.mY);
    g->DrawImage(aLayer.mImage, x, y);
  }
}

void WaterShader1::NukeParams() {
  ReleaseLayers();
  mImages.clear();
}

void WaterShader1::SetParams(const std::string& theKey, const std::string& theValue) {
  ShaderLayerKey aKey;
  if (!ParseShaderLayerKey(theKey, aKey)) return;
  WaterShaderImage& aLayer = FindOrAddLayer(mImages, aKey.mNumber);
  // The scale suffix is looked at only when TakeLayerParam has not taken the key.
  if (!TakeLayerParam(aLayer, aKey, theValue, std::string()) && StringToLower(aKey.mSuffix) == "scale")
    aLayer.mScaled = BorlLib::StrToBool(theValue);
  // The distortion suffixes (bypass, offscale, xmod, ...) change nothing drawn.
}

}  // namespace Fayn
