// The game application's crash handling: the crash archive and its report, the assert handler and the
// upload of crash archives.
#include "BorlLib/DebugHelp.h"
#include "BorlLib/PathUtils.h"
#include "BorlLib/StringUtils.h"
#include "BorlLib/Zip.h"
#include "Corvane/App/FatalSignalReport.h"
#include "Corvane/App/GameApp.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Foundation/SystemInfo.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Renderer/SharedRenderTarget.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include "Files/FileSystem.h"
#include "Memory/MemoryStatus.h"
#include "System/SysInfo.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace Fayn {

// Gathers what is known of a crash or a failed assert into a numbered zip in the crash folder,
// tells the player about it, and copies it to upload folders. BetaAssertHandle writes the head of
// the assertion report, then HandleCrash appends the statistics and packs report, video log,
// player files and dumps. NotifyNewCrashZip and the upload procedure later find the archives by
// their names alone, so GetCrashZipName and GetCrashDumpName are the contract between the steps.
// The two flags hold for the whole process and are not reset here.
std::atomic<bool> gDidCrashHandler{false};
// Limits the zip error message to one per run, however many entries of an archive fail.
std::atomic<bool> gDidCrashError{false};

namespace {

// Archive numbers run from 0 to 999. The upload loop uses this limit for dumps too, so raising
// kCrashDumps alone would leave the higher dumps unvisited there.
constexpr int kCrashZipNames = 1000;
constexpr int kCrashDumps = 1000;
constexpr const char* kCrashReportName = "crash.txt";
// The registry value holding the full path of the archive the player was last told about.
constexpr const char* kLastNoticeValue = "LastCrashZipNotice";

// A missing path and a folder both give false; stat follows links, so a link to a file counts as a
// file.
bool IsRegularFile(const std::string& thePath) {
  struct stat aStat {};
  return stat(thePath.c_str(), &aStat) == 0 && S_ISREG(aStat.st_mode);
}

}  // namespace

// Callers append file names directly to the result, so it has to end with a separator.
std::string GameApp::GetCrashFolder() { return GetMacPreferenceFolder(); }

// An index of -1 asks for the first unused name; another index is just formatted into the name,
// whether or not the file exists.
std::string GameApp::GetCrashZipName(int theIndex) {
  if (theIndex != -1)
    return StrFormat("%sVimu2 Crash Data SUBMIT THIS FILE ASAP %d.zip", GetCrashFolder().c_str(), theIndex);
  // The crash files are looked at directly, never through a demo's recorded answers.
  for (int anIndex = 0; anIndex < kCrashZipNames; ++anIndex) {
    std::string aName = GetCrashZipName(anIndex);
    if (!Fayn::FileExists(aName)) return aName;
  }
  // With all 1000 names taken the last one is given again, and HandleCrash then replaces archive
  // 999.
  return GetCrashZipName(kCrashZipNames - 1);
}

// Product name and version are part of the name, so dumps written under another version are not
// found by these loops.
std::string GameApp::GetCrashDumpName(int theNumber) {
  return StrFormat("%s%s %s Crash %d.mdmp", GetCrashFolder().c_str(), mProdName.c_str(),
                   mProductVersion.c_str(), theNumber);
}

void DoCrashError() {
  // exchange returns the old value, so if two threads fail together just one gets past this line.
  if (gDidCrashError.exchange(true) || gApp == nullptr) return;
  gApp->Popup(
      "There was a problem creating a zip file of your crash information.\n"
      "Please report this problem at once to support@pellacord.example. Thank you!");
}

