// The compositions of one animation file, by lower-cased name; the manager owns them and copies deeply.
// So far the file is only opened, not read, so a loaded manager holds no composition; the reading comes
// with the animation players.
#pragma once

#include "AELib/Composition.h"

#include <map>
#include <string>

namespace AELib {

class CompositionMgr {
 public:
  std::map<std::string, Composition*> mCompositions;  // by lower-cased name; owned
  // Given to the file reader: how a footage item finds its image, and what follows each image layer.
  Composition::LoadImageFunc mLoadImageFunc = nullptr;
  Composition::PostLoadImageFunc mPostLoadImageFunc = nullptr;

 public:
  CompositionMgr() = default;
  // Deep: the copy takes the two callbacks and a copy of each composition under the same name.
  CompositionMgr(const CompositionMgr& theOther) { *this = theOther; }
  CompositionMgr& operator=(const CompositionMgr& theOther);
  virtual ~CompositionMgr();

  // Opens the file through the file layer (case ignored); false when it cannot be opened. Nothing is
  // read yet, so no composition is added.
  bool LoadFromFile(const std::string& theFileName);
  // The composition of that name, compared without case, owned by the manager; null when there is none.
  virtual Composition* GetComposition(const std::string& theName);
};

}  // namespace AELib
