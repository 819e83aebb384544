/*
 * Turns numbered key/value parameters into image layers, loads their pictures and draws those of
 * priority 0 at their scaled place plus the screen shake. SetParams fills the layer records and
 * Init loads from them, so the parameters have to be in first. Loading and release both look at
 * the path before the resource id, which keeps the two kinds of ownership apart.
 */
#include "Corvane/Effects/LavaShader.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Effects/ShaderLayerKey.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

namespace Fayn {

namespace {

// Keys a lava level carries that change nothing drawn here.
constexpr const char* kIgnoredKeys[] = {"distamt",   "scroll",       "scale", "affectskull",
                                        "fullscene", "applytunnels", "mumu"};

// Mirrors the choice made in Init: a picture from a path is deleted here, one from a resource id
// goes back to the resource manager by name. The pointer is cleared so that releasing a path layer
// twice cannot delete its picture twice.
void ReleaseLayer(LavaShaderImage& theLayer) {
  if (!theLayer.mPath.empty()) {
    delete theLayer.mImage;
  } else if (!theLayer.mResId.empty() && gApp != nullptr && gApp->mResourceManager != nullptr) {
    gApp->mResourceManager->DeleteResources(theLayer.mResId);
  }
  theLayer.mImage = nullptr;
}

}  // namespace

LavaShader::~LavaShader() { ReleaseLayers(); }

void LavaShader::ReleaseLayers() {
  for (LavaShaderImage& aLayer : mImages) ReleaseLayer(aLayer);
}

void LavaShader::Init() {
  if (gApp == nullptr) return;
  for (LavaShaderImage& aLayer : mImages) {
    if (!aLayer.mPath.empty()) {
      // Drops the picture of an earlier Init; on the first run the pointer is null and the delete
      // does nothing.
      delete aLayer.mImage;
      aLayer.mImage = gApp->GetImage(aLayer.mPath, true, true);
    } else if (!aLayer.mResId.empty() && gApp->mResourceManager != nullptr) {
      gApp->mResourceManager->DeleteResources(aLayer.mResId);
      aLayer.mImage = LoadImageById(gApp->mResourceManager, GetIdByStringId(aLayer.mResId.c_str()));
    }
  }
}

void LavaShader::DrawUnderBackground(Graphics* g) {
  if (g == nullptr || gApp == nullptr) return;
  for (const LavaShaderImage& aLayer : mImages) {
    // A layer whose picture did not load, or that names none, has nothing to show.
    if (aLayer.mPri != 0 || aLayer.mImage == nullptr || (aLayer.mPath.empty() && aLayer.mResId.empty()))
      continue;
    // The shake is added after scaling, so it is not scaled itself.
    g->DrawImage(aLayer.mImage, gApp->ScaleNum(aLayer.mX) + gScreenShakeX,
                 gApp->ScaleNum(aLayer.mY) + gScreenShakeY);
  }
}

void LavaShader::NukeParams() {
  // Has to come before the clear, as the records have no destructor that frees their pictures.
  ReleaseLayers();
  mImages.clear();
}

void LavaShader::SetParams(const std::string& theKey, const std::string& theValue) {
  const std::string aLower = StringToLower(theKey);
  for (const char* anIgnored : kIgnoredKeys) {
    if (aLower == anIgnored) return;
  }
  ShaderLayerKey aKey;
  if (!ParseShaderLayerKey(theKey, aKey)) return;
  LavaShaderImage& aLayer = FindOrAddLayer(mImages, aKey.mNumber);
  const std::string aFolder = gApp != nullptr ? gApp->GetResImagesDir() : std::string();
  if (!TakeLayerParam(aLayer, aKey, theValue, aFolder) && StringToLower(aKey.mSuffix) == "pri")
    aLayer.mPri = ShaderParamInt(theValue);
}

}  // namespace Fayn
