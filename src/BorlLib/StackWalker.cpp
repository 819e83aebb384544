/*
 * Prints the call stack of the calling thread, or of a list of frames handed in, one line per
 * frame. ShowCallstack first has LoadModules announce the symbol path and the loaded modules, once
 * per walker, then takes the addresses from backtrace or the context and names each through
 * dladdr. Everything found is passed to the On... handlers, which format it and send it to
 * OnOutput, and that writes to the debugger output. A process-wide lock covers the whole walk, so
 * handlers run while it is held.
 */
#include "BorlLib/StackWalker.h"

#include "Files/FileSystem.h"
#include "Files/SpecialFolders.h"
#include "Module/HostStubs.h"
#include "System/LastError.h"
#include "System/SysInfo.h"
#include "Threads/Thread.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace BorlLib {

namespace {

// Walks deeper than this are cut: the outermost frames of a runaway recursion say nothing more.
constexpr int kMaxFrames = 256;
// The symbol options the walk sets: line numbers and quiet failures.
constexpr uint32_t kSymOptions = 0x10 | 0x200;
// Symbols taken from the dynamic symbol tables.
constexpr uint32_t kSymExported = 4;
// The errors reported for an address outside every module and for one without a symbol.
constexpr uint32_t kModuleNotFound = 126;
constexpr uint32_t kInvalidAddress = 487;

// One walk at a time across every walker: the memory-read routine of a walk is process-wide.
std::recursive_mutex gWalkLock;
StackWalker::ReadProcessMemoryRoutine gReadMemory = nullptr;
void* gReadMemoryUserData = nullptr;

// The target must hold at least kMaxNameLength characters. Longer text is cut and still
// terminated, and null becomes an empty string.
void CopyText(char* theTarget, const char* theText) {
  std::snprintf(theTarget, StackWalker::kMaxNameLength, "%s", theText != nullptr ? theText : "");
}

// The name without its parameter list: the text up to the first "(" that opens no anonymous namespace.
std::string NameOnly(const std::string& theName) {
  // For "(anonymous namespace)::Foo(int)" the first "(" at 0 matches the 21-character marker, so
  // the search resumes at 21, finds the one at 26 and returns "(anonymous namespace)::Foo". A name
  // without parameters comes back whole.
  size_t aFrom = 0;
  for (;;) {
    const size_t anOpen = theName.find('(', aFrom);
    if (anOpen == std::string::npos) return theName;
    if (theName.compare(anOpen, 21, "(anonymous namespace)") != 0) return theName.substr(0, anOpen);
    aFrom = anOpen + 21;
  }
}

// Accepts both kinds of slash; a path without one is already a file name.
std::string FileNameOf(const std::string& thePath) {
  const size_t aSlash = thePath.find_last_of("/\\");
  return aSlash == std::string::npos ? thePath : thePath.substr(aSlash + 1);
}

std::string ExecutablePath() {
  char aPath[4096] = {};
  // readlink does not terminate its result, so the string is built from the returned length. A
  // failure gives an empty string, which callers have to expect.
  const ssize_t aLength = readlink("/proc/self/exe", aPath, sizeof aPath - 1);
  return aLength > 0 ? std::string(aPath, size_t(aLength)) : std::string();
}

}  // namespace

// What the walker keeps of its symbol source: on this host only the path it was asked to search.
class StackWalkerInternal {
 public:
  explicit StackWalkerInternal(StackWalker* theParent, HANDLE theProcess)
      : mParent(theParent), mProcess(theProcess) {}

  // The names come from the dynamic linker, which is always there; loading the unwinder here keeps the
  // first walk from doing so inside whatever state the program is in.
  bool Init(const char* theSymbolPath) {
    void* aFrame[1];
    backtrace(aFrame, 1);
    mSymbolPath = theSymbolPath != nullptr ? theSymbolPath : "";
    char aUserName[1024] = {};
    DWORD aSize = sizeof aUserName;
    // A failed call may leave the buffer in any state, so the name is made empty before it is
    // printed.
    if (!GetUserNameA(aUserName, &aSize)) aUserName[0] = '\0';
    mParent->OnSymInit(mSymbolPath.c_str(), kSymOptions, aUserName);
    return true;
  }

