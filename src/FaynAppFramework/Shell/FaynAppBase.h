// The application base object: exactly one exists per process, reached through gFaynAppBase. It holds the
// named property tables, the localised-text table, the run-time counters and the whole-file helpers.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Parsers/Config/CfgPropertyStore.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/TavrinLoc.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Fayn {

class DDInterface;
class FaynAppBase;
class MemoryImage;

// Null before the application object exists and after it is destroyed; readers must allow for that.
extern FaynAppBase* gFaynAppBase;

typedef std::vector<std::string> StringVector;

class FaynAppBase : public ICfgPropertyStore {
 public:
  std::map<std::string, FaynString> mStringProperties;
  std::map<std::string, bool> mBoolProperties;
  std::map<std::string, int> mIntProperties;
  std::map<std::string, double> mDoubleProperties;
  std::map<std::string, StringVector> mStringVectorProperties;
  TavrinLoc mTavrinLoc;

  int mUpdateCount;
  // Written by the loading thread, polled by the others.
  std::atomic<bool> mLoadingThreadStarted;
  std::atomic<bool> mLoadingThreadCompleted;

  // The display, owned once the shell makes it; null in tools and tests.
  DDInterface* mDDInterface;
  // Every live memory image; guarded by the display's lock once a display exists.
  std::set<MemoryImage*> mMemoryImageSet;
  // Saturated sums for additive drawing: entry i is min(i, 255).
  uint8_t mAddSaturationTable[512];

 public:
  FaynAppBase();
  FaynAppBase(const FaynAppBase&) = delete;
  FaynAppBase& operator=(const FaynAppBase&) = delete;
  virtual ~FaynAppBase();

  bool GetBoolean(const std::string& theId, bool theDefault = false) override;
  int GetInteger(const std::string& theId, int theDefault = 0) override;
  double GetDouble(const std::string& theId, double theDefault = 0.0) override;
  FaynString GetString(const std::string& theId, const FaynString& theDefault = FaynString()) override;

  void SetBoolean(const std::string& theId, bool theValue) override;
  void SetInteger(const std::string& theId, int theValue) override;
  void SetDouble(const std::string& theId, double theValue) override;
  // A numeric name also feeds the localised-text table, where the first text for a number stays.
  void SetString(const std::string& theId, const FaynString& theValue) override;

  // Replaces the buffer's contents with the whole file; false (buffer unchanged) when it cannot be read.
  // A relative name is a resource name, found through the file layer; an absolute host path is opened
  // as given.
  bool ReadBufferFromFile(const std::string& theFileName, Buffer* theBuffer, bool dontWriteToDemo = false);
  // Creates the file's folder when missing and replaces the file atomically; false on any failure.
  bool WriteBufferToFile(const std::string& theFileName, const Buffer* theBuffer);

  void AddMemoryImage(MemoryImage* theImage);
  // Also drops the image's device data, under the same lock.
  void RemoveMemoryImage(MemoryImage* theImage);
  void Remove3DData(MemoryImage* theImage);
};

}  // namespace Fayn
