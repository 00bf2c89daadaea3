// The gallery: one dialog with every standard control in each state the
// grid's dialogs and cell controls use, as a visual check for developers
// and a fixture for reference images.
#pragma once

#include <platform/Dlg.h>

class CGalleryDlg : public CDialog {
 public:
  CGalleryDlg();
  const MessageMap* GetMessageMap() const override;

  BOOL OnInitDialog() override;
  // Opens the drop-down list of the combo box that shows it dropped.
  LRESULT OnDropList(WPARAM, LPARAM);

  static LPCDLGTEMPLATE GalleryTemplate();
  static constexpr UINT WM_DROPLIST = WM_APP + 1;
  static constexpr int IDC_DROPPED = 1120;
};