// Builds the text from whatever is available: without an active 3D device anInfo returns empty
// strings, and the fallback sentences take the place of the device's lines.
std::string GameApp::GetCrashStatistics() {
  RenderDevice3D* aDevice =
      mDDInterface != nullptr && Is3DAccelerated() ? mDDInterface->mD3DInterface : nullptr;
  auto anInfo = [aDevice](RenderDevice3D::EInfoString theKind) {
    return aDevice != nullptr ? aDevice->GetInfoString(theKind) : std::string();
  };
  std::string aStats;
  if (aDevice != nullptr) {
    aStats += StrFormat("BackBuffer: %s", anInfo(RenderDevice3D::INFOSTRING_BackBufferSize).c_str());
    aStats += StrFormat("  DisplayMode: %s", anInfo(RenderDevice3D::INFOSTRING_DisplayMode).c_str());
  }
  const std::string anAdapter = anInfo(RenderDevice3D::INFOSTRING_Adapter);
  aStats += "\n" + (anAdapter.empty() ? std::string("No Adapter Info Available") : anAdapter);
  const std::string aDllVersion = anInfo(RenderDevice3D::INFOSTRING_DrvProductVersion);
  aStats += "\n" + (aDllVersion.empty() ? std::string("No D3D Version Information Available")
                                        : "D3D DLL Version: " + aDllVersion);
  aStats += GetOSVersionString();
  std::vector<std::string> aProcessors;
  GetProcessorInfoStrings(aProcessors);
  for (const std::string& aProcessor : aProcessors) aStats += "\n" + aProcessor;
  MEMORYSTATUS aMemory{};
  aMemory.dwLength = sizeof aMemory;
  GlobalMemoryStatus(&aMemory);
  constexpr uint32_t kMB = 1048576;
  // The division drops the remainder, so 1572864 free bytes are printed as 1MB. The casts to int
  // match the %d conversions.
  aStats += StrFormat("\nMemLoad %d%% Phys %d/%dMB Page %d/%dMB Virt %d/%dMB\n", int(aMemory.dwMemoryLoad),
                      int(aMemory.dwAvailPhys / kMB), int(aMemory.dwTotalPhys / kMB),
                      int(aMemory.dwAvailPageFile / kMB), int(aMemory.dwTotalPageFile / kMB),
                      int(aMemory.dwAvailVirtual / kMB), int(aMemory.dwTotalVirtual / kMB));
  const std::string aTextureMemory = anInfo(RenderDevice3D::INFOSTRING_TextureMemory);
  aStats += aTextureMemory.empty() ? std::string("No D3D Texture Memory Information Available")
                                   : "D3D Texture Memory: " + aTextureMemory;
  const std::string aResources = anInfo(RenderDevice3D::INFOSTRING_ResourceStats);
  aStats += aResources.empty() ? std::string("\n") : "\nD3D Resources: " + aResources;
  const std::string aPool =
      mSharedRenderTargetPool != nullptr ? mSharedRenderTargetPool->GetInfoString() : "";
  aStats += aPool.empty() ? std::string("\n") : "\nD3D RTPool: " + aPool;
  aStats += "\ngame version: " + mProductVersion;
  return aStats;
}

