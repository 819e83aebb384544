// A call-stack walker over the running process. Each frame is described by its address, the module it
// lies in and its function's name, and handed to the overridable callbacks as text lines. On this host the
// frames come from the C library's backtrace and the names from the dynamic symbol tables (programs are
// linked so that their own functions are exported), so no debugging library is loaded and no source lines
// are known.
#pragma once

#include "System/Win32Types.h"

#include <cstdint>
#include <string>

namespace BorlLib {

class StackWalkerInternal;

class StackWalker {
 public:
  // The option bits.
  enum StackWalkOptions : int {
    RetrieveNone = 0,
    RetrieveSymbol = 0x01,
    RetrieveLine = 0x02,
    RetrieveModuleInfo = 0x04,
    RetrieveFileVersion = 0x08,
    SymBuildPath = 0x10,
    SymUseSymSrv = 0x20,
    OptionsAll = 0x3F
  };

  // The frames of a walk given by the caller instead of the current thread's: program counters from the
  // innermost frame outwards (each frame's return address is the next one's counter). Copied by the walk.
  struct WalkContext {
    const void* const* mFrames = nullptr;
    int mCount = 0;
  };

  // Replaces the process's own memory for reads during a walk; false when the read failed.
  using ReadProcessMemoryRoutine = bool (*)(HANDLE theProcess, uint64_t theBaseAddress, void* theBuffer,
                                            uint32_t theSize, uint32_t* theBytesRead, void* theUserData);

  StackWalker(uint32_t theProcessId, HANDLE theProcess);
  // A path adds SymBuildPath to the options.
  StackWalker(int theOptions, const char* theSymbolPath, uint32_t theProcessId, HANDLE theProcess);
  StackWalker(const StackWalker&) = delete;
  StackWalker& operator=(const StackWalker&) = delete;
  virtual ~StackWalker();

  // Prepares the symbol search and the module list once; later calls return true at once.
  bool LoadModules();
  // Walks theThread's stack (only the calling thread's can be had on this host, or the frames the context
  // gives) and reports each frame through OnCallstackEntry. False when the modules cannot be loaded or the
  // thread's frames cannot be had. Walks of all walkers take turns.
  bool ShowCallstack(HANDLE theThread = GetCurrentThreadHandle(), const WalkContext* theContext = nullptr,
                     ReadProcessMemoryRoutine theReadMemory = nullptr, void* theUserData = nullptr);

  static constexpr int kMaxNameLength = 1024;

  struct CallstackEntry {
    uint64_t mOffset = 0;  // the frame's address; 0 for none
    char mName[kMaxNameLength] = {};
    char mUndName[kMaxNameLength] = {};
    char mUndFullName[kMaxNameLength] = {};
    uint64_t mOffsetFromSmybol = 0;
    uint32_t mOffsetFromLine = 0;
    uint32_t mLineNumber = 0;
    char mLineFileName[kMaxNameLength] = {};
    uint32_t mSymType = 0;
    const char* mSymTypeString = nullptr;
    char mModuleName[kMaxNameLength] = {};
    uint64_t mBaseOfImage = 0;
    char mLoadedImageName[kMaxNameLength] = {};
  };
  enum CallstackEntryType { firstEntry = 0, nextEntry = 1, lastEntry = 2 };

  // The text of a module's symbol kind: 0 "-nosymbols-" ... 9 "DIA", others "-unknown-".
  static const char* SymTypeText(uint32_t theSymType);

 protected:
  virtual void OnSymInit(const char* theSearchPath, uint32_t theSymOptions, const char* theUserName);
  virtual void OnLoadModule(const char* theImage, const char* theModule, uint64_t theBaseAddress,
                            uint32_t theSize, uint32_t theResult, const char* theSymType,
                            const char* thePdbName, uint64_t theFileVersion);
  virtual void OnCallstackEntry(CallstackEntryType theType, CallstackEntry& theEntry);
  virtual void OnDbgHelpErr(const char* theFunctionName, uint32_t theLastError, uint64_t theAddress);
  // Every line of the walk ends here; the base hands it to the debugger output.
  virtual void OnOutput(const char* theText);

 private:
  static HANDLE GetCurrentThreadHandle();
  bool BuildSymbolPath(std::string& outPath);
  bool LoadModuleList();

  StackWalkerInternal* mInternal = nullptr;
  HANDLE mProcess = nullptr;
  uint32_t mProcessId = 0;
  bool mModulesLoaded = false;
  char* mSymbolPath = nullptr;
  int mOptions = OptionsAll;

  friend class StackWalkerInternal;
};

}  // namespace BorlLib
