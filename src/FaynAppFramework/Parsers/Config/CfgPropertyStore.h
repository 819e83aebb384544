// The narrow view of the application's named property tables that config scripts read and write. The
// application object implements it; tests use a small in-memory store.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <string>

namespace Fayn {

class ICfgPropertyStore {
 public:
  virtual bool GetBoolean(const std::string& theId, bool theDefault) = 0;
  virtual int GetInteger(const std::string& theId, int theDefault) = 0;
  virtual double GetDouble(const std::string& theId, double theDefault) = 0;
  virtual FaynString GetString(const std::string& theId, const FaynString& theDefault) = 0;

  virtual void SetBoolean(const std::string& theId, bool theValue) = 0;
  virtual void SetInteger(const std::string& theId, int theValue) = 0;
  virtual void SetDouble(const std::string& theId, double theValue) = 0;
  virtual void SetString(const std::string& theId, const FaynString& theValue) = 0;

 protected:
  ~ICfgPropertyStore() = default;
};

}  // namespace Fayn