// The first call in a run builds the archive. Later calls make none and just delete the numbered
// dumps, from 0 up to the first missing number: with dumps 0, 1 and 3 on disk, 3 stays.
void GameApp::HandleCrash(bool isAssert) {
  if (gDidCrashHandler.exchange(true)) {
    for (int aNumber = 0; aNumber < kCrashDumps; ++aNumber) {
      const std::string aDump = GetCrashDumpName(aNumber);
      if (!Fayn::FileExists(aDump)) break;
      DeleteFileA(aDump.c_str());
    }
    return;
  }
  const std::string aZipName = GetCrashZipName(-1);
  // Matters when the numbers have run out, as the name then belongs to an existing archive.
  DeleteFileA(aZipName.c_str());
  BorlLib::HZIP aZip = BorlLib::CreateZipZ(aZipName.c_str(), "");
  if (aZip == nullptr) {
    DoCrashError();
    return;
  }
  // A notice given for an archive of this name before was for another archive.
  std::string aNoticed;
  // Example: the player was told of archive 0 and deleted it, and this crash takes number 0 again.
  // With the old value kept, NotifyNewCrashZip would see an equal name and stay silent.
  if (RegistryReadString(kLastNoticeValue, &aNoticed) && aNoticed == aZipName)
    RegistryWriteString(kLastNoticeValue, std::string());

  std::string aLastUser;
  if (!RegistryReadString("LastUser", &aLastUser)) aLastUser.clear();
  const std::string aFolder = GetCrashFolder();
  // The assertion path must stay the same as the one built in BetaAssertHandle, or the expression
  // and call stack would be missing from the archive.
  const std::string aReportName =
      isAssert ? aFolder + "ASSERTION - " + mProdName + ".txt" : aFolder + kCrashReportName;
  const char* anEntryName = isAssert ? "assert.txt" : kCrashReportName;
  const std::string aStats = GetCrashStatistics();
  // Opened for appending, so text already in the report stays ahead of the statistics.
  if (FILE* aReport = std::fopen(aReportName.c_str(), "at")) {
    const bool is3D = mDDInterface != nullptr && mDDInterface->mIs3D;
    std::fprintf(aReport, "\n\nLAST USER NAME WAS %s\n\nIs 3D: %s, Is HiRes: %s\n\nSystem stats: %s\n",
                 aLastUser.c_str(), is3D ? "TRUE" : "FALSE", mHiRes ? "TRUE" : "FALSE", aStats.c_str());
    std::fclose(aReport);
  }
  bool isReportPacked = BorlLib::ZipAdd(aZip, anEntryName, aReportName.c_str()) == BorlLib::ZR_OK;
  if (!isReportPacked) DoCrashError();

  const std::string aVideoLog = aFolder + "video_log.txt";
  if (Fayn::FileExists(aVideoLog)) BorlLib::ZipAdd(aZip, "video_log.txt", aVideoLog.c_str());

  const std::string aUsers = aFolder + "users/";
  for (const std::string& aName : BorlLib::GetFilesInDirectory(aUsers + "*.*")) {
    if (BorlLib::StrEquals(aName, ".", false) || BorlLib::StrEquals(aName, "..", false)) continue;
    // Folders (the damaged files set aside) are not player files.
    if (!IsRegularFile(aUsers + aName)) continue;
    // Player files are copied into the archive and stay on disk, unlike dumps and the report.
    if (BorlLib::ZipAdd(aZip, ("users\\" + aName).c_str(), (aUsers + aName).c_str()) != BorlLib::ZR_OK)
      DoCrashError();
  }

  // Dumps are expected to be numbered without gaps. One that cannot be added stays on disk, and
  // the loop goes on to the next.
  for (int aNumber = 0; aNumber < kCrashDumps; ++aNumber) {
    const std::string aDump = GetCrashDumpName(aNumber);
    if (!Fayn::FileExists(aDump)) break;
    if (BorlLib::ZipAdd(aZip, StrFormat("crash %d.mdmp", aNumber).c_str(), aDump.c_str()) == BorlLib::ZR_OK)
      DeleteFileA(aDump.c_str());
    else
      DoCrashError();
  }

  // The report is erased only after a successful close, because an archive that failed to close
  // cannot stand in for it.
  if (BorlLib::CloseZipZ(aZip) != BorlLib::ZR_OK) {
    DoCrashError();
    isReportPacked = false;
  }
  // A report left behind would be packed again with the next crash.
  if (isReportPacked) DeleteFileA(aReportName.c_str());
}

void GameApp::NotifyNewCrashZip() {
  std::string aNewest;
  uint32_t aNewestDate = 0;
  // Runs through all the numbers without stopping at a gap, since the player may have deleted
  // earlier archives.
  for (int anIndex = 0; anIndex < kCrashZipNames; ++anIndex) {
    const std::string aName = GetCrashZipName(anIndex);
    if (!IsRegularFile(aName)) continue;
    const uint32_t aDate = GetFileDate(aName);
    // On equal dates the higher number wins: if archives 3 and 4 carry the same date, 4 is
    // announced.
    if (aNewest.empty() || aDate >= aNewestDate) {
      aNewest = aName;
      aNewestDate = aDate;
    }
  }
  if (aNewest.empty()) return;
  std::string aNoticed;
  if (RegistryReadString(kLastNoticeValue, &aNoticed) && aNoticed == aNewest) return;
  RegistryWriteString(kLastNoticeValue, aNewest);
  Popup(
      "Information about a crash of the game was saved. It is important to us: please send the file to "
      "support@pellacord.example. You may delete it afterwards.\n" +
      aNewest);
}

