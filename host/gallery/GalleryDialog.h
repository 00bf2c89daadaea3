// The gallery: one dialog with every standard control in each state the
// grid's dialogs and cell controls use, as a visual check for developers
// and a fixture for reference images.
#pragma once

#include <platform/Dlg.h>

#include <string>

namespace kel {
class Surface;
}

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

namespace kel {

// The top-level window as shown, with the pop-ups it owns (a dropped list)
// drawn over it where they are on the screen.
Surface ComposeScreenshot(HWND hWndTop);
// Writes ComposeScreenshot as PNG; false with the reason in *error.
bool SaveScreenshot(HWND hWndTop, const std::string& path, std::string* error);

}  // namespace kel
