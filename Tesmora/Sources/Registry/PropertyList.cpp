/*
 * Turns XML property-list text into a tree of PropertyListValue and writes such a tree back as
 * text. ParsePropertyList checks the size and hands the bytes to a Reader, a recursive-descent
 * parser with one cursor: Document expects the plist element, Value reads one element and calls
 * itself for the contents of a dict or array, and the Text helpers convert what stands between
 * simple tags. A failing step records its message through Fail, and ParsePropertyList then
 * discards the partial tree. WritePropertyList walks a tree with WriteValue, in a form the Reader
 * takes back while the size and depth limits hold.
 */
#include "Registry/PropertyList.h"

#include "System/HostText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <cstring>

namespace Halvorn {

PropertyListValue PropertyListValue::String(std::string inText) {
  PropertyListValue v;
  v.type = kString;
  v.text = std::move(inText);
  return v;
}

PropertyListValue PropertyListValue::Integer(int64_t inValue) {
  PropertyListValue v;
  v.type = kInteger;
  v.integer = inValue;
  return v;
}

// The cast keeps the 64 bits and the flag tells how to read them: 2^64 - 1 is stored as -1 with
// the flag set, while 5 is stored as plain 5 with the flag clear.
PropertyListValue PropertyListValue::UnsignedInteger(uint64_t inValue) {
  PropertyListValue v = Integer(static_cast<int64_t>(inValue));
  v.integerUnsigned = inValue > static_cast<uint64_t>(INT64_MAX);
  return v;
}

PropertyListValue PropertyListValue::Real(double inValue) {
  PropertyListValue v;
  v.type = kReal;
  v.real = inValue;
  return v;
}

PropertyListValue PropertyListValue::Boolean(bool inValue) {
  PropertyListValue v;
  v.type = kBoolean;
  v.boolean = inValue;
  return v;
}

PropertyListValue PropertyListValue::Data(std::vector<uint8_t> inBytes) {
  PropertyListValue v;
  v.type = kData;
  v.data = std::move(inBytes);
  return v;
}

PropertyListValue PropertyListValue::Dictionary() {
  PropertyListValue v;
  v.type = kDictionary;
  return v;
}

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives 0 to 63, or -1 for any other character. That includes '=' and white space, which DataText
// must handle before it calls this.
int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Borrows the caller's buffer, which must outlive the reader and need not end in a null byte: each
// look at mData is bounded by mSize.
class Reader {
 public:
  Reader(const char* inData, size_t inSize) : mData(inData), mSize(inSize) {}

  bool Document(PropertyListValue& outRoot) {
    SkipMisc();
    std::string name;
    bool selfClosing = false;
    if (!OpenTag(name, selfClosing)) return false;
    if (name != "plist" || selfClosing) return Fail("expected <plist>");
    SkipMisc();
    if (!Value(outRoot, 1)) return false;
    SkipMisc();
    if (!CloseTag("plist")) return false;
    SkipMisc();
    if (mPos != mSize) return Fail("text after </plist>");
    return true;
  }

  const std::string& Error() const { return mError; }

 private:
  // The first message wins. SkipMisc returns nothing, so after an unterminated comment the caller
  // carries on and fails again at the end of the input; the earlier, more exact message must
  // survive that.
  bool Fail(const std::string& inWhat) {
    if (mError.empty()) mError = "line " + std::to_string(mLine) + ": " + inWhat;
    return false;
  }

  // mPos never passes mSize, so the subtraction cannot wrap, and the length test keeps memcmp
  // inside the buffer.
  bool StartsWith(const char* inText) const {
    const size_t n = std::strlen(inText);
    return mSize - mPos >= n && std::memcmp(mData + mPos, inText, n) == 0;
  }

  // The one place that moves mPos. Going through it keeps mLine in step with the line breaks
  // passed, and a count past the end stops at the end.
  void Advance(size_t inCount) {
    for (size_t i = 0; i < inCount && mPos < mSize; ++i)
      if (mData[mPos++] == '\n') ++mLine;
  }

  // Skips to just past inEnd; false when it never comes.
  bool SkipPast(const char* inEnd) {
    while (mPos < mSize && !StartsWith(inEnd)) Advance(1);
    if (mPos >= mSize) return Fail(std::string("missing ") + inEnd);
    Advance(std::strlen(inEnd));
    return true;
  }

