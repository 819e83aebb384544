// The compositions of one animation file, by lower-cased name; the manager owns them and copies deeply.
#pragma once

#include "AELib/Composition.h"

#include <map>
#include <string>
#include <vector>

namespace AELib {

class CumulativeTransform;

class CompositionMgr {
 public:
  std::map<std::string, Composition*> mCompositions;  // by lower-cased name; owned
  // Given to the file reader: how a footage item finds its image, and what follows each image layer.
  Composition::LoadImageFunc mLoadImageFunc = &Composition::DefaultLoadImageFunc;
  Composition::PostLoadImageFunc mPostLoadImageFunc = &Composition::DefaultPostLoadImageFunc;

 public:
  CompositionMgr() = default;
  // Deep: the copy takes the two callbacks and a copy of each composition under the same name.
  CompositionMgr(const CompositionMgr& theOther) { *this = theOther; }
  CompositionMgr& operator=(const CompositionMgr& theOther);
  virtual ~CompositionMgr();

  // Reads every composition of the file (opened through the file layer, case ignored); a later one of
  // the same name replaces an earlier one. False when the file cannot be read.
  bool LoadFromFile(const std::string& theFileName);
  // The composition of that name, compared without case, owned by the manager; null when there is none.
  virtual Composition* GetComposition(const std::string& theName);
  // Update and draw the named composition; a name not held does nothing.
  void Update(const std::string& theName);
  void Draw(Fayn::Graphics* g, const std::string& theName, CumulativeTransform* theTransform, int theFrame,
            float theScale);
  // Every composition in name order; drawn at its own update count.
  void UpdateAll();
  void DrawAll(Fayn::Graphics* g, CumulativeTransform* theTransform, float theScale);
  // Appends the held names and sorts the whole vector.
  void GetListOfComps(std::vector<std::string>& theNames) const;
  // Appends the held compositions in name order; the manager keeps them.
  void GetAllCompositions(std::vector<Composition*>& theCompositions) const;
};

}  // namespace AELib
