/*
 * Turns the images of one resource group into swaying leaves, each a Tree of its own. Reset()
 * derives the group's name from the level id and calls Init() if the group is loaded; Init()
 * rebuilds mTrees from the group's entries, and Update() and DrawPriority() pass each call on to
 * those trees.
 */
#include "Corvane/Effects/Foliage1.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <cerrno>
#include <climits>
#include <cwchar>

namespace Fayn {

namespace {

// A whole number in int range and nothing else; false for a missing or malformed attribute.
bool ReadIntAttribute(const XMLParamMap& theAttributes, const wchar_t* theName, int& theValue) {
  auto anItr = theAttributes.find(theName);
  if (anItr == theAttributes.end() || anItr->second.empty()) return false;
  const wchar_t* aText = anItr->second.c_str();
  wchar_t* anEnd = nullptr;
  // wcstol sets errno on overflow but does not clear it on success, so an older error would
  // otherwise reject a good number.
  errno = 0;
  const long aNumber = std::wcstol(aText, &anEnd, 10);
  // Text after the digits fails too, so "12px" is refused; the int limits matter where long is
  // wider than int. On failure theValue keeps what it had.
  if (errno != 0 || anEnd == aText || *anEnd != 0 || aNumber < INT_MIN || aNumber > INT_MAX) return false;
  theValue = int(aNumber);
  return true;
}

}  // namespace

void Foliage1::Reset(const std::string& theLevelId) {
  if (theLevelId.empty()) return;
  mLevelId = theLevelId;
  // Group names carry a capital here: "jungle1" gives "FoliageJungle1".
  if (mLevelId[0] >= 'a' && mLevelId[0] <= 'z') mLevelId[0] = char(mLevelId[0] - 32);
  mResGroup = "Foliage" + mLevelId;
  if (IsResGroupLoaded()) Init();
}

void Foliage1::Init() {
  mTrees.clear();
  ResourceManager* aResources = gApp != nullptr ? gApp->mResourceManager : nullptr;
  if (aResources == nullptr) return;
  for (const ResourceManager::GroupEntry& anEntry : aResources->GetGroupResources(mResGroup)) {
    // Only a placed image makes a leaf.
    if (anEntry.mType != ResourceManager::ResType_Image) continue;
    Image* anImage = GetImageById(GetIdByStringId(anEntry.mId.c_str()));
    if (anImage == nullptr) continue;
    const XMLParamMap& anAttributes = aResources->GetImageAttributes(anEntry.mId);
    int x = 0;
    int y = 0;
    // Both coordinates are required; an image with only one of them is skipped.
    if (!ReadIntAttribute(anAttributes, L"x", x) || !ReadIntAttribute(anAttributes, L"y", y)) continue;
    auto aTree = std::make_unique<Tree>(float(x), float(y));
    aTree->SetMaxShadowAlphaDec(0);
    aTree->SetLeafShearMult(10);
    aTree->AddLeaf(anImage, nullptr, 0, 0, 0.0000005f, 0.000001f, 100, 300, 255, 0, 0, 0);
    mTrees.push_back(std::move(aTree));
  }
}

void Foliage1::Update() {
  for (auto& aTree : mTrees) aTree->Update();
}

void Foliage1::DrawPriority(Graphics* g, int thePriority) {
  if (thePriority != 2) return;
  for (auto& aTree : mTrees) aTree->Draw(g);
}

}  // namespace Fayn