  // White space, comments, processing instructions and the document type declaration.
  void SkipMisc() {
    for (;;) {
      while (mPos < mSize && IsXmlSpace(mData[mPos])) Advance(1);
      if (StartsWith("<!--")) {
        if (!SkipPast("-->")) return;
      } else if (StartsWith("<?")) {
        if (!SkipPast("?>")) return;
      } else if (StartsWith("<!DOCTYPE")) {
        int depth = 0;
        // A '>' inside the square brackets belongs to an inner declaration and must not end the
        // skip. In <!DOCTYPE plist [<!ENTITY a "b">]> the first '>' is met at depth 1, the last at
        // depth 0. The declarations are not applied, so &a; would still be an unknown entity.
        while (mPos < mSize && (mData[mPos] != '>' || depth > 0)) {
          if (mData[mPos] == '[') ++depth;
          if (mData[mPos] == ']') --depth;
          Advance(1);
        }
        if (mPos >= mSize) {
          Fail("unterminated document type");
          return;
        }
        Advance(1);
      } else {
        return;
      }
    }
  }

  bool OpenTag(std::string& outName, bool& outSelfClosing) {
    if (mPos >= mSize || mData[mPos] != '<') return Fail("expected an element");
    Advance(1);
    const size_t start = mPos;
    while (mPos < mSize && (std::isalnum(static_cast<unsigned char>(mData[mPos])) || mData[mPos] == '_'))
      Advance(1);
    // An end tag where an element is due ends up here, since '/' is no name character: a <key>
    // followed directly by </dict> is refused this way.
    if (mPos == start) return Fail("expected an element name");
    outName.assign(mData + start, mPos - start);
    // Attributes are skipped, quoted values included.
    while (mPos < mSize && mData[mPos] != '>' && !StartsWith("/>")) {
      // A quoted value is crossed as a whole, so a '>' or "/>" inside it does not end the tag. The
      // Advance after this block then steps over the closing quote, or over one ordinary
      // character.
      if (mData[mPos] == '"' || mData[mPos] == '\'') {
        const char quote = mData[mPos];
        Advance(1);
        while (mPos < mSize && mData[mPos] != quote) Advance(1);
      }
      Advance(1);
    }
    if (mPos >= mSize) return Fail("unterminated <" + outName + ">");
    // The loop stopped at '>' or at "/>", so a slash here can only be the start of "/>".
    outSelfClosing = mData[mPos] == '/';
    Advance(outSelfClosing ? 2 : 1);
    return true;
  }

  bool CloseTag(const std::string& inName) {
    const std::string tag = "</" + inName;
    // This matches a prefix only. For the name "dict", the text "</dictionary>" gets past this
    // test and fails below, where '>' must follow after optional white space.
    if (!StartsWith(tag.c_str())) return Fail("expected </" + inName + ">");
    Advance(tag.size());
    while (mPos < mSize && IsXmlSpace(mData[mPos])) Advance(1);
    if (mPos >= mSize || mData[mPos] != '>') return Fail("expected </" + inName + ">");
    Advance(1);
    return true;
  }

  // Character data up to the element's end tag, with entities and CDATA sections resolved.
  bool Text(const std::string& inName, std::string& outText) {
    outText.clear();
    for (;;) {
      if (mPos >= mSize) return Fail("unterminated <" + inName + ">");
      const char c = mData[mPos];
      if (c == '<') {
        if (StartsWith("<![CDATA[")) {
          Advance(9);
          const size_t start = mPos;
          while (mPos < mSize && !StartsWith("]]>")) Advance(1);
          if (mPos >= mSize) return Fail("unterminated CDATA section");
          // CDATA is copied raw: "&lt;" inside it stays four characters. The 9 and 3 around this
          // are the lengths of "<![CDATA[" and "]]>".
          outText.append(mData + start, mPos - start);
          Advance(3);
        } else if (StartsWith("<!--")) {
          if (!SkipPast("-->")) return false;
        } else {
          // Simple elements hold no child elements, so any other '<' has to begin this element's
          // own end tag.
          return CloseTag(inName);
        }
      } else if (c == '&') {
        if (!Entity(outText)) return false;
      } else {
        outText.push_back(c);
        Advance(1);
      }
    }
  }

