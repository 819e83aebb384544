// Loads the resources the manifest names (images, sounds, fonts, animations, particle effects), group by
// group, counts the references on each, and answers lookups by id, path, registered global and group.
// The records live in ResourceRecords.h, the generator settings in ManifestCompiler.h.
//
// Threads: the manifest and the first groups load on the main thread, later groups on the loading thread
// and the game-mode workers while the main thread takes handles. One recursive lock guards every public
// operation and the reference counts; LoadNextResource holds it for one resource only. Lock order: this
// manager, then the application's image lock, then the sound manager's.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace ImageLib {
class ReadAhead;
}

namespace Fayn {

class DDImage;
class FaynAppBase;
class Font;
class Image;
class MemoryImage;
class PIEffect;
class ResourceRef;
class TavrinAnim;

// Thrown by the getters whose names end in Throw; the text is the manager's error text at the throw.
class ResourceManagerException : public std::exception {
 public:
  std::string mText;

  explicit ResourceManagerException(const std::string& theText);
  ~ResourceManagerException() override;
};

// Replaces the vector's contents with the numbers of a comma-separated list ("5,,7" gives 5, 0, 7).
void ReadIntVector(const FaynString& theText, std::vector<int>& theVector);

class ResourceManager {
 public:
  enum ResType {
    ResType_Image = 0,
    ResType_Sound = 1,
    ResType_Font = 2,
    ResType_TavrinAnim = 3,
    ResType_PIEffect = 4,
    ResType_Count = 5
  };

  class BaseRes;
  class ImageRes;
  class SoundRes;
  class FontRes;
  class TavrinAnimRes;
  class PIEffectRes;

  typedef std::map<std::string, BaseRes*> ResMap;  // owns its records; ids compare exactly
  typedef std::list<BaseRes*> ResList;             // positions stay valid while a group grows
  typedef std::map<std::string, ResList, StringLessNoCase> ResGroupMap;
  typedef std::map<void*, BaseRes*> GlobalPtrMap;

 public:
  std::set<std::string, StringLessNoCase> mLoadedGroups;
  ResMap mImageMap;
  ResMap mSoundMap;
  ResMap mFontMap;
  ResMap mTavrinAnimMap;
  ResMap mPIEffectMap;
  GlobalPtrMap mGlobalPtrMap;
  std::string mResourceManifestPath;
  std::string mManifestCompilerPath;
  int32_t mManifestCompilerVersion = 0;
  std::string mManifestCompilerPropsPath;
  std::unique_ptr<XMLParser> mXMLParser;  // only while a manifest is parsed
  std::string mError;
  bool mHasFailed = false;
  FaynAppBase* mApp;
  std::string mCurResGroup;
  std::string mDefaultPath;
  std::string mDefaultIdPrefix;
  bool mAllowMissingProgramResources = false;
  bool mAllowAlreadyDefinedResources = false;
  bool mHadAlreadyDefinedError = false;
  int32_t mParseGeneration = 0;
  ResGroupMap mResGroupMap;
  ResList* mCurResGroupList = nullptr;
  ResList::iterator mCurResGroupItr;
  // The current group's pictures decoded ahead of its loads (none while nothing is ahead).
  std::unique_ptr<ImageLib::ReadAhead> mReadAhead;
  int32_t mBaseArtRes = 0;
  int32_t mCurArtRes = 0;

  // Recursive: loaders and record releases call back into the manager.
  mutable std::recursive_mutex mLock;
  // Handles (ResourceRef) that refer to a record now; every one must be released before the manager goes.
  int32_t mOutstandingRefs = 0;

