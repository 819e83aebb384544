#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include "Files/AtomicWrite.h"
#include "PakLib/PakInterface.h"
#include "System/PathSeparators.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace Fayn {

FaynAppBase* gFaynAppBase = nullptr;
HINSTANCE gHInstance = nullptr;

// The file layer decides where the name points: resource names such as "compat.cfg" are found in the
// resource folder, absolute host paths (user files among them) are opened as given.
bool FaynAppBase::ReadBufferFromFile(const std::string& theFileName, Buffer* theBuffer,
                                     bool dontWriteToDemo) {
  (void)dontWriteToDemo;
  FILE* aFile = p_OpenForReading(theFileName.c_str());
  if (aFile == nullptr) return false;
  ByteVector aData;
  bool isOk = true;
  uint8_t aChunk[65536];
  for (;;) {
    const size_t aRead = fread(aChunk, 1, sizeof(aChunk), aFile);
    aData.insert(aData.end(), aChunk, aChunk + aRead);
    if (aRead < sizeof(aChunk)) {
      isOk = ferror(aFile) == 0;
      break;
    }
  }
  fclose(aFile);
  if (!isOk) return false;
  theBuffer->Clear();
  theBuffer->SetData(aData);
  return true;
}

bool FaynAppBase::WriteBufferToFile(const std::string& theFileName, const Buffer* theBuffer) {
  const std::string aPath = Halvorn::WithSlashes(theFileName);
  const size_t aSlash = aPath.find_last_of('/');
  if (aSlash != std::string::npos && aSlash > 0)
    mkdir(aPath.substr(0, aSlash).c_str(), 0755);  // one level; an existing folder is fine
  const size_t aLen = std::min(static_cast<size_t>(theBuffer->GetDataLen()), theBuffer->mData.size());
  return Halvorn::WriteFileAtomically(aPath, theBuffer->GetDataPtr(), aLen);
}

// Before a display exists no second image thread runs yet, so the set changes without a lock.
void FaynAppBase::AddMemoryImage(MemoryImage* theImage) {
  if (mDDInterface == nullptr) {
    mMemoryImageSet.insert(theImage);
    return;
  }
  AutoCrit aLock(mDDInterface->mCritSect);
  mMemoryImageSet.insert(theImage);
}

void FaynAppBase::RemoveMemoryImage(MemoryImage* theImage) {
  if (mDDInterface == nullptr) {
    mMemoryImageSet.erase(theImage);
    return;
  }
  AutoCrit aLock(mDDInterface->mCritSect);
  mMemoryImageSet.erase(theImage);
  Remove3DData(theImage);
}

void FaynAppBase::Remove3DData(MemoryImage* theImage) {
  if (mDDInterface != nullptr) mDDInterface->Remove3DData(theImage);
}

}  // namespace Fayn
