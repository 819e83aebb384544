// Text vocabulary of the framework: the wide string type, conversions between narrow, wide and UTF-8
// text, case mapping, trimming, number parsing, printf-style formatting, XML and URL escaping.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>

namespace Fayn {

// Wide text: 32-bit characters holding Unicode code points.
using FaynString = std::wstring;

// Case-insensitive ordering for maps keyed by wide text.
struct WStringLessNoCase {
  bool operator()(const FaynString& inA, const FaynString& inB) const;
};
// The same for narrow text (ASCII letters fold to lower case).
struct StringLessNoCase {
  bool operator()(const std::string& inA, const std::string& inB) const;
};

// Byte-wise conversions: each byte becomes the code 0..255, each character keeps its low 8 bits.
std::wstring StringToWString(const std::string& theString);
std::string WStringToString(const std::wstring& theString, bool* allNarrow = nullptr);
FaynString StringToFaynString(const std::string& theString);
std::string FaynStringToString(const FaynString& theString);
FaynString WStringToFaynString(const std::wstring& theString);
std::wstring FaynStringToWString(const FaynString& theString);
FaynString ToFaynString(const std::string& theString);
FaynString ToFaynString(const std::wstring& theString);
std::wstring ToWString(const std::string& theString);
std::wstring ToWString(const std::wstring& theString);
std::string ToString(const std::wstring& theString);
std::string ToString(const std::string& theString);

// UTF-8.
std::wstring UTF8StringToWString(const std::string& theUTF8String);
// Characters beyond Unicode are left out.
std::string WStringToUTF8String(const std::wstring& theString);
// Appends one character as the readers here accept it: surrogates, the noncharacters U+FFFE and U+FFFF
// (which the readers refuse, losing what follows) and values beyond Unicode become U+FFFD.
void AppendUTF8Char(std::string& theBytes, wchar_t theChar);
// Decodes one character at *theBuffer looking at no more than theLen bytes. Returns the bytes used
// (1..5) and advances the cursor, or 0 (cursor and output untouched) on malformed or short input.
int GetNextUTF8CharFromStream(const char** theBuffer, int theLen, wchar_t* theChar);

// Case and white space. Narrow mapping is ASCII-only; wide mapping follows Unicode simple case mapping.
std::string StringToUpper(const std::string& theString);
std::string StringToLower(const std::string& theString);
std::wstring StringToUpper(const std::wstring& theString);
std::wstring StringToLower(const std::wstring& theString);  // only A..Z change
std::string Upper(const std::string& theString);
std::string Lower(const std::string& theString);
std::wstring Upper(const std::wstring& theString);
std::wstring Lower(const std::wstring& theString);
std::string Trim(const std::string& theString);
std::wstring Trim(const std::wstring& theString);

// Strict number parsing: optional '-', decimal or "0x" hexadecimal integers; plain decimal doubles.
// The output is 0 whenever the result is false.
bool StringToInt(const std::string theString, int* theIntVal);
bool StringToInt(const std::wstring theString, int* theIntVal);
bool StringToDouble(const std::string theString, double* theDoubleVal);
bool StringToDouble(const std::wstring theString, double* theDoubleVal);

int StrFindNoCase(const char* theStr, const char* theFind);
bool StrPrefixNoCase(const char* theStr, const char* thePrefix, int maxLength = 10000000);

// printf-style formatting. The wide form follows Windows argument rules (%s takes a wide string).
std::string StrFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
FaynString StrFormat(const wchar_t* fmt, ...);
std::string vformat(const char* fmt, va_list argPtr);
FaynString vformat(const wchar_t* fmt, va_list argPtr);
void OutputDebugStrF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void OutputDebugStrF(const wchar_t* fmt, ...);

// The value with the digit grouping of the application's "LOCALE" property (default "en_US").
FaynString CommaSeperate(int theValue);

// Replaces each %name% by its value from theValues (an absent name removes the token).
std::string Evaluate(const std::string& theString, const std::map<std::string, std::string>& theValues);

std::string XMLEncodeString(const std::string& theString);
std::wstring XMLEncodeString(const std::wstring& theString);
std::string XMLDecodeString(const std::string& theString);
std::wstring XMLDecodeString(const std::wstring& theString);

// Writes a byte-order mark, optionally the XML declaration, then theString in UTF-8 to an open stream.
bool WriteUTF8XMLFile(FILE* theFile, const FaynString& theString, bool withHeader);
// The same into a file that is replaced atomically; false when any step fails.
bool WriteUTF8XMLFile(const std::string& theHostPath, const FaynString& theString, bool withHeader);

std::string URLEncode(const std::string& theString);

}  // namespace Fayn