 public:
  explicit ResourceManager(FaynAppBase* theApp);
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // The virtual operations keep this order: subclasses and tests override them by slot.
  virtual bool ParseCommonResource(XMLElement& theElement, BaseRes* theRes, ResMap& theMap);
  virtual bool ParseSoundResource(XMLElement& theElement);
  virtual bool ParseImageResource(XMLElement& theElement);
  virtual bool ParseFontResource(XMLElement& theElement);
  virtual bool ParseTavrinAnimResource(XMLElement& theElement);
  virtual bool ParsePIEffectResource(XMLElement& theElement);
  virtual bool ParseSetDefaults(XMLElement& theElement);
  virtual bool ParseResources();
  virtual void DeleteResources(ResMap& theMap, const std::string& theGroup);
  virtual bool DoLoadImage(ImageRes* theRes);
  virtual bool DoLoadFont(FontRes* theRes);
  virtual bool DoLoadSound(SoundRes* theRes);
  virtual bool DoLoadTavrinAnim(TavrinAnimRes* theRes);
  virtual bool DoLoadPIEffect(PIEffectRes* theRes);
  virtual ~ResourceManager();
  virtual bool DoLoadResource(BaseRes* theRes, bool& skipped);
  virtual bool LoadNextResource();
  virtual void ResourceLoadedHook(BaseRes* theRes);
  virtual void StartLoadResources(const std::string& theGroup);
  virtual bool LoadResources(const std::string& theGroup);
  virtual SharedImageRef GetImageThrow(const std::string& theId, bool allowMissing = false);
  virtual int GetSoundThrow(const std::string& theId);
  virtual Font* GetFontThrow(const std::string& theId);
  virtual TavrinAnim* GetTavrinAnimThrow(const std::string& theId);
  virtual PIEffect* GetPIEffectThrow(const std::string& theId);
  virtual void DeleteResources(const std::string& theGroup);
  // The path an image record's load will read: its own path unless a subclass moves it.
  virtual std::string ImageLoadPath(const ImageRes& theRes) const;

  // The manifest. False after an error, whose text GetErrorText gives.
  bool ParseResourcesFile(const std::string& theFilename);
  // Parses again over the records: known ids are updated in place, records the file no longer defines
  // are unloaded (they stay in their maps and groups).
  bool ReparseResourcesFile(const std::string& theFilename);
  bool DoParseResources();
  void InitManifestCompiler(const std::string& theCompilerPath, const std::string& thePropsPath,
                            int theVersion);

  // Starts decoding the current group's pictures ahead of its loads; StopReadAhead ends that, waiting for
  // the decodes under way, for a group left unfinished.
  void StartReadAhead();
  void StopReadAhead();

  // Records and errors.
  void DeleteMap(ResMap& theMap);
  void ReapplyConfigs();
  void SetAllowMissingProgramImages(bool allow);
  bool Fail(const std::string& theErrorText);
  std::string GetErrorText() const;
  bool HadError() const;
  // The id map of a resource type (0 to 4), or null.
  ResMap* GetMap(int theType);

  // Handles. The first handle on an unloaded record loads it; the last one let go unloads it.
  void Deref(BaseRes* theRes);
  ResourceRef GetResourceRef(BaseRes* theRes);
  ResourceRef GetResourceRef(int theType, const std::string& theId);
  ResourceRef GetResourceRef(void* theGlobal);
  ResourceRef GetImageRef(const std::string& theId);
  ResourceRef GetSoundRef(const std::string& theId);
  ResourceRef GetFontRef(const std::string& theId);
  ResourceRef GetTavrinAnimRef(const std::string& theId);
  ResourceRef GetPIEffectRef(const std::string& theId);
  ResourceRef GetImageRef(Image*& theGlobal);
  ResourceRef GetSoundRef(int& theGlobal);
  ResourceRef GetFontRef(Font*& theGlobal);
  ResourceRef GetTavrinAnimRef(TavrinAnim*& theGlobal);
  ResourceRef GetPIEffectRef(PIEffect*& theGlobal);
  // "\" and "/" count as the same separator; case is ignored.
  ResourceRef GetResourceRefFromPath(const std::string& thePath);
  std::string GetIdByPath(const std::string& thePath);
  // The id of the image record that holds theImage; empty when none does.
  std::string GetIdOfImage(const Image* theImage);
  BaseRes* GetBaseRes(int theType, const std::string& theId);
  void RegisterGlobalPtr(const std::string& theId, void* theGlobal);

  // Lookups by id that never load.
  SharedImageRef GetImage(const std::string& theId);
  int GetSound(const std::string& theId);
  Font* GetFont(const std::string& theId);
  TavrinAnim* GetTavrinAnim(const std::string& theId);
  PIEffect* GetPIEffect(const std::string& theId);
  Point& GetImageOffset(const std::string& theId);
  XMLParamMap& GetImageAttributes(const std::string& theId);
  bool IsResourceLoaded(const std::string& theId);

