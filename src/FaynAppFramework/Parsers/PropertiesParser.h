// Reads a properties file (strings, string arrays, booleans, integers and doubles inside <Properties>)
// into the application's property tables. Stops at the first error and keeps its message with the line
// and file where it occurred.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <functional>
#include <string>
#include <vector>

namespace Fayn {

class Buffer;
class FaynAppBase;
class XMLElement;
class XMLParser;

class PropertiesParser {
 protected:
  FaynAppBase* mApp;
  XMLParser* mXMLParser;
  FaynString mError;
  bool mHasFailed;

 protected:
  void Fail(const FaynString& theErrorText);

  // Reads a section to its end: each start element goes to theStart (false ends the reading), text fails.
  bool ParseSection(const std::function<bool(const XMLElement&)>& theStart);
  bool ParseSingleElement(FaynString* theString);
  bool ParseStringArray(std::vector<std::string>* theStringVector);
  bool ParseProperties();
  bool DoParseProperties();

 public:
  explicit PropertiesParser(FaynAppBase* theApp);
  PropertiesParser(const PropertiesParser&) = delete;
  PropertiesParser& operator=(const PropertiesParser&) = delete;
  virtual ~PropertiesParser();

  bool ParsePropertiesFile(const std::string& theFilename);
  bool ParsePropertiesBuffer(const Buffer& theBuffer);
  FaynString GetErrorText();
};

}  // namespace Fayn