  StackWalker* mParent;
  HANDLE mProcess;
  std::string mSymbolPath;
};

StackWalker::StackWalker(uint32_t theProcessId, HANDLE theProcess)
    : StackWalker(OptionsAll, nullptr, theProcessId, theProcess) {}

StackWalker::StackWalker(int theOptions, const char* theSymbolPath, uint32_t theProcessId, HANDLE theProcess)
    : mProcess(theProcess), mProcessId(theProcessId), mOptions(theOptions) {
  mInternal = new StackWalkerInternal(this, theProcess);
  if (theSymbolPath != nullptr) {
    // A copy of its own, so the caller's string may go away; strdup pairs with the free in the
    // destructor.
    mSymbolPath = strdup(theSymbolPath);
    // LoadModules looks at mSymbolPath only through BuildSymbolPath, which runs only with this
    // option, so giving a path switches it on.
    mOptions |= SymBuildPath;
  }
}

StackWalker::~StackWalker() {
  std::free(mSymbolPath);
  delete mInternal;
}

HANDLE StackWalker::GetCurrentThreadHandle() { return __GetCurrentThread(); }

// The results are string literals, so an entry can hold the bare pointer without owning it.
const char* StackWalker::SymTypeText(uint32_t theSymType) {
  switch (theSymType) {
    case 0:
      return "-nosymbols-";
    case 1:
      return "COFF";
    case 2:
      return "CV";
    case 3:
      return "PDB";
    case 4:
      return "-exported-";
    case 5:
      return "-deferred-";
    case 6:
      return "SYM";
    case 8:
      return "Virtual";
    case 9:
      return "DIA";
    default:
      return "-unknown-";
  }
}

bool StackWalker::BuildSymbolPath(std::string& outPath) {
  // Each piece ends in ";" and empty ones are left out, so an unset variable adds no blank
  // element. The caller's own path goes in first and so stands ahead of the rest.
  auto anAdd = [&outPath](const std::string& thePiece) {
    if (!thePiece.empty()) outPath += thePiece + ";";
  };
  auto anEnv = [](const char* theName) {
    const char* aValue = std::getenv(theName);
    return aValue != nullptr ? std::string(aValue) : std::string();
  };
  if (mSymbolPath != nullptr) anAdd(mSymbolPath);
  anAdd(".");
  char aCurrent[1024] = {};
  if (GetCurrentDirectoryA(sizeof aCurrent, aCurrent) > 0) anAdd(aCurrent);
  const std::string anExe = ExecutablePath();
  // Keeps the directory only: "/opt/game/run" adds "/opt/game". When the path could not be read
  // there is no separator and nothing is added.
  const size_t aCut = anExe.find_last_of("\\/:");
  if (aCut != std::string::npos) anAdd(anExe.substr(0, aCut));
  anAdd(anEnv("_NT_SYMBOL_PATH"));
  anAdd(anEnv("_NT_ALTERNATE_SYMBOL_PATH"));
  const std::string aRoot = anEnv("SYSTEMROOT");
  if (!aRoot.empty()) {
    anAdd(aRoot);
    anAdd(aRoot + "\\system32");
  }
  const std::string aDrive = anEnv("SYSTEMDRIVE");
  // With SYSTEMDRIVE set to "d:" the cache is "d:\websymbols"; without it the c: drive is assumed.
  const std::string aCache = aDrive.empty() ? "c:\\websymbols" : aDrive + "\\websymbols";
  anAdd("SRV*" + aCache + "*https://symbols.invalid/download/symbols");
  return true;
}

