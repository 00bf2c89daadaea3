// Identifiers of the module's resources.
#pragma once

// Strings.
constexpr unsigned IDS_KELGRID = 1;      // the control's type name
constexpr unsigned IDS_KELGRID_PPG = 2;  // the property page's type name
constexpr unsigned IDS_KELGRID_PPG_CAPTION = 200;

// Bitmaps.
constexpr unsigned IDB_KELGRID = 1;  // the toolbox bitmap

// Dialogs.
constexpr unsigned IDD_ABOUTBOX_KELGRID = 1;
constexpr unsigned IDD_PROPPAGE_KELGRID = 200;
constexpr unsigned IDD_COLUMNHEADING = 201;
constexpr unsigned IDD_ROWHEADING = 202;
constexpr unsigned IDD_DROPLISTDATA = 203;
