// EDIT: single-line and multi-line text fields with caret, selection,
// clipboard commands and scrolling that keeps the caret in view.
//
// Where things are:
//   EditControl.cpp  message dispatch, WM_SETTEXT/WM_GETTEXT, the EM_ messages,
//                    notifications (EN_UPDATE, EN_CHANGE, EN_MAXTEXT ...)
//   EditInput.cpp    keys, characters (UTF-8 byte by byte), mouse, clipboard
//   EditPaint.cpp    layout (formatting rectangle, text positions, scrolling),
//                    the caret, scroll bars and painting
//   EditModel.*      the text, caret and selection without any window
#pragma once

#include "controls/Control.h"
#include "controls/EditExtents.h"
#include "controls/EditModel.h"

#include <string>

namespace kel {

// The combo box that owns an edit field: it sees the field's navigation keys
// (Up, Down, F4, Alt+Down, Return, Escape ...) first and hears of its focus.
class EditOwner {
 public:
  virtual bool OnFieldKey(UINT key, bool alt) = 0;  // true when it used the key
  virtual bool WantsAllKeys() const = 0;            // e.g. while its list is dropped
  virtual void OnFieldFocus(bool gained, HWND other) = 0;

 protected:
  ~EditOwner() = default;
};

class EditControl : public Control {
 public:
  explicit EditControl(HWND hwnd) : Control(hwnd) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  const EditModel& Model() const { return m_model; }

  void SetOwner(EditOwner* owner) { m_owner = owner; }

 private:
  // ---- messages (EditControl.cpp)
  void OnCreate(const CREATESTRUCT* cs);
  LRESULT OnSetText(const char* text);
  LRESULT OnGetText(std::size_t size, char* buffer) const;
  LRESULT OnGetSel(DWORD* start, DWORD* end) const;
  void OnSetSel(long long start, long long end);
  void OnReplaceSel(const char* text, bool canUndo);
  void OnLimitText(std::size_t limit);
  void OnSetReadOnly(bool readOnly);
  LRESULT OnGetLine(std::size_t line, char* buffer) const;
  LRESULT OnGetDlgCode(const MSG* msg) const;
  void OnSetFocus(HWND previous);
  void OnKillFocus(HWND next);
  void OnSetFont(HFONT font, bool redraw) override;
  void OnUndo();

  bool IsMultiLine() const;
  bool IsReadOnly() const;
  // Replaces the selection as if typed (limit, width and read-only rules,
  // notifications); false when the text stayed as it was.
  bool InsertText(std::string_view text);
  // After any change to the text: remembers it for undo, scrolls, repaints,
  // sends EN_UPDATE and EN_CHANGE.
  void TextChanged();
  // Typed or pasted text did not fit in the limit.
  void LimitReached();
  void RememberForUndo();

  // ---- input (EditInput.cpp)
  void OnKeyDown(UINT key);
  void OnChar(UINT ch);
  void OnLButtonDown(POINT point, bool shift);
  void OnLButtonDblClk(POINT point);
  void OnMouseMove(POINT point);
  void OnLButtonUp();
  void OnMouseWheel(short delta);
  void Copy();
  void Cut();
  void Paste();
  void Clear();
  void DeleteChar(bool forward);
  void MoveTo(std::size_t pos, bool extend);
  void MoveVertically(int lines, bool extend);

  // ---- layout and painting (EditPaint.cpp)
  void OnPaint();
  void OnScroll(int bar, UINT code);
  RECT FormatRect() const;
  int LineHeight() const;
  int VisibleLines() const;
  // Width of [from, to) of the text in the control's font.
  int TextWidth(std::size_t from, std::size_t to) const;
  // Offset of a line's text from the formatting rectangle's left (alignment).
  int LineOffset(std::size_t line) const;
  // Client position of the caret slot before pos, and the position nearest to
  // a client point.
  POINT PosToPoint(std::size_t pos) const;
  std::size_t PointToPos(POINT point) const;
  // Scrolls so that the caret is visible, moves the caret, updates the bars.
  void ScrollToCaret();
  void PlaceCaret();
  void UpdateScrollBars();
  int WidestLine() const;
  void PaintLine(HDC dc, std::size_t line, int y, const RECT& format, bool showSelection);

  EditModel m_model;
  mutable EditExtents m_extents;  // x positions of the text, kept across edits
  std::string m_undoText;
  std::size_t m_undoCaret = 0;
  bool m_canUndo = false;
  bool m_modified = false;
  bool m_selecting = false;      // left button held after a press inside
  std::string m_pendingChar;     // UTF-8 bytes of a character still arriving
  int m_scrollX = 0;             // pixels scrolled to the left
  std::size_t m_topLine = 0;     // first visible line (multi-line)
  int m_desiredX = -1;           // caret column kept by Up/Down
  mutable int m_lineHeight = 0;  // of the font, measured when first needed
  DWORD m_scrollBars = 0;        // WS_VSCROLL and WS_HSCROLL as made (hiding a bar clears its bit)
  int m_leftMargin = 1;          // a bordered field's are wider (OnCreate)
  int m_rightMargin = 1;
  EditOwner* m_owner = nullptr;
};

}  // namespace kel