bool StackWalker::LoadModules() {
  // After one success the symbol and module lines are not printed again by this walker. Modules
  // loaded later are missing from that list, but their frames still get names, since each walk
  // asks the dynamic linker afresh.
  if (mModulesLoaded) return true;
  std::string aPath;
  if ((mOptions & SymBuildPath) != 0 && !BuildSymbolPath(aPath)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  if (!mInternal->Init((mOptions & SymBuildPath) != 0 ? aPath.c_str() : nullptr)) {
    OnDbgHelpErr("Error while initializing dbghelp.dll", 0, 0);
    SetLastError(ERROR_DLL_INIT_FAILED);
    return false;
  }
  // Remembered only on success, so a failed attempt is repeated by the next walk.
  mModulesLoaded = LoadModuleList();
  return mModulesLoaded;
}

bool StackWalker::LoadModuleList() {
  struct Module {
    std::string mImage;
    uint64_t mBase = 0;
    uint32_t mSize = 0;
  };
  std::vector<Module> aModules;
  // The callback is a C function pointer and cannot capture, so the vector travels through the
  // void pointer. Returning 0 keeps the iteration going, and OnLoadModule is called only after it
  // has ended.
  dl_iterate_phdr(
      [](dl_phdr_info* theInfo, size_t, void* theList) {
        Module aModule;
        aModule.mImage = theInfo->dlpi_name != nullptr ? theInfo->dlpi_name : "";
        uint64_t aLow = UINT64_MAX;
        uint64_t aHigh = 0;
        for (int i = 0; i < theInfo->dlpi_phnum; ++i) {
          const ElfW(Phdr)& aHeader = theInfo->dlpi_phdr[i];
          if (aHeader.p_type != PT_LOAD) continue;
          aLow = std::min<uint64_t>(aLow, aHeader.p_vaddr);
          // The memory size is used, not the file size, so zero-filled data counts too. Segments
          // at 0 with size 0x1000 and at 0x3000 with size 0x800 give a span of 0x3800, the hole
          // between them included.
          aHigh = std::max<uint64_t>(aHigh, aHeader.p_vaddr + aHeader.p_memsz);
        }
        // Without a loadable segment aLow is still at its maximum and aHigh at 0, and the module
        // is skipped.
        if (aHigh <= aLow) return 0;
        // Segment addresses are relative to the load address, so the base is that address plus the
        // lowest segment.
        aModule.mBase = theInfo->dlpi_addr + aLow;
        aModule.mSize = static_cast<uint32_t>(std::min<uint64_t>(aHigh - aLow, UINT32_MAX));
        static_cast<std::vector<Module>*>(theList)->push_back(aModule);
        return 0;
      },
      &aModules);
  for (Module& aModule : aModules) {
    // The program itself has no name in the list.
    if (aModule.mImage.empty()) aModule.mImage = ExecutablePath();
    if (aModule.mImage.empty()) continue;
    const std::string aName = FileNameOf(aModule.mImage);
    OnLoadModule(aModule.mImage.c_str(), aName.c_str(), aModule.mBase, aModule.mSize, 0,
                 SymTypeText(kSymExported), aModule.mImage.c_str(), 0);
  }
  return !aModules.empty();
}

bool StackWalker::ShowCallstack(HANDLE theThread, const WalkContext* theContext,
                                ReadProcessMemoryRoutine theReadMemory, void* theUserData) {
  std::lock_guard<std::recursive_mutex> aLock(gWalkLock);
  if (!LoadModules()) {
    SetLastError(ERROR_DLL_INIT_FAILED);
    return false;
  }
  gReadMemory = theReadMemory;
  gReadMemoryUserData = theUserData;

  std::vector<const void*> aFrames;
  if (theContext != nullptr) {
    // A context without frames leaves the list empty: the loop below does nothing and the walk
    // still reports success.
    if (theContext->mFrames != nullptr && theContext->mCount > 0)
      aFrames.assign(theContext->mFrames, theContext->mFrames + theContext->mCount);
  } else if (theThread == GetCurrentThreadHandle() || theThread == nullptr) {
    void* aBuffer[kMaxFrames];
    // The innermost address lies in this function, so a walk of the calling thread begins with
    // ShowCallstack itself.
    const int aCount = backtrace(aBuffer, kMaxFrames);
    aFrames.assign(aBuffer, aBuffer + std::max(aCount, 0));
  } else {
    // Another thread's registers cannot be had here.
    OnDbgHelpErr("GetThreadContext", GetLastError(), 0);
    return false;
  }

  // One entry serves the whole walk and is reset for each frame, so a frame without a symbol
  // cannot show the name of the one before. Handlers that want to keep an entry must copy it.
  CallstackEntry* anEntry = new CallstackEntry;
  for (size_t aStep = 0; aStep < aFrames.size(); ++aStep) {
    const uint64_t aCounter = reinterpret_cast<uintptr_t>(aFrames[aStep]);
    // Zero stands for "no caller" and marks the outermost frame, which is what ends the loop
    // further down.
    const uint64_t aReturn = aStep + 1 < aFrames.size() ? reinterpret_cast<uintptr_t>(aFrames[aStep + 1]) : 0;
    if (aCounter == aReturn) {
      OnDbgHelpErr("StackWalk64-Endless-Callstack!", 0, aCounter);
      break;
    }
    *anEntry = CallstackEntry();
    anEntry->mOffset = aCounter;
    anEntry->mSymTypeString = SymTypeText(0);
    if (aCounter != 0) {
      Dl_info anInfo{};
      // A return address points after its call: the call itself is what lies in the caller.
      const void* aLookup = reinterpret_cast<const void*>(aStep == 0 ? aCounter : aCounter - 1);
      // A call that is the last instruction of a function returns to the first byte of whatever
      // follows, and looking that up would name the wrong function. One byte back is enough, as
      // dladdr takes any address inside a symbol.
      if (dladdr(aLookup, &anInfo) == 0 || anInfo.dli_fname == nullptr) {
        // The frame is still handed to OnCallstackEntry afterwards, with its address alone.
        OnDbgHelpErr("SymGetModuleInfo64", kModuleNotFound, aCounter);
      } else {
        const std::string anImage = *anInfo.dli_fname != '\0' ? anInfo.dli_fname : ExecutablePath();
        CopyText(anEntry->mLoadedImageName, anImage.c_str());
        CopyText(anEntry->mModuleName, FileNameOf(anImage).c_str());
        anEntry->mBaseOfImage = reinterpret_cast<uintptr_t>(anInfo.dli_fbase);
        anEntry->mSymType = kSymExported;
        anEntry->mSymTypeString = SymTypeText(kSymExported);
        // dladdr knows only the dynamic symbols, so a function with internal linkage can end up
        // here with its module known but no name.
        if (anInfo.dli_sname == nullptr) {
          OnDbgHelpErr("SymGetSymFromAddr64", kInvalidAddress, aCounter);
        } else {
          CopyText(anEntry->mName, anInfo.dli_sname);
          // Measured from the return address itself, not from the address looked up: 0x1010 in a
          // function at 0x1000 gives 0x10, though 0x100F was searched.
          anEntry->mOffsetFromSmybol = aCounter - reinterpret_cast<uintptr_t>(anInfo.dli_saddr);
          int aStatus = 0;
          char* aDemangled = abi::__cxa_demangle(anInfo.dli_sname, nullptr, nullptr, &aStatus);
          // A plain C name such as "main" does not demangle and is used as it stands. "_Z3Fooi"
          // becomes "Foo(int)" here and "Foo" in mUndName, while mName keeps the raw form. The
          // text is copied before the demangler's buffer is freed.
          const std::string aFull = aStatus == 0 && aDemangled != nullptr ? aDemangled : anInfo.dli_sname;
          std::free(aDemangled);
          CopyText(anEntry->mUndFullName, aFull.c_str());
          CopyText(anEntry->mUndName, NameOnly(aFull).c_str());
        }
      }
    }
    OnCallstackEntry(aStep == 0 ? firstEntry : nextEntry, *anEntry);
    // The outermost frame is reported twice, the second time as lastEntry, so a handler can tell
    // that the walk is complete. A single frame arrives as firstEntry and then as lastEntry.
    if (aReturn == 0) {
      OnCallstackEntry(lastEntry, *anEntry);
      SetLastError(ERROR_SUCCESS);
      break;
    }
  }
  delete anEntry;
  gReadMemory = nullptr;
  gReadMemoryUserData = nullptr;
  return true;
}

void StackWalker::OnSymInit(const char* theSearchPath, uint32_t theSymOptions, const char* theUserName) {
  char aBuffer[4096];
  std::snprintf(aBuffer, sizeof aBuffer, "SymInit: Symbol-SearchPath: '%s', symOptions: %d, UserName: '%s'\n",
                theSearchPath, static_cast<int>(theSymOptions), theUserName);
  OnOutput(aBuffer);
  OSVERSIONINFOA aVersion{};
  // GetVersionExA reads this field to learn which structure it was given, so it must be set before
  // the call.
  aVersion.dwOSVersionInfoSize = sizeof aVersion;
  if (GetVersionExA(&aVersion)) {
    std::snprintf(aBuffer, sizeof aBuffer, "OS-Version: %d.%d.%d (%s)\n",
                  static_cast<int>(aVersion.dwMajorVersion), static_cast<int>(aVersion.dwMinorVersion),
                  static_cast<int>(aVersion.dwBuildNumber), aVersion.szCSDVersion);
    OnOutput(aBuffer);
  }
}

void StackWalker::OnLoadModule(const char* theImage, const char* theModule, uint64_t theBaseAddress,
                               uint32_t theSize, uint32_t theResult, const char* theSymType,
                               const char* thePdbName, uint64_t theFileVersion) {
  char aBuffer[4096];
  if (theFileVersion == 0) {
    std::snprintf(aBuffer, sizeof aBuffer, "%s:%s (%p), size: %d (result: %d), SymType: '%s', PDB: '%s'\n",
                  theImage, theModule, reinterpret_cast<void*>(theBaseAddress), static_cast<int>(theSize),
                  static_cast<int>(theResult), theSymType, thePdbName);
  } else {
    // The version packs four 16-bit numbers, the highest first: 0x0001000200030004 prints as
    // 1.2.3.4. A version of 0 means unknown and takes the shorter line above.
    std::snprintf(aBuffer, sizeof aBuffer,
                  "%s:%s (%p), size: %d (result: %d), SymType: '%s', PDB: '%s', fileVersion: %d.%d.%d.%d\n",
                  theImage, theModule, reinterpret_cast<void*>(theBaseAddress), static_cast<int>(theSize),
                  static_cast<int>(theResult), theSymType, thePdbName, int((theFileVersion >> 48) & 0xFFFF),
                  int((theFileVersion >> 32) & 0xFFFF), int((theFileVersion >> 16) & 0xFFFF),
                  int(theFileVersion & 0xFFFF));
  }
  OnOutput(aBuffer);
}

void StackWalker::OnCallstackEntry(CallstackEntryType theType, CallstackEntry& theEntry) {
  // lastEntry repeats a frame that is already printed, and an address of 0 has nothing to show.
  if (theType == lastEntry || theEntry.mOffset == 0) return;
  // Takes the most telling name there is: with parameters, then without, then the raw symbol.
  const char* aName = theEntry.mUndFullName[0] != '\0' ? theEntry.mUndFullName
                      : theEntry.mUndName[0] != '\0'   ? theEntry.mUndName
                      : theEntry.mName[0] != '\0'      ? theEntry.mName
                                                       : "(function-name not available)";
  char aBuffer[4 * kMaxNameLength];
  // ShowCallstack does not fill in a source file, so its frames are printed by address and module
  // instead of file and line.
  if (theEntry.mLineFileName[0] == '\0') {
    const char* aModule =
        theEntry.mModuleName[0] != '\0' ? theEntry.mModuleName : "(module-name not available)";
    std::snprintf(aBuffer, sizeof aBuffer, "%p (%s): %s: %s\n", reinterpret_cast<void*>(theEntry.mOffset),
                  aModule, "(filename not available)", aName);
  } else {
    std::snprintf(aBuffer, sizeof aBuffer, "%s (%d): %s\n", theEntry.mLineFileName,
                  static_cast<int>(theEntry.mLineNumber), aName);
  }
  OnOutput(aBuffer);
}

// Only prints; whether the walk goes on is up to the caller, which continues after a failed lookup
// but stops when a thread's frames cannot be had.
void StackWalker::OnDbgHelpErr(const char* theFunctionName, uint32_t theLastError, uint64_t theAddress) {
  char aBuffer[4096];
  std::snprintf(aBuffer, sizeof aBuffer, "ERROR: %s, GetLastError: %d (Address: %p)\n", theFunctionName,
                static_cast<int>(theLastError), reinterpret_cast<void*>(theAddress));
  OnOutput(aBuffer);
}

void StackWalker::OnOutput(const char* theText) { OutputDebugStringA(theText); }

}  // namespace BorlLib
