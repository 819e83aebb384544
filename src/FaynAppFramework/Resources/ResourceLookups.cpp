// Handles, lookups by id, path, global and group, replacing and deleting objects, counts and the dump of
// the group being loaded.
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>

namespace Fayn {

namespace {

// Upper case with "\" as "/", so that both separators match.
std::string PathKey(const std::string& thePath) {
  std::string aKey = Upper(thePath);
  std::replace(aKey.begin(), aKey.end(), '\\', '/');
  return aKey;
}

// The cast is unchecked, so T must be the record type kept in that map, or BaseRes. An unknown id
// gives null.
template <class T>
T* FindRes(ResourceManager::ResMap& theMap, const std::string& theId) {
  auto anItr = theMap.find(theId);
  return anItr == theMap.end() ? nullptr : static_cast<T*>(anItr->second);
}

// The loaded object of a record, whether it holds one, and storing a new one (which the record owns).
SharedImageRef ObjectOf(ResourceManager::ImageRes* theRes) { return theRes->mImage; }
int ObjectOf(ResourceManager::SoundRes* theRes) { return theRes->mSoundId; }
Font* ObjectOf(ResourceManager::FontRes* theRes) { return theRes->mFont; }
TavrinAnim* ObjectOf(ResourceManager::TavrinAnimRes* theRes) { return theRes->mTavrinAnim; }
PIEffect* ObjectOf(ResourceManager::PIEffectRes* theRes) { return theRes->mPIEffect; }

// Asks for a memory image and not for a display image, so an image put in by the program counts
// too.
bool IsHeld(ResourceManager::ImageRes* theRes) { return theRes->mImage.GetMemoryImage() != nullptr; }
bool IsHeld(ResourceManager::SoundRes* theRes) { return theRes->mSoundId != -1; }
// Serves the types held by plain pointer. Images and sounds have overloads of their own, which are
// preferred over the template.
template <class R>
bool IsHeld(R* theRes) {
  return ObjectOf(theRes) != nullptr;
}

void StoreObject(ResourceManager::ImageRes* theRes, Image* theImage) {
  // The cast is unchecked: whatever the program puts in must be a MemoryImage, or null.
  theRes->mImage = static_cast<MemoryImage*>(theImage);
  // Such an image is not among the shared ones, so the handle itself is marked as its owner.
  theRes->mImage.mOwnsUnshared = true;
}
void StoreObject(ResourceManager::SoundRes* theRes, int theSound) { theRes->mSoundId = theSound; }
void StoreObject(ResourceManager::FontRes* theRes, Font* theFont) { theRes->mFont = theFont; }
void StoreObject(ResourceManager::TavrinAnimRes* theRes, TavrinAnim* theAnim) {
  theRes->mTavrinAnim = theAnim;
}
void StoreObject(ResourceManager::PIEffectRes* theRes, PIEffect* theEffect) { theRes->mPIEffect = theEffect; }

}  // namespace

// Gives back one reference and frees the object with the last: from 2 to 1 nothing happens, from 1
// to 0 it goes. Callers such as DeleteResources already hold mLock, so the lock must allow the
// same thread to take it again.
void ResourceManager::Deref(BaseRes* theRes) {
  std::lock_guard aLock(mLock);
  if (theRes->mRefCount <= 0) return;  // nothing held: nothing to give back
  if (--theRes->mRefCount == 0) theRes->DeleteResource();
}

// Ties a handle to the record and counts the handle, but leaves the record's own count to
// GetResourceRef. It takes no lock itself, so the caller must hold mLock.
ResourceRef ResourceManager::MakeRef(BaseRes* theRes) {
  ResourceRef aRef;
  aRef.mRes = theRes;
  ++mOutstandingRefs;
  return aRef;
}

// A failed load still gives a handle that holds its reference; the loader recorded the error.
ResourceRef ResourceManager::GetResourceRef(BaseRes* theRes) {
  std::lock_guard aLock(mLock);
  if (theRes == nullptr) return ResourceRef();
  ResourceRef aRef = MakeRef(theRes);
  // A count of zero is the sign to load. After a failed load the count is raised all the same, so
  // later handles do not try again until every reference has been given back.
  if (theRes->mRefCount == 0) {
    bool isSkipped = false;
    DoLoadResource(theRes, isSkipped);
  }
  // Raised here because DoLoadResource does not touch the count.
  ++theRes->mRefCount;
  return aRef;
}

// Type and id together find the record, so an image and a sound may share an id. An unknown one
// gives an empty handle.
ResourceRef ResourceManager::GetResourceRef(int theType, const std::string& theId) {
  std::lock_guard aLock(mLock);
  BaseRes* aRes = GetBaseRes(theType, theId);
  return aRes == nullptr ? ResourceRef() : GetResourceRef(aRes);
}

// Finds the record by the address of the variable, not by what it holds. The variable must have
// been registered with RegisterGlobalPtr.
ResourceRef ResourceManager::GetResourceRef(void* theGlobal) {
  std::lock_guard aLock(mLock);
  auto anItr = mGlobalPtrMap.find(theGlobal);
  return anItr == mGlobalPtrMap.end() ? ResourceRef() : GetResourceRef(anItr->second);
}

ResourceRef ResourceManager::GetImageRef(const std::string& theId) {
  return GetResourceRef(ResType_Image, theId);
}
ResourceRef ResourceManager::GetSoundRef(const std::string& theId) {
  return GetResourceRef(ResType_Sound, theId);
}
ResourceRef ResourceManager::GetFontRef(const std::string& theId) {
  return GetResourceRef(ResType_Font, theId);
}
ResourceRef ResourceManager::GetTavrinAnimRef(const std::string& theId) {
  return GetResourceRef(ResType_TavrinAnim, theId);
}
ResourceRef ResourceManager::GetPIEffectRef(const std::string& theId) {
  return GetResourceRef(ResType_PIEffect, theId);
}
// These overloads take the variable by reference because its address is the key. They therefore
// work while it is still null or unset.
ResourceRef ResourceManager::GetImageRef(Image*& theGlobal) { return GetResourceRef(&theGlobal); }
ResourceRef ResourceManager::GetSoundRef(int& theGlobal) { return GetResourceRef(&theGlobal); }
ResourceRef ResourceManager::GetFontRef(Font*& theGlobal) { return GetResourceRef(&theGlobal); }
ResourceRef ResourceManager::GetTavrinAnimRef(TavrinAnim*& theGlobal) { return GetResourceRef(&theGlobal); }
ResourceRef ResourceManager::GetPIEffectRef(PIEffect*& theGlobal) { return GetResourceRef(&theGlobal); }

// Goes through the records type by type, and the first match wins. The paths compared are those
// stored in the records, before the art size folder is changed.
ResourceRef ResourceManager::GetResourceRefFromPath(const std::string& thePath) {
  std::lock_guard aLock(mLock);
  const std::string aKey = PathKey(thePath);
  for (int aType = 0; aType < ResType_Count; ++aType)
    for (auto& anEntry : *GetMap(aType))
      if (PathKey(anEntry.second->mPath) == aKey) return GetResourceRef(anEntry.second);
  return ResourceRef();
}

// Searches in the same order as GetResourceRefFromPath and so names the same record, but loads
// nothing and takes no reference.
std::string ResourceManager::GetIdByPath(const std::string& thePath) {
  std::lock_guard aLock(mLock);
  const std::string aKey = PathKey(thePath);
  for (int aType = 0; aType < ResType_Count; ++aType)
    for (auto& anEntry : *GetMap(aType))
      if (PathKey(anEntry.second->mPath) == aKey) return anEntry.second->mId;
  return std::string();
}

// Compares addresses. An alias shares its target's image, so either id may match, and the first in
// map order is returned.
std::string ResourceManager::GetIdOfImage(const Image* theImage) {
  std::lock_guard aLock(mLock);
  for (auto& [anId, aRes] : mImageMap)
    if (static_cast<Image*>(static_cast<ImageRes*>(aRes)->mImage) == theImage) return anId;
  return std::string();
}

// A type without a map gives null, just as an unknown id does.
ResourceManager::BaseRes* ResourceManager::GetBaseRes(int theType, const std::string& theId) {
  std::lock_guard aLock(mLock);
  ResMap* aMap = GetMap(theType);
  return aMap == nullptr ? nullptr : FindRes<BaseRes>(*aMap, theId);
}

// When several types share the id, each record gets the address and the map keeps the highest type.
void ResourceManager::RegisterGlobalPtr(const std::string& theId, void* theGlobal) {
  std::lock_guard aLock(mLock);
  // The records must exist already, as an id not found registers nothing. The variable itself is
  // not written here; a later load or replacement fills it.
  for (int aType = 0; aType < ResType_Count; ++aType) {
    if (BaseRes* aRes = FindRes<BaseRes>(*GetMap(aType), theId)) {
      aRes->mGlobalPtr = theGlobal;
      mGlobalPtrMap[theGlobal] = aRes;
    }
  }
}

// Like the other plain getters below, this neither loads nor takes a reference. An unknown id and
// a record not loaded look the same to the caller.
SharedImageRef ResourceManager::GetImage(const std::string& theId) {
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  return aRes == nullptr ? SharedImageRef() : aRes->mImage;
}

int ResourceManager::GetSound(const std::string& theId) {
  std::lock_guard aLock(mLock);
  SoundRes* aRes = FindRes<SoundRes>(mSoundMap, theId);
  // Both an unknown id and a sound not loaded give -1.
  return aRes == nullptr ? -1 : aRes->mSoundId;
}

Font* ResourceManager::GetFont(const std::string& theId) {
  std::lock_guard aLock(mLock);
  FontRes* aRes = FindRes<FontRes>(mFontMap, theId);
  return aRes == nullptr ? nullptr : aRes->mFont;
}

TavrinAnim* ResourceManager::GetTavrinAnim(const std::string& theId) {
  std::lock_guard aLock(mLock);
  TavrinAnimRes* aRes = FindRes<TavrinAnimRes>(mTavrinAnimMap, theId);
  return aRes == nullptr ? nullptr : aRes->mTavrinAnim;
}

PIEffect* ResourceManager::GetPIEffect(const std::string& theId) {
  std::lock_guard aLock(mLock);
  PIEffectRes* aRes = FindRes<PIEffectRes>(mPIEffectMap, theId);
  return aRes == nullptr ? nullptr : aRes->mPIEffect;
}

// The getters that throw: the loaded object; nothing for a program resource that may be missing; else
// the error is recorded (the first one since the last group start survives) and thrown.
template <class R, class V>
V ResourceManager::GetObjectThrow(ResMap& theMap, const std::string& theId, const char* theKind, V theNone,
                                  bool allowMissing) {
  std::lock_guard aLock(mLock);
  R* aRes = FindRes<R>(theMap, theId);
  if (aRes != nullptr) {
    // A known record decides by itself: allowMissing excuses an unknown id, not a record whose
    // object is absent.
    if (IsHeld(aRes)) return ObjectOf(aRes);
    if (mAllowMissingProgramResources && aRes->mFromProgram) return theNone;
  } else if (allowMissing) {
    return theNone;
  }
  Fail(StrFormat("%s resource not found: %s", theKind, theId.c_str()));
  // The text thrown is the recorded error. When an earlier failure was recorded, for instance
  // while the group loaded, that one is reported instead of this lookup.
  throw ResourceManagerException(mError);
}

// Images are the one type whose caller may accept an unknown id.
SharedImageRef ResourceManager::GetImageThrow(const std::string& theId, bool allowMissing) {
  return GetObjectThrow<ImageRes>(mImageMap, theId, "Image", SharedImageRef(), allowMissing);
}
int ResourceManager::GetSoundThrow(const std::string& theId) {
  return GetObjectThrow<SoundRes>(mSoundMap, theId, "Sound", -1, false);
}
Font* ResourceManager::GetFontThrow(const std::string& theId) {
  return GetObjectThrow<FontRes>(mFontMap, theId, "Font", static_cast<Font*>(nullptr), false);
}
TavrinAnim* ResourceManager::GetTavrinAnimThrow(const std::string& theId) {
  return GetObjectThrow<TavrinAnimRes>(mTavrinAnimMap, theId, "TavrinAnim", static_cast<TavrinAnim*>(nullptr),
                                       false);
}
PIEffect* ResourceManager::GetPIEffectThrow(const std::string& theId) {
  return GetObjectThrow<PIEffectRes>(mPIEffectMap, theId, "PIEffect", static_cast<PIEffect*>(nullptr), false);
}

// Takes the record's one unit for loads by id (only while it holds none), then loads when the object is
// missing. An image counts as held when the handle has any image: a program image put in by ReplaceImage
// is kept, not reloaded over.
template <class R, class V>
V ResourceManager::LoadObject(ResMap& theMap, const std::string& theId, V theNone,
                              bool (ResourceManager::*theLoad)(R*)) {
  std::lock_guard aLock(mLock);
  R* aRes = FindRes<R>(theMap, theId);
  if (aRes == nullptr) return theNone;
  // The flag keeps repeated calls from piling up references: two loads of a fresh record leave the
  // count at 1, and one DeleteImage frees it. The reference is taken before loading and stays
  // after a failure.
  if (!aRes->mDirectLoaded) {
    ++aRes->mRefCount;
    aRes->mDirectLoaded = true;
  }
  // Looks at the object and not at the count, so a load that failed before is tried again here,
  // unlike in GetResourceRef.
  if (IsHeld(aRes)) return ObjectOf(aRes);
  // The loader is called directly and not through DoLoadResource, so program resources have to be
  // turned away here as well.
  if (aRes->mFromProgram || !(this->*theLoad)(aRes)) return theNone;
  return ObjectOf(aRes);
}

// The loader passed in also fixes the record type R, so loader and map must belong to the same
// type.
SharedImageRef ResourceManager::LoadImageA(const std::string& theId) {
  return LoadObject(mImageMap, theId, SharedImageRef(), &ResourceManager::DoLoadImage);
}
int ResourceManager::LoadSound(const std::string& theId) {
  return LoadObject(mSoundMap, theId, -1, &ResourceManager::DoLoadSound);
}
Font* ResourceManager::LoadFont(const std::string& theId) {
  return LoadObject(mFontMap, theId, static_cast<Font*>(nullptr), &ResourceManager::DoLoadFont);
}
TavrinAnim* ResourceManager::LoadTavrinAnim(const std::string& theId) {
  return LoadObject(mTavrinAnimMap, theId, static_cast<TavrinAnim*>(nullptr),
                    &ResourceManager::DoLoadTavrinAnim);
}
PIEffect* ResourceManager::LoadPIEffect(const std::string& theId) {
  return LoadObject(mPIEffectMap, theId, static_cast<PIEffect*>(nullptr), &ResourceManager::DoLoadPIEffect);
}

// The Replace operations free the old object and store the new one, which the record then owns; the
// counts stay as they are.
template <class R, class V>
bool ResourceManager::ReplaceObject(ResMap& theMap, const std::string& theId, V theObject) {
  // The caller hands over the object only when this returns true. For an unknown id it keeps it.
  std::lock_guard aLock(mLock);
  R* aRes = FindRes<R>(theMap, theId);
  if (aRes == nullptr) return false;
  // The old object is freed before the new one is stored, so theObject must not be the one the
  // record already holds.
  aRes->DeleteResource();
  StoreObject(aRes, theObject);
  // V must match the type of the registered variable: Image*, int, Font* and so on. Deleting
  // passes null or -1 through here, so the variable does not keep pointing at a freed object.
  if (aRes->mGlobalPtr != nullptr) *static_cast<V*>(aRes->mGlobalPtr) = theObject;
  return true;
}

bool ResourceManager::ReplaceImage(const std::string& theId, Image* theImage) {
  return ReplaceObject<ImageRes>(mImageMap, theId, theImage);
}
bool ResourceManager::ReplaceSound(const std::string& theId, int theSound) {
  return ReplaceObject<SoundRes>(mSoundMap, theId, theSound);
}
bool ResourceManager::ReplaceFont(const std::string& theId, Font* theFont) {
  return ReplaceObject<FontRes>(mFontMap, theId, theFont);
}
bool ResourceManager::ReplaceTavrinAnim(const std::string& theId, TavrinAnim* theAnim) {
  return ReplaceObject<TavrinAnimRes>(mTavrinAnimMap, theId, theAnim);
}
bool ResourceManager::ReplacePIEffect(const std::string& theId, PIEffect* theEffect) {
  return ReplaceObject<PIEffectRes>(mPIEffectMap, theId, theEffect);
}

// Gives back just the reference taken by loading through the group or by id. The image lives on
// while handles hold it, and false means there was no such reference.
bool ResourceManager::DeleteImage(const std::string& theId) {
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  if (aRes == nullptr || !aRes->mDirectLoaded) return false;
  aRes->mDirectLoaded = false;
  Deref(aRes);
  return true;
}

// Unlike DeleteImage, these four drop the object at once, whatever the count says, and leave count
// and flag alone. A later load by id finds nothing held and loads again.
bool ResourceManager::DeleteSound(const std::string& theId) { return ReplaceSound(theId, -1); }
bool ResourceManager::DeleteFont(const std::string& theId) { return ReplaceFont(theId, nullptr); }
bool ResourceManager::DeleteTavrinAnim(const std::string& theId) { return ReplaceTavrinAnim(theId, nullptr); }
bool ResourceManager::DeletePIEffect(const std::string& theId) { return ReplacePIEffect(theId, nullptr); }

// Returns the record's own offset, so writing through the reference changes the record. Unknown
// ids share one static point, which callers should only read.
Point& ResourceManager::GetImageOffset(const std::string& theId) {
  static Point aPoint(0, 0);
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  return aRes == nullptr ? aPoint : aRes->mOffset;
}

// Works like GetImageOffset: the record's own map, or one shared by the unknown ids.
XMLParamMap& ResourceManager::GetImageAttributes(const std::string& theId) {
  static XMLParamMap aStrMap;
  std::lock_guard aLock(mLock);
  ImageRes* aRes = FindRes<ImageRes>(mImageMap, theId);
  return aRes == nullptr ? aStrMap : aRes->mXMLAttributes;
}

// Animations and particle effects are not looked at.
bool ResourceManager::IsResourceLoaded(const std::string& theId) {
  std::lock_guard aLock(mLock);
  // One id is tried as image, font and sound, and one hit is enough. The image must be a display
  // image here, and sound id 0 counts as loaded.
  return GetImage(theId).GetDDImage() != nullptr || GetFont(theId) != nullptr || GetSound(theId) != -1;
}

bool ResourceManager::IsGroupLoaded(const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  // A group gets into this set only when LoadResources ran to its end without a failure. Stepping
  // through it with StartLoadResources and LoadNextResource does not enter it.
  return mLoadedGroups.count(theGroup) != 0;
}

// The loading thread's progress total: program resources cost no load, so they are not counted.
int ResourceManager::GetNumResources(const std::string& theGroup, ResMap& theMap) {
  std::lock_guard aLock(mLock);
  // An empty name stands for all groups and gives the plain size of the map, program resources
  // included.
  if (theGroup.empty()) return static_cast<int>(theMap.size());
  int aCount = 0;
  for (auto& anEntry : theMap)
    if (IsGroupName(anEntry.second->mResGroup, theGroup) && !anEntry.second->mFromProgram) ++aCount;
  return aCount;
}

int ResourceManager::GetNumResources(const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  int aCount = 0;
  // An id present in two types is two records and counts twice.
  for (int aType = 0; aType < ResType_Count; ++aType) aCount += GetNumResources(theGroup, *GetMap(aType));
  return aCount;
}

int ResourceManager::GetNumImages(const std::string& theGroup) {
  return GetNumResources(theGroup, mImageMap);
}
int ResourceManager::GetNumSounds(const std::string& theGroup) {
  return GetNumResources(theGroup, mSoundMap);
}
int ResourceManager::GetNumFonts(const std::string& theGroup) { return GetNumResources(theGroup, mFontMap); }

void ResourceManager::DeleteExtraImageBuffers(const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  for (auto& anEntry : mImageMap) {
    ImageRes* aRes = static_cast<ImageRes*>(anEntry.second);
    // An empty name takes in the images of all groups.
    if (!theGroup.empty() && !IsGroupName(aRes->mResGroup, theGroup)) continue;
    if (MemoryImage* anImage = aRes->mImage.GetMemoryImage()) anImage->DeleteExtraBuffers();
  }
}

ResourceManager::ResList* ResourceManager::GetCurResGroupList() {
  std::lock_guard aLock(mLock);
  // The list belongs to mResGroupMap, and the lock covers just the reading of the pointer.
  // GetGroupResources gives a copy instead.
  return mCurResGroupList;
}

std::vector<ResourceManager::GroupEntry> ResourceManager::GetGroupResources(const std::string& theGroup) {
  std::lock_guard aLock(mLock);
  std::vector<GroupEntry> anEntries;
  // Looked up with find, because indexing would create an empty group for an unknown name.
  auto aGroup = mResGroupMap.find(theGroup);
  if (aGroup == mResGroupMap.end()) return anEntries;
  anEntries.reserve(aGroup->second.size());
  // Types and ids are copied out in load order, so the caller can walk the result without holding
  // mLock.
  for (const BaseRes* aRes : aGroup->second) anEntries.push_back({aRes->mType, aRes->mId});
  return anEntries;
}

// Before any group exists under the current name the list is empty; no group is made for it.
void ResourceManager::DumpCurResGroup(std::string& theDestStr) {
  std::lock_guard aLock(mLock);
  auto aGroup = mResGroupMap.find(mCurResGroup);
  const size_t aCount = aGroup == mResGroupMap.end() ? 0 : aGroup->second.size();
  // Assigned and not appended, so earlier text in the string is lost.
  theDestStr = StrFormat("About to dump %d elements from current res group name %s\r\n",
                         static_cast<int>(aCount), mCurResGroup.c_str());
  if (aGroup != mResGroupMap.end()) {
    // Indexed by resource type, so the texts must stand in the order of the ResType values.
    static const char* const kKinds[ResType_Count] = {"an image", "a sound", "a font", "a tavrinanim",
                                                      "a pieffect"};
    // Iterators of different lists must not be compared, so the position is looked for only when
    // this is the very list being loaded.
    const bool isCurrent = &aGroup->second == mCurResGroupList;
    for (auto anItr = aGroup->second.begin(); anItr != aGroup->second.end();) {
      // Stepped before the comparison below, so both iterators mean the next record. With A, B, C
      // and two of them taken, the note about the iterator follows B; before the first is taken it
      // does not appear.
      BaseRes* aRes = *anItr++;
      theDestStr += StrFormat("%s: %s\r\n", aRes->mId.c_str(), aRes->mPath.c_str());
      if (aRes->mFromProgram)
        theDestStr += "     res is from program\r\n";
      else if (aRes->mType >= 0 && aRes->mType < ResType_Count)
        theDestStr += StrFormat("     res is %s\r\n", kKinds[aRes->mType]);
      if (isCurrent && anItr == mCurResGroupItr) theDestStr += "iterator has reached mCurResGroupItr\r\n";
    }
  }
  theDestStr += "Done dumping resources\r\n";
}

}  // namespace Fayn
