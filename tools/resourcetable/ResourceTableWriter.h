// Reads the resource id table (id,name,group rows) and writes the game's table source from it. The reader
// checks what the game relies on: ids 0 to n-1 in order, unique names with a known type prefix, groups in
// byte order and, within a group, the types in table order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ResourceTable {

// The type prefixes in the order a group lists them.
enum class RowType : int { Image = 0, Sound, Font, PIEffect, TavrinAnim, Effect, Count };

struct Row {
  int32_t mId = 0;
  std::string mName;
  std::string mGroup;  // empty when no extraction fills the row
  RowType mType = RowType::Image;
};

// The prefix of a type ("IMAGE_" ...) and the C++ type of its globals.
const char* PrefixOf(RowType theType);
const char* GlobalTypeOf(RowType theType);

// Parses the whole text; false with a message naming the line on the first fault.
bool ReadTable(const std::string& theText, std::vector<Row>& theRows, std::string& theError);

// The group names in byte order, each once.
std::vector<std::string> GroupsOf(const std::vector<Row>& theRows);

// The header (included as theHeaderInclude) and the source.
std::string WriteHeader(const std::vector<Row>& theRows);
std::string WriteSource(const std::vector<Row>& theRows, const std::string& theHeaderInclude);

}  // namespace ResourceTable
