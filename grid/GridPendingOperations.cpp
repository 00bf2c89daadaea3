// Operations of the grid whose real bodies come with the interaction
// (grid/interaction/) code. Until then they do nothing: no cell has an
// editor or a cell control. Each body here is deleted
// when its real one is added.
#include "GridCtrl.h"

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
