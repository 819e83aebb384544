/*
 * Converts between code-page bytes and 32-bit wide text under the Windows calling rules. Both
 * public conversions check their arguments and pick an encoding through UsableEncoding, build the
 * complete result in a temporary string, and pass it to HandOut. The caller's buffer is therefore
 * written only after everything has succeeded. The last error is set on each of these paths, to
 * zero on success.
 */
#include "System/CodePages.h"

#include "System/LastError.h"
#include "System/HostText.h"

#include <cstring>
#include <optional>
#include <string>

// GetACP reports this value, but the conversions do not consult it: CP_ACP maps to the host
// encoding whatever is stored here.
UINT gScriptFormat = 0;

namespace {

enum class Encoding { Host, Utf8, Latin1, Windows1252, Ascii };

// A code page without an entry here makes both conversions fail with error 87.
std::optional<Encoding> EncodingOf(UINT inCodePage) {
  switch (inCodePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
      return Encoding::Host;
    case CP_UTF8:
      return Encoding::Utf8;
    case CP_LATIN1:
      return Encoding::Latin1;
    case CP_WINDOWS_WESTERN:
      return Encoding::Windows1252;
    case CP_US_ASCII:
      return Encoding::Ascii;
    default:
      return std::nullopt;
  }
}

// Bytes 0x80 to 0x9F of the Western Windows code page; the five unassigned bytes keep their C1 values.
const char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<std::wstring> Decode(Encoding inEncoding, const char* inText, size_t inLength) {
  switch (inEncoding) {
    case Encoding::Host:
      return Halvorn::DecodeHostText(inText, inLength);
    case Encoding::Utf8:
      return Halvorn::DecodeUtf8(inText, inLength);
    case Encoding::Latin1:
      return Halvorn::DecodeLatin1(inText, inLength);
    case Encoding::Windows1252: {
      std::wstring out = Halvorn::DecodeLatin1(inText, inLength);
      for (wchar_t& ch : out) {
        // Latin-1 and this code page differ only in 0x80 to 0x9F, so just that range is replaced:
        // byte 0x80 becomes U+20AC, while 0xE9 stays U+00E9.
        if (ch >= 0x80 && ch <= 0x9F) ch = static_cast<wchar_t>(kWindows1252High[ch - 0x80]);
      }
      return out;
    }
    case Encoding::Ascii:
      for (size_t i = 0; i < inLength; ++i) {
        // The cast is needed because a signed char never reaches 0x80.
        if (static_cast<unsigned char>(inText[i]) >= 0x80) return std::nullopt;
      }
      return Halvorn::DecodeLatin1(inText, inLength);
  }
  return std::nullopt;
}

// The byte for a code point in a single-byte encoding, or nothing when it has none.
std::optional<unsigned char> SingleByte(Encoding inEncoding, uint32_t inCodePoint) {
  if (inCodePoint < 0x80) return static_cast<unsigned char>(inCodePoint);
  if (inEncoding == Encoding::Ascii) return std::nullopt;
  if (inEncoding == Encoding::Windows1252) {
    // The table comes before the direct mapping, so U+20AC finds byte 0x80 and U+0081, an
    // unassigned byte's own value, finds 0x81.
    for (int i = 0; i < 32; ++i) {
      if (kWindows1252High[i] == inCodePoint) return static_cast<unsigned char>(0x80 + i);
    }
    // Whatever the table lacks in this range has no byte. Without this test U+0080 would fall
    // through to byte 0x80, which reads back as U+20AC.
    if (inCodePoint >= 0x80 && inCodePoint <= 0x9F) return std::nullopt;
  }
  if (inCodePoint <= 0xFF) return static_cast<unsigned char>(inCodePoint);
  return std::nullopt;
}

// Both conversions hand their result out alike: the count alone for a room of 0, the whole result (with
// a terminator only when the input had one) or nothing with error 122.
template <typename Char>
int HandOut(const std::basic_string<Char>& inText, Char* outBuffer, int inRoom) {
  // Checked before the cast, since a larger size would not fit the int that is returned.
  if (inText.size() > 0x7FFFFFFFu) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int count = static_cast<int>(inText.size());
  // No partial output: four units offered to a room of 3 write nothing and give error 122.
  if (inRoom != 0 && inRoom < count) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A room of 0 may come with a null buffer, so the copy is skipped. The size is scaled because
  // memcpy counts bytes and a wide character takes four.
  if (inRoom != 0) std::memcpy(outBuffer, inText.data(), inText.size() * sizeof(Char));
  SetLastError(ERROR_SUCCESS);
  return count;
}

// Both conversions start alike: the code page's encoding when the arguments can be used, else nothing with
// error 87.
std::optional<Encoding> UsableEncoding(bool inArgumentsFit, UINT inCodePage) {
  // Unfit arguments skip the lookup and end in the same error as an unknown code page.
  std::optional<Encoding> encoding = inArgumentsFit ? EncodingOf(inCodePage) : std::nullopt;
  if (!encoding) SetLastError(ERROR_INVALID_PARAMETER);
  return encoding;
}

}  // namespace

