#include "Files/PathConversion.h"
#include "Registry/Registry.h"
#include "Registry/RegistryFunctions.h"

#include <sys/stat.h>

#include <string>

void SetRegistryPath(const char* inPath) {
  // The file is fixed when the store is made; a later path changes nothing.
  if (!inPath || Halvorn::CRegistry::InstanceExists()) return;
  char posix[MAX_PATH];
  if (!Halvorn::ConvertWindowsToPosixPath(inPath, posix)) return;
  const std::string path = posix;
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  struct stat info;
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) Halvorn::CRegistry::SetPendingPath(path);
}
