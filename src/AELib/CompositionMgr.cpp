/*
 * Keeps compositions in a map under lower-cased names, folding names the same way on load and on
 * lookup. Loading takes over the objects LoadPAX allocates, and they are deleted on replacement,
 * assignment or destruction. Calls by name go through GetComposition, while the calls for all walk
 * the map and pass over null entries.
 */
#include "AELib/CompositionMgr.h"

#include "AELib/PaxReader.h"

#include "FaynAppFramework/Foundation/Common.h"

#include <algorithm>

namespace AELib {

CompositionMgr& CompositionMgr::operator=(const CompositionMgr& theOther) {
  // Without this, self-assignment would delete the very compositions about to be copied.
  if (this == &theOther) return *this;
  mLoadImageFunc = theOther.mLoadImageFunc;
  mPostLoadImageFunc = theOther.mPostLoadImageFunc;
  for (auto& anEntry : mCompositions) delete anEntry.second;
  mCompositions.clear();
  for (const auto& [aName, aComposition] : theOther.mCompositions)
    mCompositions[aName] = aComposition != nullptr ? new Composition(*aComposition) : nullptr;
  return *this;
}

CompositionMgr::~CompositionMgr() {
  for (auto& anEntry : mCompositions) delete anEntry.second;
}

bool CompositionMgr::LoadFromFile(const std::string& theFileName) {
  std::vector<Composition*> aRead;
  // LoadPAX appends nothing when it fails, so the held compositions stay untouched.
  if (!LoadPAX(theFileName, &aRead, mLoadImageFunc, mPostLoadImageFunc)) return false;
  for (Composition* aComposition : aRead) {
    // A new name gets a null slot, which delete ignores. With "Main" then "MAIN", both map to
    // "main": the first is deleted, and pointers handed out for it dangle.
    Composition*& aSlot = mCompositions[Fayn::StringToLower(aComposition->mName)];
    delete aSlot;
    aSlot = aComposition;
  }
  return true;
}

Composition* CompositionMgr::GetComposition(const std::string& theName) {
  auto it = mCompositions.find(Fayn::StringToLower(theName));
  return it == mCompositions.end() ? nullptr : it->second;
}

void CompositionMgr::Update(const std::string& theName) {
  if (Composition* aComposition = GetComposition(theName)) aComposition->Update();
}

void CompositionMgr::Draw(Fayn::Graphics* g, const std::string& theName, CumulativeTransform* theTransform,
                          int theFrame, float theScale) {
  if (Composition* aComposition = GetComposition(theName))
    aComposition->Draw(g, theTransform, theFrame, theScale);
}

void CompositionMgr::UpdateAll() {
  for (auto& anEntry : mCompositions)
    if (anEntry.second != nullptr) anEntry.second->Update();
}

void CompositionMgr::DrawAll(Fayn::Graphics* g, CumulativeTransform* theTransform, float theScale) {
  for (auto& anEntry : mCompositions)
    if (anEntry.second != nullptr) anEntry.second->Draw(g, theTransform, -1, theScale);
}

void CompositionMgr::GetListOfComps(std::vector<std::string>& theNames) const {
  for (const auto& anEntry : mCompositions) theNames.push_back(anEntry.first);
  // The map already yields sorted names, so this matters only when the vector arrives with
  // entries.
  std::sort(theNames.begin(), theNames.end());
}

void CompositionMgr::GetAllCompositions(std::vector<Composition*>& theCompositions) const {
  for (const auto& anEntry : mCompositions) theCompositions.push_back(anEntry.second);
}

}  // namespace AELib