int MultiByteToWideChar(UINT CodePage, DWORD, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  // A length of 0 is refused, as is anything below -1. A null output is accepted only together
  // with a room of 0, the request for a count.
  const std::optional<Encoding> encoding =
      UsableEncoding(lpMultiByteStr != nullptr && cbMultiByte != 0 && cbMultiByte >= -1 && cchWideChar >= 0 &&
                         (lpWideCharStr != nullptr || cchWideChar == 0),
                     CodePage);
  if (!encoding) return 0;
  // With -1 the terminator is converted and counted like any other byte: "abc" gives 4, whereas an
  // explicit length of 3 gives 3 and no terminator.
  size_t bytes = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  std::optional<std::wstring> wide = Decode(*encoding, lpMultiByteStr, bytes);
  if (!wide) {
    SetLastError(ERROR_INTERNAL_ERROR);
    return 0;
  }
  return HandOut(*wide, lpWideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  // Cleared before the arguments are checked, so a rejected call also leaves a definite value.
  if (lpUsedDefaultChar != nullptr) *lpUsedDefaultChar = FALSE;
  const std::optional<Encoding> encoding =
      UsableEncoding(lpWideCharStr != nullptr && cchWideChar != 0 && cchWideChar >= -1 && cbMultiByte >= 0 &&
                         (lpMultiByteStr != nullptr || cbMultiByte == 0),
                     CodePage);
  if (!encoding) return 0;
  size_t units = cchWideChar == -1 ? std::wcslen(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
  std::string narrow;
  // This branch uses neither the default character nor the flag, so *lpUsedDefaultChar stays FALSE
  // for these code pages.
  if (*encoding == Encoding::Host || *encoding == Encoding::Utf8) {
    narrow = Halvorn::EncodeUtf8(lpWideCharStr, units);
  } else {
    // Only the first byte of the given default text is used.
    const char fallback = lpDefaultChar != nullptr ? *lpDefaultChar : '?';
    narrow.reserve(units);
    for (size_t i = 0; i < units; ++i) {
      std::optional<unsigned char> byte = SingleByte(*encoding, static_cast<uint32_t>(lpWideCharStr[i]));
      if (byte) {
        narrow.push_back(static_cast<char>(*byte));
      } else {
        narrow.push_back(fallback);
        // Set while converting, before HandOut looks at the room, so a call that only asks for the
        // count, or one that fails with error 122, still reports the replacement.
        if (lpUsedDefaultChar != nullptr) *lpUsedDefaultChar = TRUE;
      }
    }
  }
  return HandOut(narrow, lpMultiByteStr, cbMultiByte);
}

// None of the code pages accepted by EncodingOf is a double-byte set; the first byte of a UTF-8
// sequence is not reported as a lead byte either.
BOOL IsDBCSLeadByte(BYTE) { return FALSE; }

UINT GetACP() { return gScriptFormat; }
