#include "ResourceTableWriter.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace ResourceTable {

namespace {

constexpr size_t kMaxLine = 256;
constexpr size_t kMaxRows = 65536;
constexpr size_t kMaxName = 128;
constexpr size_t kMaxGroup = 64;

struct TypeInfo {
  const char* mPrefix;
  const char* mGlobalType;
  const char* mInitial;
};

constexpr TypeInfo kTypes[] = {
    {"IMAGE_", "Image*", "nullptr"},
    {"SOUND_", "int", "0"},
    {"FONT_", "Font*", "nullptr"},
    {"PIEFFECT_", "PIEffect*", "nullptr"},
    {"TAVRINANIM_", "TavrinAnim*", "nullptr"},
    {"EFFECT_", "RenderEffectDefinition*", "nullptr"},
};

bool Fault(std::string& theError, size_t theLine, const std::string& theText) {
  theError = "line " + std::to_string(theLine) + ": " + theText;
  return false;
}

bool IsNameChar(char theChar) {
  return (theChar >= 'A' && theChar <= 'Z') || (theChar >= '0' && theChar <= '9') || theChar == '_';
}
bool IsGroupChar(char theChar) { return std::isalnum(static_cast<unsigned char>(theChar)) || theChar == '_'; }

bool TypeOfName(const std::string& theName, RowType& theType) {
  // EFFECT_ is tested last: PIEFFECT_ does not start with it, but keep the table order explicit.
  for (int aType = 0; aType < static_cast<int>(RowType::Count); ++aType) {
    const std::string aPrefix = kTypes[aType].mPrefix;
    if (theName.size() > aPrefix.size() && theName.compare(0, aPrefix.size(), aPrefix) == 0) {
      theType = static_cast<RowType>(aType);
      return true;
    }
  }
  return false;
}

// The group's name as part of a C++ identifier (group names are letters, digits and underscores).
std::string FunctionOf(const std::string& theGroup) { return "Extract" + theGroup + "Resources"; }

}  // namespace

const char* PrefixOf(RowType theType) { return kTypes[static_cast<int>(theType)].mPrefix; }
const char* GlobalTypeOf(RowType theType) { return kTypes[static_cast<int>(theType)].mGlobalType; }

bool ReadTable(const std::string& theText, std::vector<Row>& theRows, std::string& theError) {
  theRows.clear();
  std::istringstream aStream(theText);
  std::string aLine;
  size_t aLineNum = 0;
  std::set<std::string> aNames;
  std::string aLastGroup;
  std::string aTypeGroup;
  int aLastType = 0;
  while (std::getline(aStream, aLine)) {
    ++aLineNum;
    if (!aLine.empty() && aLine.back() == '\r') aLine.pop_back();
    if (aLine.size() > kMaxLine) return Fault(theError, aLineNum, "line too long");
    if (aLineNum == 1) {
      if (aLine != "id,name,group") return Fault(theError, aLineNum, "expected the header id,name,group");
      continue;
    }
    if (aLine.empty()) continue;
    if (theRows.size() >= kMaxRows) return Fault(theError, aLineNum, "too many rows");
    const size_t aComma1 = aLine.find(',');
    const size_t aComma2 = aComma1 == std::string::npos ? aComma1 : aLine.find(',', aComma1 + 1);
    if (aComma2 == std::string::npos || aLine.find(',', aComma2 + 1) != std::string::npos)
      return Fault(theError, aLineNum, "expected three fields");
    const std::string anId = aLine.substr(0, aComma1);
    Row aRow;
    aRow.mName = aLine.substr(aComma1 + 1, aComma2 - aComma1 - 1);
    aRow.mGroup = aLine.substr(aComma2 + 1);
    if (anId.empty() || anId.size() > 6 || !std::all_of(anId.begin(), anId.end(), ::isdigit) ||
        std::stol(anId) != static_cast<long>(theRows.size()))
      return Fault(theError, aLineNum, "id '" + anId + "' is not " + std::to_string(theRows.size()));
    aRow.mId = static_cast<int32_t>(theRows.size());
    if (aRow.mName.empty() || aRow.mName.size() > kMaxName ||
        !std::all_of(aRow.mName.begin(), aRow.mName.end(), IsNameChar))
      return Fault(theError, aLineNum, "bad name '" + aRow.mName + "'");
    if (!TypeOfName(aRow.mName, aRow.mType))
      return Fault(theError, aLineNum, "unknown prefix in '" + aRow.mName + "'");
    if (!aNames.insert(aRow.mName).second)
      return Fault(theError, aLineNum, "name '" + aRow.mName + "' repeats");
    if (aRow.mGroup.size() > kMaxGroup || !std::all_of(aRow.mGroup.begin(), aRow.mGroup.end(), IsGroupChar))
      return Fault(theError, aLineNum, "bad group '" + aRow.mGroup + "'");
    if (!aRow.mGroup.empty()) {
      if (aRow.mGroup < aLastGroup)
        return Fault(theError, aLineNum,
                     "group '" + aRow.mGroup + "' is not in byte order after '" + aLastGroup + "'");
      const int aType = static_cast<int>(aRow.mType);
      if (aRow.mGroup == aTypeGroup && aType < aLastType)
        return Fault(theError, aLineNum, "'" + aRow.mName + "' is out of type order in group " + aRow.mGroup);
      aLastGroup = aRow.mGroup;
      aTypeGroup = aRow.mGroup;
      aLastType = aType;
    }
    theRows.push_back(aRow);
  }
  if (theRows.empty()) return Fault(theError, aLineNum, "no rows");
  return true;
}

