// Picks one of the stored user names: a list-box dialog headed "SELECT A USER" listing its names in natural
// order, ignoring case, with an optional current user on top, and NEW and DELETE above OK and CANCEL. NEW
// is disabled, its label dimmed, while the list holds the maximum number of users. NEW and DELETE reach
// the application's dialog listener as buttons 10 and 11.
#pragma once

#include "BorlLib/ListBoxDialog.h"
#include "FaynAppFramework/Foundation/Color.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace Fayn {
class DialogButton;
}  // namespace Fayn

namespace BorlLib {

class UserSelectionDialog : public ListBoxDialog {
 public:
  enum { ID_NEW = 10, ID_DELETE = 11 };

  // In the order they were added.
  std::vector<Fayn::FaynString> mUsers;
  // Listed first when set.
  Fayn::FaynString mCurrentUser;
  bool mDraggable = true;
  // Compared with the user count as an unsigned number, so a negative maximum is no limit.
  int32_t mMaxProfiles = INT_MAX;
  // Both owned; children only while the dialog is in a widget manager.
  Fayn::DialogButton* mNewButton;
  Fayn::DialogButton* mDeleteButton;
  // NEW's label while users can be added: the last colour given for index 3.
  Fayn::Color mNewLabelColor = Fayn::Color::White;

 public:
  UserSelectionDialog(int theDialogId, Fayn::Image* theBoxImage, Fayn::Image* theButtonImage,
                      Fayn::Font* theListFont, int theClickSound, int (*theListColors)[3], int theScale);
  ~UserSelectionDialog() override;

  // Takes effect at the next AddUser or DELETE.
  void SetMaxProfiles(int theMaxProfiles);
  // Dropped while the list is full.
  void AddUser(const Fayn::FaynString& theName);
  // NEW keeps its state.
  void ClearUserList();
  // Exact in case; a name not listed changes nothing.
  void SelectUser(const Fayn::FaynString& theName);
  void SetCurrentUser(const Fayn::FaynString& theName);
  void SetListHeight(int theHeight);
  int GetListHeight();
  void SetScrollbarBGColor(Fayn::Color theColor);

  void ResetListWidget() override;
  void AddedToManager(Fayn::WidgetManager* theManager) override;
  void RemovedFromManager(Fayn::WidgetManager* theManager) override;
  void SetColor(int theIdx, const Fayn::Color& theColor) override;
  void Resize(int theX, int theY, int theWidth, int theHeight) override;
  void Resize(const Fayn::TRect<int>& theRect) override;
  using ListBoxDialog::MouseDown;
  void MouseDown(int x, int y, int theClickCount) override;
  void MouseDrag(int x, int y) override;
  void SetButtonFont(Fayn::Font* theFont) override;
  int GetPreferredHeight(int theWidth) override;
  void ButtonDepress(int theId) override;

 private:
  bool IsFull() const;
  void EnableNew(bool isEnabled);
};

}  // namespace BorlLib
