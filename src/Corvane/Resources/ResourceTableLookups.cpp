#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Resources/ManifestCompiler.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace Fayn {

namespace {

enum { kTypeImage = 0, kTypeSound = 1, kTypeFont = 2, kTypePIEffect = 3, kTypeTavrinAnim = 4 };

// Keys are the extracted values: an object's address or a sound id, so they must hold a whole pointer.
std::map<uintptr_t, int> gVarToIdMap;
CritSect gVarToIdMapCrit;

AutoInitManifestCompiler gManifestCompilerSettings("properties\\resources.xml",
                                                   "tools\\resourcetable\\pellacord-resourcetable",
                                                   "resprops\\resprops.txt", 81);

bool InTable(int theId) { return theId >= 0 && theId < gResourceIdCount; }
// A row of that type: the globals of the other types are smaller or hold other objects.
bool IsRowOf(int theId, int theType) { return InTable(theId) && gResourceTypes[theId] == theType; }

void RecordVariable(uintptr_t theKey, int theId) {
  AutoCrit aLock(gVarToIdMapCrit);
  gVarToIdMap[theKey] = theId;
}

uintptr_t KeyOf(const void* theObject) { return reinterpret_cast<uintptr_t>(theObject); }
uintptr_t KeyOf(int theSound) { return static_cast<uintptr_t>(static_cast<intptr_t>(theSound)); }

int GetIdByVariable(uintptr_t theKey) {
  AutoCrit aLock(gVarToIdMapCrit);
  auto anIt = gVarToIdMap.find(theKey);
  return anIt == gVarToIdMap.end() ? gResourceIdCount : anIt->second;
}

// The referenced form's answer for an id outside the table: a fresh null each call, so a write through it
// reaches nothing that another caller reads.
template <class T>
T& NullStandIn() {
  thread_local T sStandIn{};
  sStandIn = T{};
  return sStandIn;
}

template <class T>
T& GlobalOf(int theId) {
  return *static_cast<T*>(gResources[theId]);
}

// Stores a getter's value in the row's global and records it for the lookups by object.
template <class T, class F>
void StoreRow(int theId, F theGetter) {
  const T aValue = theGetter();
  RecordVariable(KeyOf(aValue), theId);
  GlobalOf<T>(theId) = aValue;
}

// One row of an extraction: the manager's getter for the row's type (through its virtual slot), the value
// recorded for lookups by object, and the global set. A missing resource throws.
void ExtractRow(ResourceManager* theManager, int theId, bool allowMissingImages) {
  const std::string anId = gResourceStringIds[theId];
  switch (gResourceTypes[theId]) {
    case kTypeImage:
      StoreRow<Image*>(
          theId, [&] { return static_cast<Image*>(theManager->GetImageThrow(anId, allowMissingImages)); });
      break;
    case kTypeSound:
      StoreRow<int>(theId, [&] { return theManager->GetSoundThrow(anId); });
      break;
    case kTypeFont:
      StoreRow<Font*>(theId, [&] { return theManager->GetFontThrow(anId); });
      break;
    case kTypePIEffect:
      StoreRow<PIEffect*>(theId, [&] { return theManager->GetPIEffectThrow(anId); });
      break;
    case kTypeTavrinAnim:
      StoreRow<TavrinAnim*>(theId, [&] { return theManager->GetTavrinAnimThrow(anId); });
      break;
    default:
      break;  // render effects are made by their group's function
  }
}

}  // namespace

const char* GetStringIdById(int theId) { return InTable(theId) ? gResourceStringIds[theId] : ""; }

int GetIdByStringId(const char* theStringId) {
  // Built in one expression, so the first fill is safe when two threads ask at once.
  static const std::map<std::string, int> aMap = [] {
    std::map<std::string, int> aFill;
    for (int anId = 0; anId < gResourceIdCount; ++anId) aFill.emplace(gResourceStringIds[anId], anId);
    return aFill;
  }();
  if (theStringId == nullptr) return gResourceIdCount;
  auto anIt = aMap.find(theStringId);
  return anIt == aMap.end() ? gResourceIdCount : anIt->second;
}

