/*
 * Supplies the page's run-time class, through which it can be created dynamically, and its dialog
 * and caption IDs.
 */
#include "control/KelGridPropPage.h"

#include "resources/ResourceIds.h"

const CRuntimeClass CKelGridPropPage::classCKelGridPropPage =
    kel::DynCreateClass<CKelGridPropPage>("CKelGridPropPage", &COlePropertyPage::classCOlePropertyPage);

CKelGridPropPage::CKelGridPropPage() : COlePropertyPage(IDD_PROPPAGE_KELGRID, IDS_KELGRID_PPG_CAPTION) {}
