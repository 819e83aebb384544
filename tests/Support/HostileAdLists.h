// Ad lists as a hostile update service (or a doctored "adlist.txt") would make them, for the internet
// manager's tests and benchmark: ad lines of distinct file names up to a size.
#pragma once

#include <cstddef>
#include <string>

namespace TestSupport {

// Ad lines of distinct names until theBytes: all on one popup line, or one more-games ad a line. A reply
// starts with its up-to-date flag and update page, a saved list with its first ad.
inline std::string HostileAdList(size_t theBytes, bool isOneLine, bool isReply) {
  std::string aText = isReply ? "1\nhttp://update/page\n" : "";
  aText.reserve(theBytes + 64);
  if (isOneLine) aText += "popup 1 1 |";
  for (int i = 0; aText.size() < theBytes; ++i) {
    if (!isOneLine) aText += "more t k" + std::to_string(i) + " |";
    aText += " n" + std::to_string(i) + ".png";
    if (!isOneLine) aText += "\r\n";
  }
  return aText;
}

}  // namespace TestSupport