// Shows the assert first, then records it. The result of MyAssertHandle is returned unchanged on
// each path, so the reporting does not affect what the caller does next.
bool BetaAssertHandle(const char* theExpression, const char* theMessage, const char* theFile,
                      const char* theFunction, int theLine) {
  const bool aResult = BorlLib::MyAssertHandle(theExpression, theMessage, theFile, theFunction, theLine);
  GameApp* anApp = gApp;
  if (anApp == nullptr) return aResult;
  // The report starts with what the message showed, and the program's own account.
  if (!gDidCrashHandler.load()) {
    // The flag is only read before this block, not set. Setting it here would send HandleCrash
    // below into its branch for repeated calls, and no archive would be made.
    BorlLib::MyStackWalker aWalker("BetaAssertHandle", "Fayn::FaynAppBase::Start");
    aWalker.ShowCallstack();
    const std::string aReportName = anApp->GetCrashFolder() + "ASSERTION - " + anApp->mProdName + ".txt";
    if (FILE* aReport = std::fopen(aReportName.c_str(), "at")) {
      std::fprintf(aReport, "%s\n%s", anApp->GetGameSEHInfo().c_str(),
                   BorlLib::AssertMessageText(theExpression, theMessage, aWalker.mCollected, "").c_str());
      std::fclose(aReport);
    }
  }
  anApp->HandleCrash(true);
  return aResult;
}

// The pointer must be a GameApp, as the cast checks nothing, and the application has to outlive
// the thread.
void GameApp::StartInternalCrashUploadThreadProcStub(void* theApp) {
  static_cast<GameApp*>(theApp)->StartInternalCrashUploadThreadProc();
}

void GameApp::StartInternalCrashUploadThreadProc() {
  char aBuffer[1024];
  DWORD aSize = sizeof aBuffer;
  const std::string aComputer = GetComputerNameA(aBuffer, &aSize) ? "_" + std::string(aBuffer) + "_" : "";
  // GetComputerNameA overwrote the size with the length of the name, so the full capacity is set
  // again for the next call.
  aSize = sizeof aBuffer;
  const std::string aUser = GetUserNameA(aBuffer, &aSize) ? "_" + std::string(aBuffer) : "";
  // With version 1.0, computer PC and user Ann the prefix is "VIMU2 CRASH_1.0_PC__Ann"; a name
  // that cannot be read is left out.
  const std::string aPrefix = "VIMU2 CRASH_" + mProductVersion + aComputer + aUser;
  // The first folder that takes the copy. A copy never replaces a file there: two dumps sent in one second
  // would otherwise share a name, and the first would be lost once erased here.
  auto aCopy = [this](const std::string& theSource, const std::string& theTargetName) {
    for (const std::string& aFolder : mCrashUploadFolders) {
      if (aFolder.empty()) continue;
      if (CopyFileA(theSource.c_str(), AddTrailingSlash(aFolder).append(theTargetName).c_str(), TRUE))
        return true;
    }
    return false;
  };
  // Each index is tried as an archive and as a dump, and gaps do not end the loop. Whatever finds
  // no folder to take it stays on disk for a later run.
  for (int anIndex = 0; anIndex < kCrashZipNames; ++anIndex) {
    const std::string anArchive = GetCrashZipName(anIndex);
    if (Fayn::FileExists(anArchive)) {
      const std::string aTarget =
          aPrefix + StrFormat("_%d_", int(std::time(nullptr))) + GetFileName(anArchive);
      if (aCopy(anArchive, aTarget)) DeleteFileA(anArchive.c_str());
    }
    const std::string aDump = GetCrashDumpName(anIndex);
    if (Fayn::FileExists(aDump)) {
      const std::string aTarget = aPrefix + StrFormat("_%d_minidump.zip", int(std::time(nullptr)));
      // One temporary name serves all dumps, so it is deleted on success and on failure before the
      // next dump uses it.
      const std::string aTemporary = GetCrashFolder() + "crash_tmp.zip";
      BorlLib::HZIP aZip = BorlLib::CreateZipZ(aTemporary.c_str(), "");
      if (aZip == nullptr) continue;
      const bool isAdded =
          BorlLib::ZipAdd(aZip, StrFormat("crash %d.mdmp", anIndex).c_str(), aDump.c_str()) == BorlLib::ZR_OK;
      // Closed even when adding failed, so the handle is released, and before the copy, so that
      // the file is complete when it is read.
      const bool isClosed = BorlLib::CloseZipZ(aZip) == BorlLib::ZR_OK;
      if (isAdded && isClosed && aCopy(aTemporary, aTarget)) {
        DeleteFileA(aTemporary.c_str());
        DeleteFileA(aDump.c_str());
      } else {
        DeleteFileA(aTemporary.c_str());
      }
    }
  }
}

}  // namespace Fayn
