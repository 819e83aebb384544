// XML entity escaping and decoding, the UTF-8 XML file writer and URL escaping.
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/XMLDecode.h"

#include "Files/AtomicWrite.h"

#include <cstdint>

namespace Fayn {

namespace {

// Casts each char on its own without decoding, which is right for ASCII text such as the entity
// names passed here.
template <typename C>
std::basic_string<C> Widen(const char* theText) {
  std::basic_string<C> aResult;
  for (; *theText != 0; theText++) aResult += static_cast<C>(*theText);
  return aResult;
}

// Escapes in one pass over the source. In a run of spaces the first stays and the others become
// "&nbsp;", so "a", three spaces and "b" give "a &nbsp;&nbsp;b". "&cr;" is not one of XML's
// predefined entities; DecodeXMLInto is the counterpart that turns it back into a newline.
template <typename C>
std::basic_string<C> EncodeXML(const std::basic_string<C>& theString) {
  std::basic_string<C> aResult;
  C aPrev = 0;
  for (C c : theString) {
    if (c == ' ' && aPrev == ' ')
      aResult += Widen<C>("&nbsp;");
    else if (c == '\n')
      aResult += Widen<C>("&cr;");
    else if (c == '"')
      aResult += Widen<C>("&quot;");
    else if (c == '&')
      aResult += Widen<C>("&amp;");
    else if (c == '\'')
      aResult += Widen<C>("&apos;");
    else if (c == '<')
      aResult += Widen<C>("&lt;");
    else if (c == '>')
      aResult += Widen<C>("&gt;");
    else
      aResult += c;
    // Remembers the source character, not what was written for it, so the third space of a run is
    // still seen to follow a space.
    aPrev = c;
  }
  return aResult;
}

// True when the characters are exactly the ASCII name.
template <typename C>
bool NameIs(const C* theName, size_t theLen, const char* theLiteral) {
  size_t i = 0;
  for (; i < theLen; i++)
    if (theLiteral[i] == 0 || theName[i] != static_cast<C>(theLiteral[i])) return false;
  // The literal must end here as well, or a mere prefix would match: "am" passes the loop against
  // "amp" but stops at the 'p'.
  return theLiteral[i] == 0;
}

// Decodes in a single pass and does not look at its own output again, so "&amp;lt;" gives the text
// "&lt;" and not "<".
template <typename C>
void DecodeXMLInto(const std::basic_string<C>& theString, std::basic_string<C>& aResult) {
  using Str = std::basic_string<C>;
  aResult.clear();
  // Each reference, at least two characters long, yields one character, so the result cannot
  // outgrow the source and this one reservation is enough.
  aResult.reserve(theString.size());
  size_t i = 0;
  while (i < theString.size()) {
    // Text up to the next reference is copied as it is; an ampersand without a semicolon after it
    // (and so everything after it) too.
    const size_t anAmp = theString.find(static_cast<C>('&'), i);
    const size_t aSemi = anAmp == Str::npos ? Str::npos : theString.find(static_cast<C>(';'), anAmp + 1);
    if (aSemi == Str::npos) {
      aResult.append(theString, i, Str::npos);
      break;
    }
    aResult.append(theString, i, anAmp - i);
    const C* const aName = theString.data() + anAmp + 1;
    const size_t aLen = aSemi - anAmp - 1;
    // Moves past the semicolon before the name is judged, so every branch below consumes the whole
    // reference; an unknown one such as "&foo;" leaves a single '&'.
    i = aSemi + 1;

    if (NameIs(aName, aLen, "lt")) {
      aResult += static_cast<C>('<');
    } else if (NameIs(aName, aLen, "amp")) {
      aResult += static_cast<C>('&');
    } else if (NameIs(aName, aLen, "gt")) {
      aResult += static_cast<C>('>');
    } else if (NameIs(aName, aLen, "quot")) {
      aResult += static_cast<C>('"');
    } else if (NameIs(aName, aLen, "apos")) {
      aResult += static_cast<C>('\'');
    } else if (NameIs(aName, aLen, "nbsp")) {
      aResult += static_cast<C>(' ');
    } else if (NameIs(aName, aLen, "cr")) {
      aResult += static_cast<C>('\n');
    } else if (aLen > 0 && aName[0] == '#') {
      // Decimal digits go to StringToInt as they are, hex digits with "0x" put in front: "&#65;"
      // passes "65" and "&#x41;" passes "0x41". A narrow result keeps just the low byte of the
      // value, so 321 (0x141) becomes 0x41, 'A', while a wide one takes the value by a plain cast.
      int aValue = 0;
      bool isOk;
      if (aLen >= 2 && aName[1] == 'x')
        isOk = StringToInt(Widen<C>("0x") + Str(aName + 2, aLen - 2), &aValue);
      else
        isOk = StringToInt(Str(aName + 1, aLen - 1), &aValue);
      // A reference whose digits do not parse keeps its ampersand rather than becoming a NUL.
      if (!isOk)
        aResult += static_cast<C>('&');
      else if constexpr (sizeof(C) == 1)
        aResult += static_cast<C>(static_cast<uint32_t>(aValue) & 0xFF);
      else
        aResult += static_cast<C>(aValue);
    } else {
      aResult += static_cast<C>('&');
    }
  }
}

template <typename C>
std::basic_string<C> DecodeXML(const std::basic_string<C>& theString) {
  std::basic_string<C> aResult;
  DecodeXMLInto(theString, aResult);
  return aResult;
}

}  // namespace

std::string XMLEncodeString(const std::string& theString) { return EncodeXML(theString); }
std::wstring XMLEncodeString(const std::wstring& theString) { return EncodeXML(theString); }
std::string XMLDecodeString(const std::string& theString) { return DecodeXML(theString); }
std::wstring XMLDecodeString(const std::wstring& theString) { return DecodeXML(theString); }
void XMLDecodeStringInto(const std::wstring& theString, std::wstring* theResult) {
  DecodeXMLInto(theString, *theResult);
}

// The UTF-8 byte order mark leads the output in both cases; withHeader decides only whether the
// XML declaration follows it.
static std::string UTF8XMLBytes(const FaynString& theString, bool withHeader) {
  std::string aBytes = "\xEF\xBB\xBF";
  if (withHeader) aBytes += "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
  aBytes += WStringToUTF8String(theString);
  return aBytes;
}

// Writes at the stream's current position and leaves the stream open for the caller to close. The
// flush is part of the result because a buffered write can succeed in fwrite and fail only when
// the bytes reach the file.
bool WriteUTF8XMLFile(FILE* theFile, const FaynString& theString, bool withHeader) {
  if (theFile == nullptr) return false;
  const std::string aBytes = UTF8XMLBytes(theString, withHeader);
  if (!aBytes.empty() && fwrite(aBytes.data(), 1, aBytes.size(), theFile) != aBytes.size()) return false;
  return fflush(theFile) == 0;
}

// Builds the whole content in memory first, since the atomic writer takes a single buffer, and
// passes on that writer's result.
bool WriteUTF8XMLFile(const std::string& theHostPath, const FaynString& theString, bool withHeader) {
  const std::string aBytes = UTF8XMLBytes(theString, withHeader);
  return Halvorn::WriteFileAtomically(theHostPath, aBytes.data(), aBytes.size());
}

// Escapes only the eight characters tested below; others, such as '=', '#' and non-ASCII bytes,
// pass unchanged. As '%' is among the eight, text that is already escaped is escaped again: "%20"
// becomes "%2520".
std::string URLEncode(const std::string& theString) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string aResult;
  for (char c : theString) {
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '%' || c == '&' || c == '+' || c == '?') {
      const unsigned char u = static_cast<unsigned char>(c);
      aResult += '%';
      // High nibble first: '+' is 0x2B, so it becomes "%2B".
      aResult += kHex[u >> 4];
      aResult += kHex[u & 0xF];
    } else {
      aResult += c;
    }
  }
  return aResult;
}

}  // namespace Fayn
