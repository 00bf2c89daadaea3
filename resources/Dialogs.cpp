/*
 * Defines the About box and registers it with the four other templates under the module's dialog
 * IDs. Registration has to come before a dialog is looked up by ID, and removal takes the same
 * instance handle.
 */
#include "resources/Dialogs.h"

#include "resources/ColumnHeadingDialog.h"
#include "resources/DropListDataDialog.h"
#include "resources/PropPageDialog.h"
#include "resources/ResourceIds.h"
#include "resources/RowHeadingDialog.h"

#include <platform/Controls.h>

namespace kel::res {

namespace {

// A static control showing the bitmap its text names.
constexpr DWORD kStaticBitmapStyle = 0x0000000E;

}  // namespace

const DLGTEMPLATE& AboutBoxTemplate() {
  // OK is the one item with WS_TABSTOP and also the default button, so Enter presses it.
  static const DLGTEMPLATE about = {
      .title = "About KelGrid Control",
      .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      .cx = 260,
      .cy = 55,
      .typeface = "MS Sans Serif",
      .pointsize = 8,
      .items =
          {
              {"STATIC", "#1", IDC_STATIC, 7, 7, 16, 10, kStaticBitmapStyle | WS_VISIBLE},
              {"STATIC", "KelGrid Control, Version 1.0", IDC_STATIC, 40, 10, 170, 8,
               SS_LEFT | SS_NOPREFIX | WS_VISIBLE},
              {"STATIC", "A spreadsheet-like grid for forms", IDC_STATIC, 40, 25, 170, 8, SS_LEFT | WS_VISIBLE},
              {"BUTTON", "OK", IDOK, 221, 7, 32, 14, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
          },
  };
  return about;
}

void RegisterDialogTemplates(HINSTANCE hInstance) {
  // Hands over addresses, which works because each template is a function-local static that
  // outlives the call.
  kel::RegisterDialogTemplate(hInstance, IDD_ABOUTBOX_KELGRID, &AboutBoxTemplate());
  kel::RegisterDialogTemplate(hInstance, IDD_PROPPAGE_KELGRID, &PropPageTemplate());
  kel::RegisterDialogTemplate(hInstance, IDD_COLUMNHEADING, &ColumnHeadingTemplate());
  kel::RegisterDialogTemplate(hInstance, IDD_ROWHEADING, &RowHeadingTemplate());
  kel::RegisterDialogTemplate(hInstance, IDD_DROPLISTDATA, &DropListDataTemplate());
}

// The kel:: is needed: without it the name would resolve to this function, which would call
// itself.
void UnregisterDialogTemplates(HINSTANCE hInstance) { kel::UnregisterDialogTemplates(hInstance); }

}  // namespace kel::res
