/*
 * Unloads a record's object when its count runs out, whatever its kind. An override first gives
 * back the alias reference if it holds one, since the object then belongs to the target record.
 * Without one it frees its own object, and at the end the record's field and the registered global
 * are reset so that neither points at freed data.
 */
#include "FaynAppFramework/Resources/ResourceRecords.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Sound/SoundManager.h"

namespace Fayn {

ResourceManager::BaseRes::~BaseRes() = default;

void ResourceManager::BaseRes::DeleteResource() {}

void ResourceManager::BaseRes::ApplyConfig() {}

void ResourceManager::ImageRes::DeleteResource() {
  if (mResourceRef.HasResource()) mResourceRef.Release();
  if (mGlobalPtr != nullptr) *static_cast<Image**>(mGlobalPtr) = nullptr;
  mImage.Release();
}

void ResourceManager::SoundRes::DeleteResource() {
  if (mResourceRef.HasResource()) {
    // Releasing the reference is enough for an alias: freeing mSoundId too would take the sound
    // from the target that still owns it. An id of -1 means no sound, so a record that never
    // loaded skips both branches.
    mResourceRef.Release();
  } else if (mSoundId >= 0 && mParent != nullptr && mParent->mApp != nullptr &&
             mParent->mApp->mSoundManager != nullptr) {
    mParent->mApp->mSoundManager->ReleaseSound(static_cast<unsigned int>(mSoundId));
  }
  mSoundId = -1;
  if (mGlobalPtr != nullptr) *static_cast<int*>(mGlobalPtr) = -1;
}

// An alias holds a copy of its target's font of its own, so the font is deleted either way.
void ResourceManager::FontRes::DeleteResource() {
  if (mResourceRef.HasResource()) mResourceRef.Release();
  delete mFont;
  mFont = nullptr;
  delete mImage;
  mImage = nullptr;
  if (mGlobalPtr != nullptr) *static_cast<Font**>(mGlobalPtr) = nullptr;
}

void ResourceManager::TavrinAnimRes::DeleteResource() {
  if (mResourceRef.HasResource())
    mResourceRef.Release();
  else
    delete mTavrinAnim;
  mTavrinAnim = nullptr;
  if (mGlobalPtr != nullptr) *static_cast<TavrinAnim**>(mGlobalPtr) = nullptr;
}

void ResourceManager::PIEffectRes::DeleteResource() {
  if (mResourceRef.HasResource())
    mResourceRef.Release();
  else
    delete mPIEffect;
  mPIEffect = nullptr;
  if (mGlobalPtr != nullptr) *static_cast<PIEffect**>(mGlobalPtr) = nullptr;
}

}  // namespace Fayn
