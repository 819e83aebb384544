// The XML property list the preferences store keeps on disk: a small value model, a reader that treats
// its input as hostile (bounded size, nesting and numbers, clear errors) and a writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Halvorn {

struct PropertyListValue {
  enum Type { kString, kInteger, kReal, kData, kBoolean, kDate, kArray, kDictionary };

  Type type = kString;
  std::string text;  // string (UTF-8) or date text
  int64_t integer = 0;
  bool integerUnsigned = false;  // integer holds the bits of a value from 2^63 to 2^64 - 1
  double real = 0.0;
  bool boolean = false;
  std::vector<uint8_t> data;
  std::vector<PropertyListValue> array;
  std::map<std::string, PropertyListValue> dictionary;

  static PropertyListValue String(std::string inText);
  static PropertyListValue Integer(int64_t inValue);
  static PropertyListValue UnsignedInteger(uint64_t inValue);
  static PropertyListValue Real(double inValue);
  static PropertyListValue Boolean(bool inValue);
  static PropertyListValue Data(std::vector<uint8_t> inBytes);
  static PropertyListValue Dictionary();
};

// Limits on what the reader accepts.
constexpr size_t kPropertyListMaxBytes = 64u * 1024u * 1024u;
constexpr int kPropertyListMaxDepth = 256;

// Parses an XML property list. False with a message naming the line on any malformed input.
bool ParsePropertyList(const char* inData, size_t inSize, PropertyListValue& outRoot, std::string& outError);

// The XML form of a value (format version 1.0), keys of a dictionary in their sorted order.
std::string WritePropertyList(const PropertyListValue& inRoot);

}  // namespace Halvorn
