#include "Corvane/App/PlayerFiles.h"

#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "System/HostText.h"

#include <cstdio>

namespace Fayn {

std::string GetUsersFolder() { return GetMacPreferenceFolder() + "users/"; }

void MakeUsersFolder() {
  if (gFaynAppBase != nullptr && gFaynAppBase->mPlayingDemoBuffer) return;  // a replay changes no folder
  // Folder by folder from the root: the per-user folder itself may not exist yet.
  const std::string aFolder = GetUsersFolder();
  for (size_t aSlash = aFolder.find('/', 1); aSlash != std::string::npos;
       aSlash = aFolder.find('/', aSlash + 1))
    MkDir(aFolder.substr(0, aSlash));
}

bool ReadPlayerFile(const std::string& thePath, Buffer* theBuffer) {
  return gFaynAppBase != nullptr && gFaynAppBase->ReadBufferFromFile(thePath, theBuffer);
}

namespace {

bool Reported(const std::string& thePath, bool isWritten) {
  if (!isWritten) fprintf(stderr, "Could not write the player file %s\n", thePath.c_str());
  return isWritten;
}

}  // namespace

bool WritePlayerFile(const std::string& thePath, const void* theData, uint32_t theLength) {
  return Reported(thePath,
                  gFaynAppBase != nullptr && gFaynAppBase->WriteBytesToFile(thePath, theData, theLength));
}

bool WritePlayerFile(const std::string& thePath, const Buffer& theBuffer) {
  return Reported(thePath, gFaynAppBase != nullptr && gFaynAppBase->WriteBufferToFile(thePath, &theBuffer));
}

void ErasePlayerFile(const std::string& thePath) {
  if (gFaynAppBase != nullptr) gFaynAppBase->EraseFile(thePath);
}

void MoveDamagedPlayerFile(const std::string& thePath) {
  if (gFaynAppBase != nullptr) gFaynAppBase->MoveFileAside(thePath);
}

std::string EncodePlayerName(const FaynString& theName) {
  std::string aBytes = Halvorn::EncodeUtf8(theName);
  if (aBytes.size() <= kMaxPlayerNameBytes) return aBytes;
  size_t anEnd = kMaxPlayerNameBytes;
  while (anEnd > 0 && (static_cast<uint8_t>(aBytes[anEnd]) & 0xC0) == 0x80) --anEnd;
  aBytes.resize(anEnd);
  return aBytes;
}

FaynString DecodePlayerName(const std::string& theBytes) { return Halvorn::DecodeHostText(theBytes); }

bool ReadSizedString(const Buffer& theBuffer, std::string* theString) {
  if (theBuffer.BytesLeftToRead() < 2) return false;
  const int aLength = static_cast<uint16_t>(theBuffer.ReadShort());
  if (aLength > theBuffer.BytesLeftToRead()) return false;
  theString->resize(static_cast<size_t>(aLength));
  if (aLength > 0) theBuffer.ReadBytes(reinterpret_cast<uint8_t*>(theString->data()), aLength);
  return true;
}

}  // namespace Fayn
