// Start-up: Init on the main thread, the loading thread's work behind the loading screen, and the hand-over
// of what that thread built once it has ended.
#include "Corvane/App/GameApp.h"
#include "Corvane/App/GameAppTools.h"

#include "AELib/CompositionMgr.h"
#include "BorlLib/FaynBassMusicInterface.h"
#include "Corvane/App/MapScreenHackWidget.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/WidgetRemoval.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/App/WidescreenBoardWidget.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/BallAtlas.h"
#include "Corvane/Effects/ProxBombManager.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/UnderDialogWidget.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/LoadingScreen.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>

namespace Fayn {

bool gInitialProfLoadSuccessful = false;

namespace {

// The groups every start loads on the loading thread, and those a first run loads once more (the boss
// groups, so that their files are read while the player watches the storm) and unloads again.
const std::vector<const char*> kBaseGroups = {"CommonGame", "MainSounds", "MenuRelated"};
const std::vector<const char*> kOptionalGroups = {"CommonBoss", "Boss1", "Boss2",       "Boss3",
                                                  "Boss4",      "Boss5", "Boss6Common", "GrottoSounds"};

// Fixed tasks of the planned total: the two level files, thumbnails, groups' extras, the ball shadow and
// the music. Not all of them are reported done: the count ends 148 short and the bar jumps at the end.
const int kFixedTasks = 50 + 50 + 70 + 103 + 3 + 50;

const int kMaxThumbnails = 70;
// Short beside the screen's stages: an unpaced recording takes its updates back to back until loading
// begins, and each poll's wait adds updates to the stream before it.
const uint32_t kCanLoadPollMicros = 10000;

struct PreloadedComposition {
  const char* mPath;
  const char* mPrefix;
};
const PreloadedComposition kPreloadedCompositions[] = {{"pax/Tikis.pax", "_BOSS_DOCTOR"},
                                                       {"pax/Tikis2D.pax", "_BOSS_DOCTOR"},
                                                       {"pax/BossDoctorShields.pax", "_BOSS_DOCTOR"},
                                                       {"pax/cloakedboss.pax", "_BOSSES"}};

struct PooledEffect {
  const char* mName;
  int mCopies;
};
const PooledEffect kPooledEffects[] = {{"StoneBossProjSparks", 20},
                                       {"StoneBossProjExplosion", 20},
                                       {"StoneBossEyes", 2},
                                       {"StoneBossProj", 20},
                                       {"BPI", 5},
                                       {"RPI", 5},
                                       {"GPI", 5},
                                       {"YPI", 5},
                                       {"WPI", 5},
                                       {"PPI", 5}};

const int kTorchRecords = 4;
const int kVolcanoRecords = 12;

const wchar_t* const kTempProfileName = L"/temp";

bool IsTempProfile(const UserProfile* theProfile) {
  return theProfile != nullptr && StringToLower(theProfile->mName) == kTempProfileName;
}

}  // namespace

void GameApp::Init() {
  FaynApp::Init();
  // A shutdown during the framework's start (another copy running) leaves nothing to load.
  if (mShutdown) return;
  LoadResourceManifest();
  LoadProperties();
  ConvertMiscImages();

  // The loading screen's own group may miss pieces: it draws what it has.
  mResourceManager->LoadResources("LoadScreen");
  if (!ExtractLoadScreenResources(mResourceManager)) ShowResourceError(true);
  if (!mResourceManager->LoadResources("Init") || !ExtractInitResources(mResourceManager))
    ShowResourceError(true);
  if (!mResourceManager->LoadResources("Main") || !ExtractMainResources(mResourceManager))
    ShowResourceError(true);

  SetCursorImage(0, IMAGE_CURSOR_POINTER);
  SetCursorImage(1, IMAGE_CURSOR_HAND);
  SetCursorImage(2, IMAGE_CURSOR_DRAGGING);
  SetCursorImage(3, IMAGE_CURSOR_TEXT);

  mMusic = dynamic_cast<BorlLib::FaynBassMusicInterface*>(mMusicInterface);
  if (mMusic != nullptr) mMusic->LoadDualTrackMusic("music/vimu.mo3", 0, 0.0, true, false);

  ShowLoadingScreen();

  // The internet manager keeps no pending text on this host: nothing to clear.

  if (mUnderDialogWidget == nullptr) mUnderDialogWidget = new UnderDialogWidget();
  mUnderDialogWidget->CreateImages();
  mUnderDialogWidget->Resize(0, 0, mWidth, mHeight);
  mWidgetManager->AddWidget(mUnderDialogWidget);
  mUnderDialogWidget->SetVisible(false);
  if (mConsoleRequested || mDebugKeysEnabled) MakeCommandConsole();
}

void GameApp::ShowLoadingScreen() {
  mLoadingScreen = new LoadingScreen();
  mLoadingScreen->Resize(0, 0, mWidth, mHeight);
  mWidgetManager->AddWidget(mLoadingScreen);
  mWidgetManager->SetFocus(mLoadingScreen);
  StartLoadingThread();
}

void GameApp::LoadingScreenCallback() {
  if (mLoadingScreen != nullptr) mWidgetManager->BringToFront(mLoadingScreen);
}

void GameApp::FailStart(const std::string& theMessage) {
  if (!theMessage.empty()) Popup(theMessage);
  mStartupFailed.store(true, std::memory_order_release);
  // From the loading thread this only asks: the main loop shuts down at its next pass.
  Shutdown();
}

bool GameApp::LoadGroupsCounted(const std::vector<const char*>& theGroups) {
  for (const char* aGroup : theGroups) {
    mResourceManager->StartLoadResources(aGroup);
    while (!mShutdown && mResourceManager->LoadNextResource()) mCompletedLoadingThreadTasks.fetch_add(1);
    if (mShutdown) return false;
    if (mResourceManager->HadError()) {
      ShowResourceError(false);
      FailStart("");
      return false;
    }
  }
  return true;
}

void GameApp::LoadLevelThumbnails() {
  const std::string aFolder = GameUsesHighResArt() ? "levelthumbs/" : "levelthumbs_lowres/";
  for (size_t i = 0; i < mLevelMgr->mLevels.size() && mLevelThumbnails.size() < kMaxThumbnails; ++i) {
    const Level* aLevel = mLevelMgr->mLevels[i];
    if (aLevel->mBoss != nullptr || aLevel->mId.find("boss") != std::string::npos) continue;
    // A missing picture is kept as an empty entry: the map draws none for that level.
    DDImage* anImage = GetImage(aFolder + aLevel->mId + "_thumb", true, true);
    mLevelThumbnails.emplace_back(int32_t(i), anImage);
  }
}

void GameApp::MakeBallShadow() {
  SharedImageRef aShadow = mResourceManager->GetImage("IMAGE_BALL_SHADOW");
  Image* aSource = aShadow;
  if (aSource == nullptr) return;
  auto* aDarkShadow = new MemoryImage();
  aDarkShadow->Create(aSource->mWidth, aSource->mHeight);
  aDarkShadow->mRows = aSource->mRows;
  aDarkShadow->mColumns = aSource->mColumns;
  {
    Graphics g(aDarkShadow);
    g.SetColorizeImages(true);
    g.SetColor(Color(0, 0, 0, 96));
    g.DrawImage(aSource, 0, 0);
  }
  aShadow = SharedImageRef();
  if (!mResourceManager->ReplaceImage("IMAGE_BALL_SHADOW", aDarkShadow)) delete aDarkShadow;
}

void GameApp::FillEffectPools() {
  // The head keeps boiling past the end of its time line. Without its file there is nothing to keep on.
  if (PIEffect* aHead = GetPIEffect("Boiling Devil Head", false); aHead != nullptr)
    aHead->mEmitAfterTimeline = true;
  mCompletedLoadingThreadTasks.fetch_add(1);
  // A half whose file did not load stays null and is never lent.
  for (int i = 0; i < kTorchRecords; ++i) {
    CachedTorchEffect aTorch;
    aTorch.mFlame = GetPIEffect("torchflame", true);
    aTorch.mFlameOut = GetPIEffect("torchflameout", true);
    mTorchEffects.push_back(aTorch);
    mCompletedLoadingThreadTasks.fetch_add(1);
  }
  for (int i = 0; i < kVolcanoRecords; ++i) {
    CachedVolcanoEffect aVolcano;
    aVolcano.mProjectile = GetPIEffect("Devil Projectile", true);
    aVolcano.mExplosion = GetPIEffect("Devil Explosion", true);
    mVolcanoEffects.push_back(aVolcano);
    mCompletedLoadingThreadTasks.fetch_add(1);
  }
  GetPIEffect("FlySwarm", false);

  for (const PooledEffect& aPooled : kPooledEffects) {
    const std::string aName = StringToUpper(aPooled.mName);
    auto* anEffect = new PIEffect();
    const bool isLoaded = anEffect->LoadEffect("IMAGES/1200/PARTICLES/" + aName + "/" + aName + ".PPF");
    mCompletedLoadingThreadTasks.fetch_add(1);
    // No pool for an effect that did not load: requests for it go to its file, which answers null.
    if (!isLoaded) {
      delete anEffect;
      continue;
    }
    std::vector<GenericCachedEffect> aPool;
    aPool.emplace_back(anEffect);
    for (int i = 1; i < aPooled.mCopies; ++i) aPool.emplace_back(anEffect->Duplicate());
    for (GenericCachedEffect& anOld : mGenericCachedEffects[aName]) delete anOld.mEffect;
    mGenericCachedEffects[aName] = std::move(aPool);
  }
}

void GameApp::LoadingThreadProc() {
  mLoadingThreadWaiting.store(true, std::memory_order_release);
  while (mLoadingScreen == nullptr || !mLoadingScreen->CanLoad()) {
    if (mShutdown) {
      mLoadingThreadWaiting.store(false, std::memory_order_release);
      return;
    }
    usleep(kCanLoadPollMicros);
  }
  mLoadingThreadWaiting.store(false, std::memory_order_release);

  int aTotal = kFixedTasks;
  for (const char* aGroup : kBaseGroups) aTotal += mResourceManager->GetNumResources(aGroup);
  const int anExtractTasks = int(0.05f * float(aTotal));
  aTotal += int(kBaseGroups.size()) * anExtractTasks;
  bool isFirstRun = true;
  RegistryReadBoolean("FirstTime", &isFirstRun);
  if (isFirstRun)
    for (const char* aGroup : kOptionalGroups) aTotal += mResourceManager->GetNumResources(aGroup);
  mNumLoadingThreadTasks.store(aTotal);

  delete mLevelMgr;
  mLevelMgr = new LevelMgr();
  delete mHardLevelMgr;
  mHardLevelMgr = new LevelMgr();
  mHardLevelMgr->mIsHardMode = true;
  mLevelMgr->mFileName = mLevelFile;
  mHardLevelMgr->mFileName = mHardLevelFile;
  if (!mLevelMgr->LoadLevels(mLevelFile)) {
    FailStart(mLevelMgr->GetErrorText());
    return;
  }
  mCompletedLoadingThreadTasks.fetch_add(50);
  if (!mHardLevelMgr->LoadLevels(mHardLevelFile)) {
    FailStart("Hard level xml error: " + mHardLevelMgr->GetErrorText());
    return;
  }
  mCompletedLoadingThreadTasks.fetch_add(50);

  // The constructor makes the manager; an application made without one still starts.
  if (mProfileMgr == nullptr) mProfileMgr = new ProfileMgr();
  // Temporaries of saves killed before this run began are swept; a live save holds its own.
  SweepStaleTemporaries(mStartTime);
  // A list that failed to load stays reported as failed: the first screen tells the player what was set
  // aside. Nothing is erased on a start, not even with no player left: the files stay for the next save.
  gInitialProfLoadSuccessful = mProfileMgr->Load();
  // A list made again from the players' files is written at once, so the next start finds it; a replay
  // writes nothing.
  if (!gInitialProfLoadSuccessful && mProfileMgr->GetNumProfiles() > 0 && !mPlayingDemoBuffer)
    mProfileMgr->Save();
  if (mProfileMgr->HasTempProfile()) mProfileMgr->DeleteProfile(kTempProfileName);
  if (mProfileMgr->GetNumProfiles() == 0) {
    mProfile = mProfileMgr->AddProfile(kTempProfileName);
    if (mProfile == nullptr) mProfile = mProfileMgr->GetProfile(kTempProfileName);
    if (gDDS != nullptr) gDDS->ChangeProfile(mProfile);
  }

  LoadLevelThumbnails();

  std::vector<const char*> aGroups = kBaseGroups;
  if (isFirstRun) aGroups.insert(aGroups.end(), kOptionalGroups.begin(), kOptionalGroups.end());
  if (!LoadGroupsCounted(aGroups)) return;
  if (isFirstRun) {
    for (const char* aGroup : kOptionalGroups) mResourceManager->DeleteResources(aGroup);
    RegistryWriteBoolean("FirstTime", false);
  }

  MakeBallShadow();
  mCompletedLoadingThreadTasks.fetch_add(1);

  for (const char* aGroup : kBaseGroups) {
    if (!ExtractResourcesByName(mResourceManager, aGroup)) {
      ShowResourceError(false);
      FailStart("");
      return;
    }
    mCompletedLoadingThreadTasks.fetch_add(anExtractTasks);
  }
  // The balls' pictures share one texture, so that a chain of mixed colours draws in a few batches.
  if (Is3DAccelerated())
    PackBallImages(std::min(D3DInterface::sMaxTextureWidth, D3DInterface::sMaxTextureHeight));

  // Loaded once so that later copies are made from memory; the copies themselves are not needed now.
  for (const PreloadedComposition& aComposition : kPreloadedCompositions)
    delete LoadComposition(aComposition.mPath, aComposition.mPrefix);

  if (mMusic != nullptr) mMusic->LoadDualTrackMusic("music/vimu.mo3", 0, 0.0, false, true);
  mCompletedLoadingThreadTasks.fetch_add(50);

  FillEffectPools();

  // Nobody has entered a name yet: the first level starts behind the name dialog.
  if (mProfileMgr->GetNumProfiles() == 0 || IsTempProfile(mProfile)) {
    mFirstMenuShow = false;
    StartAdvModeFirstTime();
  }
}

void GameApp::LoadingThreadCompleted() {
  FaynApp::LoadingThreadCompleted();
  // A developer tool runs on the loaded data and ends the program before any menu shows.
  if (!gDevTool.empty()) DoExit(mLoadingFailed ? 1 : RunDevTool(this, gDevTool));
  delete mProxBombManager;
  mProxBombManager = new ProxBombManager();
  // The first run's playfield is the main thread's from here on; the hand-over shows it.
  if (mFirstRunBoard != nullptr) {
    mBoard = mFirstRunBoard;
    mFirstRunBoard = nullptr;
  }
  if (!mLoadingFailed && mLoadingScreen != nullptr) mLoadingScreen->LoadingComplete();
}

void GameApp::ReleaseStartupObjects() {
  // The loading thread may still be at work on the objects below.
  if (mLoadingThreadStarted && !mLoadingThreadCompleted) {
    Shutdown();
    WaitForLoadingThread();
  }
  RemoveAndDelete(mLoadingScreen);
  RemoveAndDelete(gWidescreenBoardWidget);
  RemoveAndDelete(mUnderDialogWidget);
  RemoveAndDelete(mMapScreenHackWidget);
  delete mFirstRunBoard;
  mFirstRunBoard = nullptr;
  for (auto& aThumbnail : mLevelThumbnails) delete aThumbnail.second;
  mLevelThumbnails.clear();
  delete mProxBombManager;
  mProxBombManager = nullptr;
}

}  // namespace Fayn