  // Loads by id: the record keeps one reference for these, however often they are called, until
  // DeleteImage or the group's deletion gives it back.
  SharedImageRef LoadImageA(const std::string& theId);
  int LoadSound(const std::string& theId);
  Font* LoadFont(const std::string& theId);
  TavrinAnim* LoadTavrinAnim(const std::string& theId);
  PIEffect* LoadPIEffect(const std::string& theId);

  // Replace the record's object (the record owns the new one); false when the id has no such record.
  bool ReplaceImage(const std::string& theId, Image* theImage);
  bool ReplaceSound(const std::string& theId, int theSound);
  bool ReplaceFont(const std::string& theId, Font* theFont);
  bool ReplaceTavrinAnim(const std::string& theId, TavrinAnim* theAnim);
  bool ReplacePIEffect(const std::string& theId, PIEffect* theEffect);
  // True when it gave back the reference a load by id or a group load took.
  bool DeleteImage(const std::string& theId);
  bool DeleteSound(const std::string& theId);
  bool DeleteFont(const std::string& theId);
  bool DeleteTavrinAnim(const std::string& theId);
  bool DeletePIEffect(const std::string& theId);

  // Groups (names ignore case everywhere) and counts.
  bool IsGroupLoaded(const std::string& theGroup);
  int GetNumResources(const std::string& theGroup, ResMap& theMap);
  int GetNumResources(const std::string& theGroup);
  int GetNumImages(const std::string& theGroup);
  int GetNumSounds(const std::string& theGroup);
  int GetNumFonts(const std::string& theGroup);
  void DeleteExtraImageBuffers(const std::string& theGroup);
  ResList* GetCurResGroupList();
  // One resource of a group's list: its type (ResType) and id.
  struct GroupEntry {
    int32_t mType;
    std::string mId;
  };
  // A copy of the group's list, in its order, taken under the lock; the shared load cursor and the current
  // group stay as they are, so a loading thread may go on meanwhile. Empty for an unknown group.
  std::vector<GroupEntry> GetGroupResources(const std::string& theGroup);
  void DumpCurResGroup(std::string& theDestStr);

  // Alpha for a newly loaded image from the record's alpha image or alpha grid; false with the error
  // recorded when the file is missing or its size does not fit.
  bool LoadAlphaImage(ImageRes* theRes, MemoryImage* theImage);
  bool LoadAlphaGridImage(ImageRes* theRes, MemoryImage* theImage);

 protected:
  // The common frame of the five type parses: a new record filed under its id, or the known record of
  // that id during a re-parse; null after an error.
  template <class T>
  T* ParseRecord(XMLElement& theElement, ResMap& theMap);
  bool FinishRecord(BaseRes* theRes, bool theResult);
  ResourceRef MakeRef(BaseRes* theRes);
  // The per-type bodies of the getters that throw, the loads by id and the Replace operations.
  template <class R, class V>
  V GetObjectThrow(ResMap& theMap, const std::string& theId, const char* theKind, V theNone,
                   bool allowMissing);
  template <class R, class V>
  V LoadObject(ResMap& theMap, const std::string& theId, V theNone, bool (ResourceManager::*theLoad)(R*));
  template <class R, class V>
  bool ReplaceObject(ResMap& theMap, const std::string& theId, V theObject);
  static bool IsGroupName(const std::string& theName, const std::string& theGroup);
};

// A counted handle on a record: it loads the record when it is the first reference and unloads it when it
// is the last to let go. It never owns the record, so every handle must go before the manager does.
class ResourceRef {
 public:
  ResourceManager::BaseRes* mRes = nullptr;

 public:
  ResourceRef() = default;
  ResourceRef(const ResourceRef& theRef);
  ResourceRef& operator=(const ResourceRef& theRef);
  ~ResourceRef();

  bool HasResource() const { return mRes != nullptr; }
  void Release();
  std::string GetId() const;

  // The record's object when the record is of that type; nothing otherwise.
  operator SharedImageRef() const;
  operator Image*() const;
  operator MemoryImage*() const;
  operator DDImage*() const;
  operator int() const;
  operator Font*() const;
  operator TavrinAnim*() const;
  operator PIEffect*() const;
};

}  // namespace Fayn

#include "FaynAppFramework/Resources/ResourceRecords.h"