  bool Entity(std::string& ioText) {
    // The search covers 16 characters from the '&', so a stray ampersand fails at once instead of
    // swallowing text up to some distant semicolon. The offset found counts from the '&': for
    // "&lt;" it is 3, and the name is the 2 characters before it.
    const size_t end = std::string_view(mData + mPos, std::min<size_t>(mSize - mPos, 16)).find(';');
    if (end == std::string_view::npos) return Fail("bad entity");
    const std::string entity(mData + mPos + 1, end - 1);
    Advance(end + 1);
    if (entity == "lt")
      ioText.push_back('<');
    else if (entity == "gt")
      ioText.push_back('>');
    else if (entity == "amp")
      ioText.push_back('&');
    else if (entity == "quot")
      ioText.push_back('"');
    else if (entity == "apos")
      ioText.push_back('\'');
    else if (entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      const char* first = entity.data() + (hex ? 2 : 1);
      const char* last = entity.data() + entity.size();
      uint32_t code = 0;
      const auto [ptr, ec] = std::from_chars(first, last, code, hex ? 16 : 10);
      // Refuses empty digits ("&#x;"), trailing characters, zero, values past the last Unicode
      // code point and the surrogate range, which has no UTF-8 form. "&#x41;" passes with code 65
      // and adds "A".
      if (ec != std::errc() || ptr != last || first == last || code == 0 || code > 0x10FFFF ||
          (code >= 0xD800 && code <= 0xDFFF))
        return Fail("bad character reference");
      AppendUtf8(ioText, code);
    } else {
      return Fail("unknown entity &" + entity + ";");
    }
    return true;
  }

  static std::string Trim(const std::string& inText) {
    size_t first = 0, last = inText.size();
    while (first < last && IsXmlSpace(inText[first])) ++first;
    while (last > first && IsXmlSpace(inText[last - 1])) --last;
    return inText.substr(first, last - first);
  }

