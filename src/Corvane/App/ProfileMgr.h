// Every player profile of the installation, keyed by name (letter case ignored), with the profile list
// file "users/users.dat" and the challenge high scores of "users/hs.dat". At most 200 profiles exist; the
// key "/temp" names the temporary profile of a first start. Pointers to profiles stay valid until their
// entry is removed. Load runs on the loading thread before the main thread uses the manager; there is no
// lock.
#pragma once

#include "Corvane/App/GauntletHighScores.h"
#include "Corvane/App/UserProfile.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <map>
#include <vector>

namespace Fayn {

class DataSync;

class ProfileMgr {
 public:
  typedef std::map<FaynString, UserProfile, WStringLessNoCase> ProfileMap;

  static const int kMaxProfiles = 200;

  GauntletHSTable mHighScores;
  ProfileMap mProfiles;
  int mNextProfileId;
  int mNextUseStamp;

 public:
  ProfileMgr();
  virtual ~ProfileMgr();

  // Reads hs.dat, then users.dat. A damaged file (of another version, cut short, unreadable, no regular
  // file) is moved aside alone into users/damaged/. False when the list was: the players are then made
  // again from their details files that read, each under its file's name ("user2"), their own files kept
  // in use. A missing file is no error.
  bool Load();
  // Writes users.dat and hs.dat; false, each failed file left whole, when either could not be written.
  bool Save();
  // The profile list; reading throws DataReaderException on another version or data that ends early.
  void SyncState(DataSync& theSync);

  // Null when the name exists in any letter case.
  UserProfile* AddProfile(const FaynString& theName);
  // Loads the profile's details and gives it the next use stamp; null when absent.
  UserProfile* GetProfile(const FaynString& theName);
  UserProfile* GetAnyProfile();
  bool HasTempProfile();
  UserProfile* RenameTempProfile(const FaynString& theName);
  bool RenameProfile(const FaynString& theFrom, const FaynString& theTo);
  // Also removes the player's high scores.
  bool DeleteProfile(const FaynString& theName);
  // The temporary profile of a first start, its details not loaded; null when there is none.
  UserProfile* FindTempProfile();
  // The profile at that address is one of the list's entries (compared by address only).
  bool HoldsProfile(const UserProfile* theProfile) const;
  void DeleteProfile(ProfileMap::iterator theProfile);
  void DeleteOldestProfile();
  void DeleteOldProfiles();
  void Clear();
  void GetListOfUserNames(std::vector<FaynString>* theNames);
  int GetNumProfiles() { return static_cast<int>(mProfiles.size()); }

  void GetGauntletHighScores(int theKey, GauntletHSList* theList);
  // The new entry's position in the level's list, 0 the best.
  int AddGauntletHighScore(int theKey, int theScore, const FaynString& theName);

 private:
  void LoadHighScores();
  void RebuildFromPlayerFiles();
  void ClearProfiles(bool eraseFiles);
  UserProfile* Fetch(ProfileMap::iterator theProfile);
};

}  // namespace Fayn
