// Implemented in platform/dialog/.
// The property frame: the modal dialog that shows an object's property
// pages, with OK, Cancel and Apply under them.
//
//   OK      applies every page, then closes; a page that refuses a field
//           keeps the frame open (that page is shown)
//   Apply   applies every page and stays open
//   Cancel  closes; nothing more is written (what a page already applied
//           stays)
//
// The frame talks to its pages only through IPropertyPage, which every
// COlePropertyPage answers. The platform installs kel::ShowPropertyFrame
// (OleObject.h), which makes the pages by class ID and runs this frame, as
// the property-frame handler, so a control's properties verb opens it.
#pragma once

#include <platform/OleObject.h>

namespace kel {

// The frame over pages already made: each page gets the objects, is shown
// in turn (a row of page buttons when there are several) and is deactivated
// and given no objects when the frame closes. The frame is captioned
// lpszCaption, or the first page's title when that is NULL or empty.
// Returns IDOK or IDCANCEL, -1 when the frame could not be made.
INT_PTR RunPropertyFrame(HWND hWndOwner, LPCTSTR lpszCaption, ULONG cObjects, IUnknown** ppObjects, ULONG cPages,
                         IPropertyPage** ppPages);

// Control IDs in the frame.
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int ID_FIRST_PAGE_TAB = 0x3100;  // one per page, when there are several

}  // namespace kel
