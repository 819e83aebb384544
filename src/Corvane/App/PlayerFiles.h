// What the player files share: their folder in the per-user folder, names in UTF-8, and reads, checked
// writes and the moving aside of damaged files through the application's file helpers (so that demos see
// them). A write that fails or a file moved aside is named on standard error.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <string>

namespace Fayn {

// The per-user folder followed by "users/".
std::string GetUsersFolder();
// Makes the users folder with every missing parent.
void MakeUsersFolder();

// False when there is no application or the file cannot be read.
bool ReadPlayerFile(const std::string& thePath, Buffer* theBuffer);
// False, with the old file whole, when the bytes did not all reach the disk.
bool WritePlayerFile(const std::string& thePath, const void* theData, uint32_t theLength);
bool WritePlayerFile(const std::string& thePath, const Buffer& theBuffer);
void ErasePlayerFile(const std::string& thePath);
// A file that cannot be read is kept in users/damaged/, never erased.
void MoveDamagedPlayerFile(const std::string& thePath);

// The longest name stored: the string count of the byte buffers is read as signed 16 bits.
inline constexpr size_t kMaxPlayerNameBytes = static_cast<size_t>(Buffer::kMaxStringBytes);
// UTF-8, cut at a character boundary to kMaxPlayerNameBytes.
std::string EncodePlayerName(const FaynString& theName);
// UTF-8 when valid, else Latin-1.
FaynString DecodePlayerName(const std::string& theBytes);

// A uint16 byte count and the bytes; false when the count runs past the data.
bool ReadSizedString(const Buffer& theBuffer, std::string* theString);

}  // namespace Fayn
