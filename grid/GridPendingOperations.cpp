// Operations of the grid whose real bodies come with the painting
// (grid/render/) and the interaction (grid/interaction/) code. Until then
// they do nothing: no cell is drawn at once (the update region still gets
// every invalidation), no cell has an editor, a cell control or clipboard
// commands. Each body here is deleted when its real one is added.
#include "GridCtrl.h"

// ---- Painting --------------------------------------------------------------

void CGridCtrl::DrawGrid(CDC* /*pDC*/) {}

BOOL CGridCtrl::DrawHeadingCell(CDC* /*pDC*/, int /*nRow*/, int /*nCol*/, CRect /*rcCell*/, BOOL /*bErase*/) {
  return FALSE;
}

BOOL CGridCtrl::DrawBodyCell(CDC* /*pDC*/, int /*nRow*/, int /*nCol*/, CRect /*rcCell*/, BOOL /*bErase*/) {
  return FALSE;
}

void CGridCtrl::DrawGridBackground(CDC* /*pDC*/) {}

BOOL CGridCtrl::RepaintCell(int /*nRow*/, int /*nCol*/, CDC* /*pDC*/) { return FALSE; }

BOOL CGridCtrl::RepaintRow(int /*nRow*/) { return FALSE; }

BOOL CGridCtrl::RepaintColumn(int /*nCol*/) { return FALSE; }

// ---- Clipboard -------------------------------------------------------------

void CGridCtrl::ClearSelectedCells() {}

COleDataSource* CGridCtrl::CreateSelectionSource() { return nullptr; }

BOOL CGridCtrl::PasteIntoCells(int /*row*/, int /*col*/, COleDataObject* /*pData*/) { return FALSE; }

void CGridCtrl::CutSelection() {}

void CGridCtrl::CopySelection() {}

void CGridCtrl::PasteClipboard() {}

void CGridCtrl::OnSelectAll() {}

// ---- In-place editing and cell controls ------------------------------------

void CGridCtrl::CommitEditedText(int /*row*/, int /*col*/, CString /*text*/) {}

void CGridCtrl::BeginCellEdit(int /*row*/, int /*col*/, UINT /*character*/) {}

CGridTextEditor* CGridCtrl::CreateTextEditor(CRect* /*rect*/, DWORD /*style*/, UINT /*id*/, int /*row*/, int /*col*/,
                                             LPCTSTR /*text*/, UINT /*firstChar*/) {
  return nullptr;
}

CGridDropList* CGridCtrl::CreateDropListControl(CRect* /*rect*/, DWORD /*style*/, UINT /*id*/, int /*row*/,
                                                int /*col*/, LPCTSTR /*text*/, UINT /*firstChar*/,
                                                CStringArray* /*items*/) {
  return nullptr;
}

CGridCheckEditor* CGridCtrl::CreateCheckEditor(CRect* /*rect*/, DWORD /*style*/, UINT /*id*/, int /*row*/, int /*col*/,
                                               LPCTSTR /*text*/, UINT /*firstChar*/) {
  return nullptr;
}
