#include "control/KelGridPropPage.h"

#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

const CRuntimeClass CKelGridPropPage::classCKelGridPropPage =
    kel::DynCreateClass<CKelGridPropPage>("CKelGridPropPage", &CDialog::classCDialog);

CKelGridPropPage::CKelGridPropPage()
    : CDialog(IDD_PROPPAGE_KELGRID), m_strCaption(kel::res::LookupString(IDS_KELGRID_PPG_CAPTION)) {}
