// The records of the resource manager: one per manifest resource, owned by its type's id map. A record is
// unloaded until its first reference and unloaded again when Deref takes its last.
#pragma once

#include "FaynAppFramework/Images/AnimInfo.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

namespace Fayn {

class ResourceManager::BaseRes {
 public:
  ResourceManager* mParent = nullptr;
  void* mGlobalPtr = nullptr;  // a registered global that loads and releases write
  ResourceRef mResourceRef;    // the target of a "!ref:" alias
  int32_t mRefCount = 0;       // 0: not loaded
  bool mDirectLoaded = false;  // a group load or a load by id holds one of the references
  int32_t mParseGeneration = 0;
  int32_t mType;
  std::string mId;
  std::string mResGroup;
  std::string mPath;
  XMLParamMap mXMLAttributes;
  bool mFromProgram = false;  // made by program code, never loaded here

 public:
  explicit BaseRes(int32_t theType) : mType(theType) {}
  BaseRes(const BaseRes&) = delete;
  BaseRes& operator=(const BaseRes&) = delete;
  virtual ~BaseRes();
  // Frees the loaded object and clears the registered global; the count is left alone.
  virtual void DeleteResource();
  // Applies the manifest settings to the loaded object; nothing while it is not loaded.
  virtual void ApplyConfig();
};

class ResourceManager::ImageRes : public ResourceManager::BaseRes {
 public:
  static constexpr int32_t kType = ResType_Image;

  SharedImageRef mImage;
  std::string mAlphaImage;
  std::string mAlphaGridImage;
  std::string mVariant;
  Point mOffset{0, 0};
  bool mAutoFindAlpha = true;
  bool mPalletize = true;
  bool mA4R4G4B4 = false;
  bool mA8R8G8B8 = false;
  bool mDither16 = false;
  bool mDDSurface = false;
  bool mPurgeBits = false;
  bool mMinimizeSubdivisions = false;
  bool mCubeMap = false;
  bool mVolumeMap = false;
  bool mNoTriRep = false;
  int32_t mRows = 1;
  int32_t mCols = 1;
  uint32_t mAlphaColor = 0xFFFFFF;
  AnimInfo mAnimInfo;

 public:
  ImageRes() : BaseRes(kType) {}
  void DeleteResource() override;
  void ApplyConfig() override;
};

class ResourceManager::SoundRes : public ResourceManager::BaseRes {
 public:
  static constexpr int32_t kType = ResType_Sound;

  int32_t mSoundId = -1;
  double mVolume = -1.0;  // below 0: not set
  int32_t mPanning = 0;   // 0: not set

 public:
  SoundRes() : BaseRes(kType) {}
  void DeleteResource() override;
  void ApplyConfig() override;
};

class ResourceManager::FontRes : public ResourceManager::BaseRes {
 public:
  static constexpr int32_t kType = ResType_Font;

  Font* mFont = nullptr;    // owned
  Image* mImage = nullptr;  // owned glyph image of a font built from "image"
  std::string mImagePath;
  std::string mTags;
  bool mSysFont = false;
  bool mBold = false;
  bool mItalic = false;
  bool mUnderline = false;
  bool mShadow = false;
  int32_t mSize = 0;

 public:
  FontRes() : BaseRes(kType) {}
  void DeleteResource() override;
  void ApplyConfig() override;
};

class ResourceManager::TavrinAnimRes : public ResourceManager::BaseRes {
 public:
  static constexpr int32_t kType = ResType_TavrinAnim;

  TavrinAnim* mTavrinAnim = nullptr;  // owned unless the record is an alias

 public:
  TavrinAnimRes() : BaseRes(kType) {}
  void DeleteResource() override;
};

class ResourceManager::PIEffectRes : public ResourceManager::BaseRes {
 public:
  static constexpr int32_t kType = ResType_PIEffect;

  PIEffect* mPIEffect = nullptr;  // owned unless the record is an alias

 public:
  PIEffectRes() : BaseRes(kType) {}
  void DeleteResource() override;
};

}  // namespace Fayn