std::vector<std::string> GroupsOf(const std::vector<Row>& theRows) {
  std::vector<std::string> aGroups;
  for (const Row& aRow : theRows)
    if (!aRow.mGroup.empty() && (aGroups.empty() || aGroups.back() != aRow.mGroup))
      aGroups.push_back(aRow.mGroup);
  return aGroups;
}

std::string WriteHeader(const std::vector<Row>& theRows) {
  std::ostringstream anOut;
  anOut << "// Generated by pellacord-resourcetable from data/resource-ids.csv. Do not edit.\n"
           "#pragma once\n\n"
           "#include \"Corvane/Resources/ResourceTableSupport.h\"\n\n"
           "namespace Fayn {\n\n"
           "enum ResourceId : int32_t {\n";
  for (const Row& aRow : theRows) anOut << "  " << aRow.mName << "_ID = " << aRow.mId << ",\n";
  anOut << "  RESOURCE_ID_COUNT = " << theRows.size() << "\n};\n\n";
  for (const Row& aRow : theRows)
    anOut << "extern " << GlobalTypeOf(aRow.mType) << " " << aRow.mName << ";\n";
  anOut << "\n";
  for (const std::string& aGroup : GroupsOf(theRows))
    anOut << "bool " << FunctionOf(aGroup) << "(ResourceManager* theManager);\n";
  anOut << "\n}  // namespace Fayn\n";
  return anOut.str();
}

std::string WriteSource(const std::vector<Row>& theRows, const std::string& theHeaderInclude) {
  std::ostringstream anOut;
  anOut << "// Generated by pellacord-resourcetable from data/resource-ids.csv. Do not edit.\n"
        << "#include \"" << theHeaderInclude << "\"\n\n"
        << "namespace Fayn {\n\n";
  for (const Row& aRow : theRows)
    anOut << GlobalTypeOf(aRow.mType) << " " << aRow.mName << " = "
          << kTypes[static_cast<int>(aRow.mType)].mInitial << ";\n";
  anOut << "\nvoid* const gResources[" << theRows.size() << "] = {\n";
  for (const Row& aRow : theRows) anOut << "    &" << aRow.mName << ",\n";
  anOut << "};\n\nconst char* const gResourceStringIds[" << theRows.size() << "] = {\n";
  for (const Row& aRow : theRows) anOut << "    \"" << aRow.mName << "\",\n";
  anOut << "};\n\nconst uint8_t gResourceTypes[" << theRows.size() << "] = {\n";
  for (const Row& aRow : theRows) anOut << "    " << static_cast<int>(aRow.mType) << ",\n";
  anOut << "};\n\nconst int32_t gResourceIdCount = " << theRows.size() << ";\n";
  anOut << "std::atomic<const Point*> gImgOffsets[" << theRows.size() << "] = {};\n";

  const std::vector<std::string> aGroups = GroupsOf(theRows);
  for (const std::string& aGroup : aGroups) {
    std::vector<const Row*> aRows;
    std::vector<const Row*> anEffects;
    for (const Row& aRow : theRows) {
      if (aRow.mGroup != aGroup) continue;
      (aRow.mType == RowType::Effect ? anEffects : aRows).push_back(&aRow);
    }
    const bool allowMissing = aGroup == "Dynamic";  // its images may be absent from the manifest
    anOut << "\n";
    if (!aRows.empty()) {
      anOut << "static const int32_t k" << aGroup << "Rows[] = {";
      for (size_t i = 0; i < aRows.size(); ++i)
        anOut << (i % 12 == 0 ? "\n    " : " ") << aRows[i]->mId << ",";
      anOut << "\n};\n";
    }
    anOut << "bool " << FunctionOf(aGroup) << "(ResourceManager* theManager) {\n";
    if (aRows.empty())
      anOut << "  if (!ExtractResourceRows(theManager, nullptr, 0, false)) return false;\n";
    else
      anOut << "  if (!ExtractResourceRows(theManager, k" << aGroup << "Rows, " << aRows.size() << ", "
            << (allowMissing ? "true" : "false") << ")) return false;\n";
    for (const Row* aRow : anEffects) {
      std::string aFile = aRow->mName.substr(std::string(PrefixOf(RowType::Effect)).size());
      std::transform(aFile.begin(), aFile.end(), aFile.begin(), ::tolower);
      anOut << "  " << aRow->mName << " = CreateRenderEffectDefinition(" << aRow->mName << "_DATA, \"effects/"
            << aFile << ".fx\");\n";
    }
    anOut << "  return true;\n}\n";
  }
  anOut << "\nconst ResourceGroupEntry gResourceGroups[" << aGroups.size() << "] = {\n";
  for (const std::string& aGroup : aGroups)
    anOut << "    {\"" << aGroup << "\", &" << FunctionOf(aGroup) << "},\n";
  anOut << "};\n\nconst int32_t gResourceGroupCount = " << aGroups.size() << ";\n\n}  // namespace Fayn\n";
  return anOut.str();
}

}  // namespace ResourceTable
