/*
 * Stands between the game and the players' files on disk, and remembers which of them were set
 * aside as damaged in this run. MoveDamagedPlayerFile adds a path to that shared record, and
 * ReadPlayerFile and PlayerFileExists consult it before they look at the disk. Each access to the
 * record holds its lock. Names and sized strings are converted here too, within what a 16-bit byte
 * count can express.
 */
#include "Corvane/App/PlayerFiles.h"

#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Files/AtomicWrite.h"
#include "System/HostText.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace Fayn {

std::string GetUsersFolder() { return GetMacPreferenceFolder() + "users/"; }

void MakeUsersFolder() {
  if (gFaynAppBase != nullptr && gFaynAppBase->mPlayingDemoBuffer) return;  // a replay changes no folder
  // Folder by folder from the root: the per-user folder itself may not exist yet.
  const std::string aFolder = GetUsersFolder();
  // The search starts at 1 to skip the root's slash, and the folder's closing slash gives the last
  // step: "/a/b/users/" makes "/a", "/a/b" and "/a/b/users".
  for (size_t aSlash = aFolder.find('/', 1); aSlash != std::string::npos;
       aSlash = aFolder.find('/', aSlash + 1))
    MkDir(aFolder.substr(0, aSlash));
}

namespace {

// The files set aside this run (by path), and those the player has not been told of yet (by name). The
// loading thread and the game-mode workers set files aside as well as the main thread.
struct SetAside {
  std::mutex mLock;
  // Kept after the player is told, so that a path reads as missing until ForgetSetAsideFiles.
  std::set<std::string> mPaths;
  std::vector<std::string> mUntold;
};

SetAside& TheSetAside() {
  static SetAside sSetAside;
  return sSetAside;
}

bool WasSetAside(const std::string& thePath) {
  SetAside& aSetAside = TheSetAside();
  std::lock_guard<std::mutex> aLock(aSetAside.mLock);
  return aSetAside.mPaths.count(thePath) != 0;
}

// What stands at the name, without following a link: -1 nothing, 0 a regular file, 1 anything else.
int KindAt(const std::string& thePath) {
  struct stat aStat {};
  // Only a missing name or parent counts as nothing; any other failure, such as a folder that may
  // not be searched, gives 1 and so reads as damaged.
  if (lstat(thePath.c_str(), &aStat) != 0) return errno == ENOENT || errno == ENOTDIR ? -1 : 1;
  return S_ISREG(aStat.st_mode) ? 0 : 1;
}

}  // namespace

PlayerFileRead ReadPlayerFile(const std::string& thePath, Buffer* theBuffer) {
  // The record comes first: in a replay the damaged file still stands at its name and would
  // otherwise be read again.
  if (gFaynAppBase == nullptr || WasSetAside(thePath)) return PlayerFileRead::kMissing;
  const int aKind = KindAt(thePath);
  if (aKind < 0) return PlayerFileRead::kMissing;
  if (aKind > 0) return PlayerFileRead::kDamaged;
  return gFaynAppBase->ReadBufferFromFile(thePath, theBuffer) ? PlayerFileRead::kRead
                                                              : PlayerFileRead::kDamaged;
}

bool PlayerFileExists(const std::string& thePath) { return !WasSetAside(thePath) && KindAt(thePath) >= 0; }

namespace {

bool Reported(const std::string& thePath, bool isWritten) {
  if (!isWritten) fprintf(stderr, "Could not write the player file %s\n", thePath.c_str());
  return isWritten;
}

}  // namespace

bool WritePlayerFile(const std::string& thePath, const void* theData, uint32_t theLength) {
  return Reported(
      thePath, gFaynAppBase != nullptr && gFaynAppBase->WriteBytesToFile(thePath, theData, theLength, true));
}

bool WritePlayerFile(const std::string& thePath, const Buffer& theBuffer) {
  return Reported(thePath,
                  gFaynAppBase != nullptr && gFaynAppBase->WriteBufferToFile(thePath, &theBuffer, true));
}

void ErasePlayerFile(const std::string& thePath) {
  if (gFaynAppBase != nullptr) gFaynAppBase->EraseFile(thePath);
}

void MoveDamagedPlayerFile(const std::string& thePath) {
  // A move that fails leaves no note, so the file is still looked up on disk.
  if (gFaynAppBase == nullptr || !gFaynAppBase->MoveFileAside(thePath)) return;
  SetAside& aSetAside = TheSetAside();
  std::lock_guard<std::mutex> aLock(aSetAside.mLock);
  if (!aSetAside.mPaths.insert(thePath).second) return;
  const size_t aSlash = thePath.find_last_of('/');
  aSetAside.mUntold.push_back(aSlash == std::string::npos ? thePath : thePath.substr(aSlash + 1));
}

void SweepStaleTemporaries(int64_t theOlderThan) {
  if (gFaynAppBase == nullptr || gFaynAppBase->mPlayingDemoBuffer) return;
  const std::string aFolder = GetMacPreferenceFolder();
  for (const std::string& aPlace : {aFolder, GetUsersFolder(), aFolder + "cached/"})
    Halvorn::RemoveStaleTemporariesIn(aPlace, theOlderThan);
}

std::vector<std::string> TakeSetAsideFiles() {
  SetAside& aSetAside = TheSetAside();
  std::lock_guard<std::mutex> aLock(aSetAside.mLock);
  // The names are handed over and emptied under one lock, so a file set aside meanwhile by another
  // thread is either in this answer or in the next.
  return std::exchange(aSetAside.mUntold, {});
}

void ForgetSetAsideFiles() {
  SetAside& aSetAside = TheSetAside();
  std::lock_guard<std::mutex> aLock(aSetAside.mLock);
  aSetAside.mPaths.clear();
  aSetAside.mUntold.clear();
}

bool HasSetAsideFiles() {
  SetAside& aSetAside = TheSetAside();
  std::lock_guard<std::mutex> aLock(aSetAside.mLock);
  return !aSetAside.mUntold.empty();
}

std::string EncodePlayerName(const FaynString& theName) {
  std::string aBytes = Halvorn::EncodeUtf8(theName);
  if (aBytes.size() <= kMaxPlayerNameBytes) return aBytes;
  // aBytes[anEnd] is the first byte cut off. While it is a continuation byte the cut lies inside a
  // character, so it moves back to that character's lead byte, which goes too.
  size_t anEnd = kMaxPlayerNameBytes;
  while (anEnd > 0 && (static_cast<uint8_t>(aBytes[anEnd]) & 0xC0) == 0x80) --anEnd;
  aBytes.resize(anEnd);
  return aBytes;
}

FaynString DecodePlayerName(const std::string& theBytes) { return Halvorn::DecodeHostText(theBytes); }

bool ReadSizedString(const Buffer& theBuffer, std::string* theString) {
  if (theBuffer.BytesLeftToRead() < 2) return false;
  // Taken as unsigned: a stored count of 0x8001 means 32769 bytes, not a negative length that
  // would pass the check below.
  const int aLength = static_cast<uint16_t>(theBuffer.ReadShort());
  if (aLength > theBuffer.BytesLeftToRead()) return false;
  theString->resize(static_cast<size_t>(aLength));
  if (aLength > 0) theBuffer.ReadBytes(reinterpret_cast<uint8_t*>(theString->data()), aLength);
  return true;
}

}  // namespace Fayn
