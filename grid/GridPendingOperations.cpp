// Operations of the grid whose real bodies come with the interaction
// (grid/interaction/) code. Until then they do nothing: no cell has an
// editor, a cell control or clipboard commands. Each body here is deleted
// when its real one is added.
#include "GridCtrl.h"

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
