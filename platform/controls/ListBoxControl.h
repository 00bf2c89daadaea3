// LISTBOX: a single-selection list of strings with keyboard and mouse
// selection, type-ahead and a vertical scroll bar. The same class, under the
// name "ComboLBox", is a combo box's list; while dropped it holds the mouse
// capture so that a click anywhere either chooses an item or closes it.
#pragma once

#include "controls/Control.h"

#include <string>
#include <string_view>
#include <vector>

namespace kel {

// The combo box behind a dropped list.
class ListOwner {
 public:
  virtual void OnListChoose(int index) = 0;
  virtual void OnListCancel() = 0;
  // A press outside the list on this screen point toggles the drop-down
  // itself (the combo box's button) rather than cancelling it.
  virtual bool IsOwnerButton(POINT screen) const = 0;

 protected:
  ~ListOwner() = default;
};

class ListBoxControl : public Control {
 public:
  explicit ListBoxControl(HWND hwnd) : Control(hwnd) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int Count() const { return static_cast<int>(m_items.size()); }
  int CurSel() const { return m_curSel; }
  const std::string& ItemText(int index) const { return m_items[static_cast<std::size_t>(index)].text; }
  int ItemHeight() const;
  int VisibleRows() const;
  // Prefix (case-insensitive) and whole-text searches after `after`,
  // wrapping round; LB_ERR when nothing matches or the text is empty.
  int FindPrefix(int after, std::string_view prefix) const;
  int FindExact(int after, std::string_view text) const;
  // Selects without notifying and scrolls the item into view.
  void SetCurSel(int index);
  void EnsureVisible(int index);

  // A combo box's list: notifications and colour questions go to the combo
  // box, which keeps the focus; a drop-down's list also reports to `owner`.
  void AttachToCombo(HWND combo, ListOwner* owner) {
    SetNotifyTarget(combo);
    m_combo = combo;
    m_owner = owner;
  }
  void DetachFromCombo() { m_owner = nullptr; }
  void SetDropped(bool dropped);
  // The item shown highlighted while dropped (the one under the mouse), or
  // -1 to show the selection.
  int Hot() const { return m_hot; }
  void SetHot(int index);

 private:
  struct Item {
    std::string text;
    LPARAM data = 0;
  };

  void OnCreate();
  void OnSize();
  void OnPaint();
  void OnKeyDown(UINT key);
  void OnChar(UINT ch);
  void OnLButtonDown(POINT point);
  void OnLButtonDblClk(POINT point);
  void OnMouseMove(POINT point);
  void OnLButtonUp(POINT point);
  void OnCaptureChanged();
  void OnVScroll(UINT code);
  void OnMouseWheel(short delta);
  // Dropped-list mouse handling (the combo box's list).
  bool OnDroppedMouse(UINT message, POINT point);

  LRESULT AddString(const char* text);
  LRESULT InsertString(int index, const char* text);
  LRESULT DeleteString(int index);
  void ResetContent();
  LRESULT GetText(int index, char* buffer) const;
  void SetTopIndex(int index);
  int ItemFromPoint(POINT point) const;  // may lie outside [0, Count())
  bool IsValid(int index) const { return index >= 0 && index < Count(); }
  // A selection change by the user: selects, scrolls, LBN_SELCHANGE.
  void UserSelect(int index);
  void Changed();  // after items changed: scroll bar and repaint
  void UpdateScrollBar();
  void InvalidateItem(int index);

  std::vector<Item> m_items;
  int m_curSel = -1;
  int m_top = 0;
  int m_itemHeight = 0;  // 0 until measured or set
  int m_hot = -1;
  bool m_tracking = false;
  bool m_dropped = false;
  bool m_scrollTracking = false;  // a dropped list's scroll bar has the mouse
  bool m_inSize = false;
  bool m_wantsScrollBar = false;  // made with WS_VSCROLL (hiding the bar clears it)
  int m_horizontalExtent = 0;
  std::string m_typed;  // type-ahead prefix
  LONG m_typedTime = 0;
  HWND m_combo = nullptr;
  ListOwner* m_owner = nullptr;
};

}  // namespace kel
