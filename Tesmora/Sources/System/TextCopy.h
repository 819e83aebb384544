// Handing text out into a caller's buffer. The room is counted in the buffer's own characters (bytes for
// narrow text, wide characters for wide text) and includes the terminator. There are two contracts: the
// whole text or nothing, and the text cut to fit. Neither writes past the room, and what they write is
// always terminated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Halvorn {

// Copies the text and its terminator when both fit in inRoom characters. False, with nothing written,
// when they do not or the buffer is null.
template <typename Char>
bool CopyTextWhole(std::type_identity_t<std::basic_string_view<Char>> inText, Char* outBuffer,
                   size_t inRoom) {
  if (outBuffer == nullptr || inText.size() >= inRoom) return false;
  std::copy_n(inText.data(), inText.size(), outBuffer);
  outBuffer[inText.size()] = Char(0);
  return true;
}

// Copies as much of the text as fits before a terminator in inRoom characters and terminates it. Returns
// the characters copied; 0, with nothing written, for a null buffer or no room.
template <typename Char>
size_t CopyTextCut(std::type_identity_t<std::basic_string_view<Char>> inText, Char* outBuffer,
                   size_t inRoom) {
  if (outBuffer == nullptr || inRoom == 0) return 0;
  const size_t count = std::min(inText.size(), inRoom - 1);
  std::copy_n(inText.data(), count, outBuffer);
  outBuffer[count] = Char(0);
  return count;
}

}  // namespace Halvorn
