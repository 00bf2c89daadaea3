// Assistive technology (screen readers). Windows and controls report what
// changes with NotifyWinEvent; a window that shows a table of cells answers
// WM_GETOBJECT for OBJID_TABLE with its AccessibleTable, through which a
// screen reader reads and moves among the cells. Nothing here needs a screen
// reader to be running: without one, every call returns at once.
#pragma once

#include <platform/String.h>
#include <platform/User.h>

// ---- Events ------------------------------------------------------------------
constexpr DWORD EVENT_SYSTEM_FOREGROUND = 0x0003;
constexpr DWORD EVENT_SYSTEM_DIALOGSTART = 0x0010;
constexpr DWORD EVENT_SYSTEM_DIALOGEND = 0x0011;
constexpr DWORD EVENT_OBJECT_CREATE = 0x8000;
constexpr DWORD EVENT_OBJECT_DESTROY = 0x8001;
constexpr DWORD EVENT_OBJECT_SHOW = 0x8002;
constexpr DWORD EVENT_OBJECT_HIDE = 0x8003;
constexpr DWORD EVENT_OBJECT_REORDER = 0x8004;
constexpr DWORD EVENT_OBJECT_FOCUS = 0x8005;
constexpr DWORD EVENT_OBJECT_SELECTION = 0x8006;
constexpr DWORD EVENT_OBJECT_STATECHANGE = 0x800A;
constexpr DWORD EVENT_OBJECT_LOCATIONCHANGE = 0x800B;
constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;
constexpr DWORD EVENT_OBJECT_TEXTSELECTIONCHANGED = 0x8014;

// ---- Object identifiers (idObject) ----------------------------------------------
constexpr LONG OBJID_WINDOW = 0;
constexpr LONG OBJID_VSCROLL = -5;
constexpr LONG OBJID_HSCROLL = -6;
constexpr LONG OBJID_CLIENT = -4;
constexpr LONG OBJID_CARET = -8;
// The window's AccessibleTable (an id of this window system's own).
constexpr LONG OBJID_TABLE = 0x4B54424C;
constexpr LONG CHILDID_SELF = 0;

constexpr UINT WM_GETOBJECT = 0x003D;

// Tells assistive technology that something about hwnd changed. idChild names
// a part of the window (a table's cell: AccessibleTable::ChildId), or
// CHILDID_SELF for the window itself.
void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

namespace kel {

// A table of cells as a screen reader sees it. Rows and columns count the
// heading rows and columns too, which head the others.
class AccessibleTable {
 public:
  enum class CellKind { Text, CheckBox, DropList };

  virtual int GetRowCount() = 0;
  virtual int GetColumnCount() = 0;
  virtual int GetHeadingRowCount() = 0;
  virtual int GetHeadingColumnCount() = 0;
  // The value a user reads in the cell (a check box's "Yes"/"No", a drop
  // list's item text).
  virtual CString GetCellValue(int row, int col) = 0;
  virtual CellKind GetCellKind(int row, int col) = 0;
  virtual bool IsCellChecked(int row, int col) = 0;
  virtual bool IsCellReadOnly(int row, int col) = 0;
  virtual bool IsCellSelected(int row, int col) = 0;
  // The cell's box in the table window's client coordinates; false when the
  // cell is scrolled out of view.
  virtual bool GetCellRect(int row, int col, RECT* rect) = 0;
  // The current cell; false when there is none.
  virtual bool GetCurrentCell(int* row, int* col) = 0;
  // Makes (row, col) the current cell, alone in the selection.
  virtual bool SelectCell(int row, int col) = 0;
  virtual void ClearSelection() = 0;
  // The window of the cell's control (a check box, a drop list), or NULL;
  // and the other way, the cell whose control hwnd is.
  virtual HWND GetCellControl(int row, int col) = 0;
  virtual bool FindCellOfControl(HWND hwnd, int* row, int* col) = 0;

  // The idChild that names cell (row, col) in NotifyWinEvent.
  static LONG ChildId(int row, int col, int columns) { return row * columns + col + 1; }

 protected:
  ~AccessibleTable() = default;
};

// Serves assistive technology's pending requests, waiting up to maxWaitMs for
// one when none is pending (INFINITE: until one comes). Returns false at once
// when no screen reader is being served. Message loops call it themselves;
// a program waits here when it waits for something outside the window system.
bool ServeAccessibility(DWORD maxWaitMs);
// Whether assistive technology is being served (an accessibility bus is there).
bool AccessibilityActive();

}  // namespace kel
