// What the generated resource table (Corvane/Resources/ResourceTable.h, written at build time from
// data/resource-ids.csv) shares with the rest of the game: the lookups between ids, string ids and loaded
// objects, the loads by id, and the machinery its extraction functions run on.
//
// Ids reach these functions from saved games and as the "no id" answer, so every lookup by id checks its
// range and the row's type: for an id outside the table, or a row of another type, it answers null, -1, 0
// or a reference to a null stand-in, and writes nothing.
#pragma once

#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Resources/HoleEffectData.h"

#include <atomic>
#include <cstdint>

namespace Fayn {

class Font;
class Image;
class PIEffect;
class RenderEffectDefinition;
class ResourceManager;
class TavrinAnim;

// Filled by the generated table.
extern void* const gResources[];
extern const char* const gResourceStringIds[];
extern const uint8_t gResourceTypes[];  // 0 image, 1 sound, 2 font, 3 particle effect, 4 animation, 5 effect
extern const int32_t gResourceIdCount;
struct ResourceGroupEntry {
  const char* mName;
  bool (*mExtract)(ResourceManager* theManager);
};
extern const ResourceGroupEntry gResourceGroups[];  // in byte order of the names
extern const int32_t gResourceGroupCount;

// Each id's image draw offset: null until InitResourceManager. Atomic because an extraction on the loading
// thread rewrites them while the main thread draws.
extern std::atomic<const Point*> gImgOffsets[];

// Empty text for an id outside the table.
const char* GetStringIdById(int theId);
// Exact and case-sensitive; the table's row count when no row has the name.
int GetIdByStringId(const char* theStringId);

Image* GetImageById(int theId);
Font* GetFontById(int theId);
int GetSoundById(int theId);
Image*& GetImageRefById(int theId);
Font*& GetFontRefById(int theId);
int& GetSoundRefById(int theId);
int ImgXOfs(int theId);
int ImgYOfs(int theId);

// The id a generated getter or LoadImageById last recorded for the object; the row count when none.
int GetIdByImage(Image* theImage);
int GetIdByFont(Font* theFont);
int GetIdBySound(int theSound);

Image* LoadImageById(ResourceManager* theManager, int theId);
Image* ReplaceImageById(ResourceManager* theManager, int theId, Image* theImage);

// Ties every global to the manager's records and refreshes the image offsets.
void InitResourceManager(ResourceManager* theManager);
// False when no group has exactly that name.
bool ExtractResourcesByName(ResourceManager* theManager, const char* theName);

// Used by the generated extraction functions: InitResourceManager, then each row's global from the
// manager's getters in order; false at the first row the manager lacks (its error text says which).
bool ExtractResourceRows(ResourceManager* theManager, const int32_t* theRows, int theCount,
                         bool allowMissingImages);
// A render effect from built-in words (the byte length, then the bytes), made by the application's display;
// null without a display.
RenderEffectDefinition* CreateRenderEffectDefinition(const uint32_t* theData, const char* theName);

}  // namespace Fayn