  // Accepts one optional sign, an optional 0x prefix and digits, with white space around them.
  // "-0x10" gives base 16, magnitude 16 and the integer -16.
  bool IntegerText(const std::string& inText, PropertyListValue& outValue) {
    std::string text = Trim(inText);
    bool negative = false;
    size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    int base = 10;
    if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
      base = 16;
      at += 2;
    }
    uint64_t magnitude = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, magnitude, base);
    // from_chars takes no sign for an unsigned type, so "--5" and "+-5" are refused here, as are
    // an empty text and a bare "0x".
    if (ec != std::errc() || ptr != last || first == last) return Fail("bad integer '" + text + "'");
    if (negative) {
      // The negative side reaches one further than the positive, to a magnitude of 2^63.
      // Subtracting in unsigned arithmetic yields the bits of INT64_MIN, where negating a signed
      // value would overflow.
      if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return Fail("integer out of range");
      outValue.integer = static_cast<int64_t>(0 - magnitude);
    } else {
      // Values past the signed range keep their bits and are written back as the same digits.
      outValue.integer = static_cast<int64_t>(magnitude);
      outValue.integerUnsigned = magnitude > static_cast<uint64_t>(INT64_MAX);
    }
    return true;
  }

  bool RealText(const std::string& inText, double& outValue) {
    std::string text = Trim(inText);
    // from_chars accepts a leading minus but no plus, so the plus is removed first. It also
    // ignores the locale: the decimal separator is a point everywhere.
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, outValue);
    if (ec == std::errc::result_out_of_range) return Fail("real out of range");
    if (ec != std::errc() || ptr != last || first == last) return Fail("bad real '" + text + "'");
    return true;
  }

  // Collects six bits per digit and emits three bytes for every four digits. White space may stand
  // anywhere; once a '=' has been seen, a further digit is an error.
  bool DataText(const std::string& inText, std::vector<uint8_t>& outBytes) {
    uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    for (char c : inText) {
      if (IsXmlSpace(c)) continue;
      if (c == '=') {
        ++padding;
        continue;
      }
      const int digit = Base64Digit(c);
      if (digit < 0 || padding > 0) return Fail("bad data");
      bits = (bits << 6) | static_cast<uint32_t>(digit);
      if (++count == 4) {
        outBytes.push_back(static_cast<uint8_t>(bits >> 16));
        outBytes.push_back(static_cast<uint8_t>(bits >> 8));
        outBytes.push_back(static_cast<uint8_t>(bits));
        bits = 0;
        count = 0;
      }
    }
    // One left-over digit carries six bits, too few for a byte.
    if (count == 1 || padding > 2) return Fail("bad data");
    // Two left-over digits hold 12 bits, of which the low 4 are filler: "TQ==" gives 19 * 64 + 16
    // = 1232, and 1232 >> 4 is 77, "M". Three hold 18 bits with 2 of filler, so "TWE=" gives the
    // two bytes of "Ma". The padding may be missing: "TQ" also gives "M".
    if (count == 2) outBytes.push_back(static_cast<uint8_t>(bits >> 4));
    if (count == 3) {
      outBytes.push_back(static_cast<uint8_t>(bits >> 10));
      outBytes.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
  }

  bool Value(PropertyListValue& outValue, int inDepth) {
    // The root counts as depth 1. The limit bounds the recursion, so deeply nested input ends in
    // an error and not in an exhausted stack.
    if (inDepth > kPropertyListMaxDepth) return Fail("nested too deeply");
    std::string name;
    bool selfClosing = false;
    if (!OpenTag(name, selfClosing)) return false;
    outValue = PropertyListValue();
    if (name == "dict") {
      outValue.type = PropertyListValue::kDictionary;
      if (selfClosing) return true;
      for (;;) {
        SkipMisc();
        if (StartsWith("</")) return CloseTag("dict");
        std::string keyTag;
        bool keyEmpty = false;
        if (!OpenTag(keyTag, keyEmpty)) return false;
        if (keyTag != "key") return Fail("expected <key> in <dict>");
        // <key/> is accepted and stands for the empty key.
        std::string key;
        if (!keyEmpty && !Text("key", key)) return false;
        SkipMisc();
        PropertyListValue item;
        if (!Value(item, inDepth + 1)) return false;
        outValue.dictionary[key] = std::move(item);  // a repeated key keeps its last value
      }
    }
    if (name == "array") {
      outValue.type = PropertyListValue::kArray;
      if (selfClosing) return true;
      for (;;) {
        SkipMisc();
        if (StartsWith("</")) return CloseTag("array");
        PropertyListValue item;
        if (!Value(item, inDepth + 1)) return false;
        outValue.array.push_back(std::move(item));
      }
    }
    if (name == "true" || name == "false") {
      outValue.type = PropertyListValue::kBoolean;
      outValue.boolean = name == "true";
      return selfClosing || CloseTag(name);
    }
    std::string text;
    // The content is read before the name is checked, so an unknown element with a child is
    // reported as a missing end tag. Self-closing forms leave the text empty: fine for string,
    // date and data, but an error for integer and real.
    if (!selfClosing && !Text(name, text)) return false;
    if (name == "string") {
      outValue.type = PropertyListValue::kString;
      outValue.text = std::move(text);
      return true;
    }
    if (name == "date") {
      outValue.type = PropertyListValue::kDate;
      // The date is kept as text and its form is not checked. Unlike a string, it loses the white
      // space around it.
      outValue.text = Trim(text);
      return true;
    }
    if (name == "data") {
      outValue.type = PropertyListValue::kData;
      return DataText(text, outValue.data);
    }
    if (name == "integer") {
      outValue.type = PropertyListValue::kInteger;
      return IntegerText(text, outValue);
    }
    if (name == "real") {
      outValue.type = PropertyListValue::kReal;
      return RealText(text, outValue.real);
    }
    return Fail("unknown element <" + name + ">");
  }

  const char* mData;
  size_t mSize;
  size_t mPos = 0;
  int mLine = 1;
  std::string mError;
};

// Quotes stay as they are because the result is placed between tags, not inside an attribute
// value.
void Escape(const std::string& inText, std::string& ioOut) {
  for (char c : inText) {
    switch (c) {
      case '&':
        ioOut += "&amp;";
        break;
      case '<':
        ioOut += "&lt;";
        break;
      case '>':
        ioOut += "&gt;";
        break;
      default:
        ioOut.push_back(c);
        break;
    }
  }
}

