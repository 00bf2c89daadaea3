// Copy, cut, paste and select-all: the grid's cell values on the clipboard
// as CF_TEXT, values separated by TAB and rows by LF, and the edit commands
// (WM_COMMAND) with their command-update handlers.
#include <platform/AfxRes.h>
#include <platform/Clipboard.h>
#include <platform/CmdUI.h>
#include <platform/Exceptions.h>
#include <platform/OleData.h>
#include <platform/SharedFile.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "grid/GridCtrl.h"

namespace {

// The text is built in shareable memory that grows a page at a time.
constexpr UINT kClipboardAllocFlags = GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT;
constexpr UINT kClipboardGrowBytes = 4096;

constexpr std::string_view kPasteSeparators = "\t,\n";
constexpr std::string_view kPasteWhiteSpace = " \t\r\n\v\f";

std::string_view Trimmed(std::string_view token) {
  const size_t first = token.find_first_not_of(kPasteWhiteSpace);
  if (first == std::string_view::npos) return {};
  return token.substr(first, token.find_last_not_of(kPasteWhiteSpace) - first + 1);
}

// The CF_TEXT of the data, up to its first NUL byte or the block's end.
bool ReadPasteText(COleDataObject* pData, std::string* text) {
  HGLOBAL block = pData->GetGlobalData(CF_TEXT);
  if (block == nullptr) return false;
  bool read = false;
  const SIZE_T size = GlobalSize(block);
  if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
    const void* nul = std::memchr(bytes, '\0', size);
    try {
      text->assign(bytes, nul != nullptr ? static_cast<const char*>(nul) - bytes : size);
      read = true;
    } catch (const std::bad_alloc&) {
    }
    GlobalUnlock(block);
  }
  GlobalFree(block);
  return read;
}

// Calls take(line, token, value) for each value of the pasted text, lines
// and tokens counted from 0.
template <class Take>
void ForEachPasteValue(std::string_view all, Take take) {
  int line = 0;
  for (size_t lineStart = 0;; ++line) {
    const size_t lineEnd = all.find('\n', lineStart);
    const bool last = lineEnd == std::string_view::npos;
    std::string_view content = all.substr(lineStart, last ? std::string_view::npos : lineEnd - lineStart);
    // A CR ending the line belongs to its line break (text from other
    // programs), not to the values: after a trailing separator it would
    // otherwise empty the next cell.
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    // An empty line inside the text still empties the start column's cell.
    if (content.empty() && !last) content = " ";

    int token = 0;
    for (size_t pos = content.find_first_not_of(kPasteSeparators); pos != std::string_view::npos; ++token) {
      const size_t end = std::min(content.find_first_of(kPasteSeparators, pos), content.size());
      take(line, token, Trimmed(content.substr(pos, end - pos)));
      pos = content.find_first_not_of(kPasteSeparators, end);
    }
    if (last) break;
    lineStart = lineEnd + 1;
  }
}

}  // namespace

// ---- Building the clipboard text -------------------------------------------

