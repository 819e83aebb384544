// Thrown by the serialisation stream on short or corrupt input; loaders catch it and reject the data.
#pragma once

#include <exception>
#include <string>

namespace Fayn {

class DataReaderException : public std::exception {
 public:
  std::string mMessage;

  DataReaderException() {}
  explicit DataReaderException(const std::string& theMessage) : mMessage(theMessage) {}
  virtual ~DataReaderException() {}
};

}  // namespace Fayn