// Each value begins with its own indent and ends with a line break, so callers add neither. No
// depth limit applies here; the reader's limit shows when the text is parsed again.
void WriteValue(const PropertyListValue& inValue, int inDepth, std::string& ioOut) {
  const std::string indent(static_cast<size_t>(inDepth), '\t');
  ioOut += indent;
  switch (inValue.type) {
    case PropertyListValue::kString:
      ioOut += "<string>";
      Escape(inValue.text, ioOut);
      ioOut += "</string>\n";
      break;
    case PropertyListValue::kDate:
      ioOut += "<date>";
      Escape(inValue.text, ioOut);
      ioOut += "</date>\n";
      break;
    case PropertyListValue::kInteger:
      ioOut += "<integer>" +
               (inValue.integerUnsigned ? std::to_string(static_cast<uint64_t>(inValue.integer))
                                        : std::to_string(inValue.integer)) +
               "</integer>\n";
      break;
    case PropertyListValue::kReal: {
      char buffer[64];
      // to_chars writes the shortest digits that read back as the same double, well within 64
      // characters. It adds no terminator, so result.ptr marks the end.
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, inValue.real);
      ioOut += "<real>";
      ioOut.append(buffer, result.ptr);
      ioOut += "</real>\n";
      break;
    }
    case PropertyListValue::kBoolean:
      ioOut += inValue.boolean ? "<true/>\n" : "<false/>\n";
      break;
    case PropertyListValue::kData: {
      ioOut += "<data>\n" + indent;
      const auto& bytes = inValue.data;
      size_t column = 0;
      for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t b0 = bytes[i];
        // Missing bytes of the last group count as zero and their digits become '='. The single
        // byte 77 gives the bits 0x4D0000 and the text "TQ==".
        const uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const uint32_t bits = (b0 << 16) | (b1 << 8) | b2;
        ioOut.push_back(kBase64[(bits >> 18) & 63]);
        ioOut.push_back(kBase64[(bits >> 12) & 63]);
        ioOut.push_back(i + 1 < bytes.size() ? kBase64[(bits >> 6) & 63] : '=');
        ioOut.push_back(i + 2 < bytes.size() ? kBase64[bits & 63] : '=');
        // Breaks the line after 17 groups, 68 characters, but not after the last group, where the
        // closing tag brings its own line break.
        if ((column += 4) >= 68 && i + 3 < bytes.size()) {
          ioOut += "\n" + indent;
          column = 0;
        }
      }
      ioOut += "\n" + indent + "</data>\n";
      break;
    }
    case PropertyListValue::kArray:
      if (inValue.array.empty()) {
        ioOut += "<array/>\n";
        break;
      }
      ioOut += "<array>\n";
      for (const auto& item : inValue.array) WriteValue(item, inDepth + 1, ioOut);
      ioOut += indent + "</array>\n";
      break;
    case PropertyListValue::kDictionary:
      if (inValue.dictionary.empty()) {
        ioOut += "<dict/>\n";
        break;
      }
      ioOut += "<dict>\n";
      for (const auto& [key, item] : inValue.dictionary) {
        ioOut += indent + "\t<key>";
        Escape(key, ioOut);
        ioOut += "</key>\n";
        WriteValue(item, inDepth + 1, ioOut);
      }
      ioOut += indent + "</dict>\n";
      break;
  }
}

}  // namespace

bool ParsePropertyList(const char* inData, size_t inSize, PropertyListValue& outRoot, std::string& outError) {
  outError.clear();
  if (inSize > kPropertyListMaxBytes) {
    outError = "file too large";
    return false;
  }
  Reader reader(inData, inSize);
  if (!reader.Document(outRoot)) {
    outError = reader.Error();
    // A failure deep in the tree leaves the values read so far in outRoot; the reset keeps callers
    // from using half a file.
    outRoot = PropertyListValue();
    return false;
  }
  return true;
}

std::string WritePropertyList(const PropertyListValue& inRoot) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
  WriteValue(inRoot, 0, out);
  out += "</plist>\n";
  return out;
}

}  // namespace Halvorn
