// What the player files share: their folder in the per-user folder, names in UTF-8, and reads, checked
// writes and the moving aside of damaged files through the application's file helpers (so that demos see
// them). A write that fails or a file moved aside is named on standard error.
//
// The one rule for a player file (the list, a profile, its statistics, the high scores, a saved game): a
// file that cannot be read as what it should be (unreadable, not a regular file, cut short, garbage, of
// another version) is moved aside alone into users/damaged/ and noted for the player's notice; the game
// then goes on as if that file alone were absent. Nothing is erased for it.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

// The per-user folder followed by "users/".
std::string GetUsersFolder();
// Makes the users folder with every missing parent.
void MakeUsersFolder();

enum class PlayerFileRead {
  kRead,     // the buffer holds the file
  kMissing,  // nothing stands at the name, or what stood there was set aside this run
  kDamaged   // something stands there that is no regular file (a folder, a link, a FIFO) or cannot be read
};
// Reads a player file without ever waiting (a FIFO is refused, not opened). Without an application
// nothing can be read: kMissing.
PlayerFileRead ReadPlayerFile(const std::string& thePath, Buffer* theBuffer);
// Something stands at the name (a file or anything else) that was not set aside this run.
bool PlayerFileExists(const std::string& thePath);
// False, with the old file whole, when the bytes did not all reach the disk. A link at the name is
// replaced, never followed out of the folder, and the file gets the user's default mode.
bool WritePlayerFile(const std::string& thePath, const void* theData, uint32_t theLength);
bool WritePlayerFile(const std::string& thePath, const Buffer& theBuffer);
void ErasePlayerFile(const std::string& thePath);
// Moves what stands at the name into users/damaged/ (never erased) and notes the file's name for the
// player's notice. From then on this run reads it as missing, also in a replay, where nothing moves.
void MoveDamagedPlayerFile(const std::string& thePath);
// The names (e.g. "user2.dat") of the files set aside since the last call, in the order they were; any
// thread may set files aside.
std::vector<std::string> TakeSetAsideFiles();
bool HasSetAsideFiles();
// A new run of the game (or a test) starts with nothing set aside.
void ForgetSetAsideFiles();
// Removes the temporaries that saves killed before theOlderThan (seconds since the epoch) left in the
// per-user folder, the users folder and the cache folder. A replay removes nothing.
void SweepStaleTemporaries(int64_t theOlderThan);

// The longest name stored: the string count of the byte buffers is read as signed 16 bits.
inline constexpr size_t kMaxPlayerNameBytes = static_cast<size_t>(Buffer::kMaxStringBytes);
// UTF-8, cut at a character boundary to kMaxPlayerNameBytes.
std::string EncodePlayerName(const FaynString& theName);
// UTF-8 when valid, else Latin-1.
FaynString DecodePlayerName(const std::string& theBytes);

// A uint16 byte count and the bytes; false when the count runs past the data.
bool ReadSizedString(const Buffer& theBuffer, std::string* theString);

}  // namespace Fayn
