// COMBOBOX: a selection field over a list. CBS_SIMPLE shows an edit field
// (ID 1001) over a list that is always there; CBS_DROPDOWN an edit field and
// a button, the list dropping as a pop-up below the field (above when the
// screen has no room below); CBS_DROPDOWNLIST a read-only field instead of
// the edit. The items live in the list window; the field follows the
// selection.
//
//   ComboBoxControl.cpp  messages, CB_ requests, geometry, painting
//   ComboDropDown.cpp    dropping and closing the list, keys, the list's
//                        and the field's callbacks
#pragma once

#include "controls/Control.h"
#include "controls/EditControl.h"
#include "controls/ListBoxControl.h"

namespace kel {

class ComboBoxControl : public Control, private ListOwner, private EditOwner {
 public:
  explicit ComboBoxControl(HWND hwnd) : Control(hwnd) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DWORD Type() const { return Style() & 0x3; }
  bool IsDropped() const { return m_dropped; }
  HWND Edit() const { return m_edit; }
  HWND List() const { return m_list; }

 private:
  // ---- ComboBoxControl.cpp
  bool OnNcCreate();
  bool OnCreate(const CREATESTRUCT* cs);
  void OnDestroy();
  void OnSize();
  void OnPaint();
  void OnSetFont(HFONT font, bool redraw) override;
  void OnCommand(WORD code, HWND child);
  LRESULT OnSetText(const char* text);
  LRESULT OnGetText(std::size_t size, char* buffer) const;
  LRESULT OnGetTextLength() const;
  LRESULT OnSetCurSel(int index);
  LRESULT OnSelectString(int after, const char* text);
  void OnResetContent();
  LRESULT ForwardToList(UINT message, WPARAM wParam, LPARAM lParam) const;
  ListBoxControl* ListState() const;

  // Client height of the selection field, and the window height it makes.
  int FieldHeight() const;
  int FieldWindowHeight() const;
  RECT ButtonRect() const;
  int Edge() const;
  void Layout();
  // Selects an item and shows it in the field; CBN_SELCHANGE if notify.
  void Select(int index, bool notify);
  void UpdateField();

  // ---- ComboDropDown.cpp
  void DropDown();
  void CloseUp(bool accept);
  // A dropped list hangs from its field: when the field moves or changes
  // width the list goes with it, and when it is hidden the list closes.
  void FollowField();
  void OnLButtonDown(POINT point);
  void OnKeyDown(UINT key);
  void OnChar(UINT ch);
  void OnSetFocus();
  void OnKillFocus(HWND next);
  void FocusEntered();
  void FocusLeft(HWND next);
  RECT DroppedRect() const;
  void PaintButton(HDC dc) const;
  void PaintListField(HDC dc, const RECT& rc);

  void OnListChoose(int index) override;
  void OnListCancel() override;
  bool IsOwnerButton(POINT screen) const override;
  bool OnFieldKey(UINT key, bool alt) override;
  bool WantsAllKeys() const override { return m_dropped; }
  void OnFieldFocus(bool gained, HWND other) override;

  HWND m_edit = nullptr;
  HWND m_list = nullptr;
  bool m_dropped = false;
  bool m_hasFocus = false;      // the focus is on the combo box or its field
  bool m_settingField = false;  // the field's text is being set by us
  bool m_inSize = false;
  bool m_extendedUI = false;
  bool m_listScrollBar = false;  // the list gets WS_VSCROLL
  int m_requestedHeight = 0;     // the height asked for: field plus list
  int m_droppedWidth = 0;
  int m_itemHeight = 0;  // items of the list, 0 = the font's
};

}  // namespace kel