Image* GetImageById(int theId) { return IsRowOf(theId, kTypeImage) ? GlobalOf<Image*>(theId) : nullptr; }
Font* GetFontById(int theId) { return IsRowOf(theId, kTypeFont) ? GlobalOf<Font*>(theId) : nullptr; }
int GetSoundById(int theId) { return IsRowOf(theId, kTypeSound) ? GlobalOf<int>(theId) : -1; }
Image*& GetImageRefById(int theId) {
  return IsRowOf(theId, kTypeImage) ? GlobalOf<Image*>(theId) : NullStandIn<Image*>();
}
Font*& GetFontRefById(int theId) {
  return IsRowOf(theId, kTypeFont) ? GlobalOf<Font*>(theId) : NullStandIn<Font*>();
}
int& GetSoundRefById(int theId) {
  return IsRowOf(theId, kTypeSound) ? GlobalOf<int>(theId) : NullStandIn<int>();
}

int ImgXOfs(int theId) {
  const Point* anOffset = InTable(theId) ? gImgOffsets[theId].load(std::memory_order_acquire) : nullptr;
  return anOffset == nullptr ? 0 : anOffset->mX;
}

int ImgYOfs(int theId) {
  const Point* anOffset = InTable(theId) ? gImgOffsets[theId].load(std::memory_order_acquire) : nullptr;
  return anOffset == nullptr ? 0 : anOffset->mY;
}

int GetIdByImage(Image* theImage) { return GetIdByVariable(KeyOf(theImage)); }
int GetIdByFont(Font* theFont) { return GetIdByVariable(KeyOf(theFont)); }
int GetIdBySound(int theSound) { return GetIdByVariable(KeyOf(theSound)); }

Image* LoadImageById(ResourceManager* theManager, int theId) {
  if (!IsRowOf(theId, kTypeImage)) return nullptr;
  Image* anImage = theManager->LoadImageA(gResourceStringIds[theId]);
  AutoCrit aLock(gVarToIdMapCrit);
  gVarToIdMap[KeyOf(anImage)] = theId;
  GlobalOf<Image*>(theId) = anImage;
  return anImage;
}

Image* ReplaceImageById(ResourceManager* theManager, int theId, Image* theImage) {
  if (!IsRowOf(theId, kTypeImage)) return nullptr;
  theManager->ReplaceImage(gResourceStringIds[theId], theImage);
  GlobalOf<Image*>(theId) = theImage;
  return theImage;
}

void InitResourceManager(ResourceManager* theManager) {
  for (int anId = 0; anId < gResourceIdCount; ++anId) {
    const std::string aStringId = gResourceStringIds[anId];
    theManager->RegisterGlobalPtr(aStringId, gResources[anId]);
    gImgOffsets[anId].store(&theManager->GetImageOffset(aStringId), std::memory_order_release);
  }
}

bool ExtractResourceRows(ResourceManager* theManager, const int32_t* theRows, int theCount,
                         bool allowMissingImages) {
  try {
    InitResourceManager(theManager);
    for (int i = 0; i < theCount; ++i) ExtractRow(theManager, theRows[i], allowMissingImages);
  } catch (const ResourceManagerException&) {
    return false;
  }
  return true;
}

RenderEffectDefinition* CreateRenderEffectDefinition(const uint32_t* theData, const char* theName) {
  if (gFaynAppBase == nullptr || gFaynAppBase->mDDInterface == nullptr) return nullptr;
  return gFaynAppBase->mDDInterface->CreateRenderEffectDefinition(theData[0], theData + 1, theName);
}

bool ExtractResourcesByName(ResourceManager* theManager, const char* theName) {
  if (theName == nullptr) return false;
  for (int i = 0; i < gResourceGroupCount; ++i)
    if (std::strcmp(gResourceGroups[i].mName, theName) == 0) return gResourceGroups[i].mExtract(theManager);
  return false;
}

}  // namespace Fayn