COleDataSource* CGridCtrl::CreateSelectionSource() {
  const CGridCellSpan span = GetSelectedSpan();
  if (!IsValidSpan(span)) return nullptr;

  CSharedFile file(kClipboardAllocFlags, kClipboardGrowBytes);
  try {
    CString line;
    for (int row = span.nMinRow; row <= span.nMaxRow; ++row) {
      line.Empty();
      for (int col = span.nMinCol; col <= span.nMaxCol; ++col) {
        // Check and list cells give their controls' values, as the host
        // reads them; an empty value is a blank, so that the values after
        // it keep their columns when pasted back.
        if (LookupCell(row, col) != nullptr && (GetCellState(row, col) & CST_SELECTED) != 0) {
          const CString value = GetCellValue(row, col);
          line += value.IsEmpty() ? CString(" ") : value;
        }
        if (col != span.nMaxCol) line += '\t';
      }
      if (row != span.nMaxRow) line += '\n';
      file.Write(static_cast<const char*>(line), static_cast<UINT>(line.GetLength()));
    }
    file.Write("", 1);
  } catch (CMemoryException* e) {
    e->Delete();
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }

  const SIZE_T written = file.GetLength();
  HGLOBAL block = file.Detach();
  HGLOBAL exact = GlobalReAlloc(block, written, kClipboardAllocFlags);
  if (exact == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  auto* pSource = new (std::nothrow) COleDataSource;
  if (pSource == nullptr) {
    GlobalFree(exact);
    return nullptr;
  }
  pSource->CacheGlobalData(CF_TEXT, exact);
  return pSource;
}

// ---- Copy, cut and clear ---------------------------------------------------

void CGridCtrl::CopySelection() {
  if (COleDataSource* pSource = CreateSelectionSource()) pSource->SetClipboard();
}

void CGridCtrl::CutSelection() {
  if (!m_bCellsEditable) return;
  COleDataSource* pSource = CreateSelectionSource();
  if (pSource == nullptr) return;
  // Cells are emptied only once their text is safe on the clipboard.
  if (!pSource->SetClipboard()) return;
  ClearSelectedCells();
}

void CGridCtrl::ClearSelectedCells() {
  if (!m_bCellsEditable) return;

  // The cells are taken first: the parent's handlers of the notifications
  // below may change the selection. Each emptied cell of the block leaves a
  // hole in it: room for them first, so that no memory runs out half way.
  m_mapSelected.ReserveHoles(static_cast<size_t>(m_mapSelected.GetBlockCount()));
  std::vector<CGridCellRef> cells;
  cells.reserve(static_cast<size_t>(m_mapSelected.GetCount()));
  for (POSITION pos = m_mapSelected.GetStartPosition(); pos != nullptr;) {
    DWORD key = 0;
    CGridCellRef cell;
    m_mapSelected.GetNextAssoc(pos, key, cell);
    cells.push_back(cell);
  }

  for (const CGridCellRef& cell : cells) {
    if (!CanEditCell(cell)) continue;
    CGridCellData* pCell = LookupCell(cell.nRow, cell.nCol);
    if (pCell == nullptr) continue;
    NotifyParent(cell.nRow, cell.nCol, LVN_BEGINLABELEDIT);
    EmptyCell(pCell, cell.nRow, cell.nCol);
    // A check or list cell loses its value with its text: what was cut
    // does not stay behind.
    ClearControlValue(cell.nRow, cell.nCol);
    // Emptying clears every state bit; the current cell keeps its mark.
    if (cell == m_cellCurrent) SetCellState(cell.nRow, cell.nCol, GetCellState(cell.nRow, cell.nCol) | CST_FOCUSED);
    MarkModified(TRUE, cell.nRow, cell.nCol);
    NotifyParent(cell.nRow, cell.nCol, LVN_ENDLABELEDIT);
  }
  Invalidate(TRUE);
}

// ---- Paste -----------------------------------------------------------------

void CGridCtrl::PasteClipboard() {
  if (!m_bCellsEditable) return;
  CGridCellRef start = m_cellCurrent;
  if (!IsValidCell(start)) start = GetFirstScrolledCell();
  if (!IsValidCell(start)) return;

  COleDataObject data;
  if (data.AttachClipboard()) PasteIntoCells(start.nRow, start.nCol, &data);
  data.Release();
}

BOOL CGridCtrl::PasteIntoCells(int nRow, int nCol, COleDataObject* pData) {
  if (!IsValidCell(nRow, nCol) || !CanEditCell(nRow, nCol) || pData == nullptr || !pData->IsDataAvailable(CF_TEXT))
    return FALSE;
  std::string text;
  if (!ReadPasteText(pData, &text)) return FALSE;

  // All or nothing: every value is made before the first cell changes, and
  // text cells take theirs by swapping, so that running out of memory part
  // way gives every cell written so far what it held. Check and list cells
  // take theirs as the host would set them, their old values kept aside.
  struct Value {
    int row, col;
    CGridCellText text;
    CString old;  // of a check or list cell
    bool control = false;
    bool written = false;
  };
  std::vector<Value> values;
  try {
    kel::GuardAllocation([&] {
      ForEachPasteValue(text, [&](int line, int token, std::string_view value) {
        const int row = nRow + line;
        const int col = nCol + token;
        // Cells outside the table, and read-only ones, keep what they hold;
        // the tokens after them keep their places.
        if (!IsValidCell(row, col) || !CanEditCell(row, col)) return;
        const bool control = GetCellType(row, col) != CELLTYPE_EDITABLE;
        Value& v = values.emplace_back();
        v.row = row;
        v.col = col;
        v.text = CString(std::string(value).c_str());
        v.control = control;
        if (control) v.old = GetCellValue(row, col);
      });
    });
    // Each deselected cell of the block leaves a hole in it: room for them
    // before the first cell changes.
    m_mapSelected.ReserveHoles(values.size());
  } catch (CMemoryException* e) {
    e->Delete();
    return FALSE;
  }
  auto write = [&](Value& v) {
    if (v.control) {
      SetCellValue(v.row, v.col, v.written ? v.old : v.text.ToString());
    } else if (CGridCellData* pCell = LookupCell(v.row, v.col)) {
      swap(pCell->strText, v.text);
    }
    v.written = !v.written;
  };
  try {
    for (Value& v : values) {
      NotifyParent(v.row, v.col, LVN_BEGINLABELEDIT);
      write(v);
      MarkModified(TRUE, v.row, v.col);
      NotifyParent(v.row, v.col, LVN_ENDLABELEDIT);
      SetCellState(v.row, v.col, GetCellState(v.row, v.col) & ~CST_SELECTED);
    }
  } catch (...) {
    for (Value& v : values)
      if (v.written) write(v);
    Invalidate(TRUE);
    throw;
  }
  Invalidate(TRUE);
  return TRUE;
}

// ---- Select all ------------------------------------------------------------

void CGridCtrl::OnSelectAll() { SelectAllCells(); }

// ---- Edit commands ---------------------------------------------------------

void CGridCtrl::OnEditCopy() { CopySelection(); }

void CGridCtrl::OnEditCut() { CutSelection(); }

void CGridCtrl::OnEditPaste() { PasteClipboard(); }

void CGridCtrl::OnEditSelectAll() { OnSelectAll(); }

void CGridCtrl::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(IsValidSpan(GetSelectedSpan())); }

void CGridCtrl::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCellsEditable && IsValidSpan(GetSelectedSpan())); }

void CGridCtrl::OnUpdateEditPaste(CCmdUI* pCmdUI) {
  pCmdUI->Enable(IsValidCell(m_cellCurrent) && CanEditCell(m_cellCurrent) && IsClipboardFormatAvailable(CF_TEXT));
}

void CGridCtrl::OnUpdateEditSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bSelectionEnabled); }
