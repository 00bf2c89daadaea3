// CKelGridPropPage: the control's property page, which its class factory
// creates. For now the page is the empty child dialog 200 with the caption
// "Set Properties"; its fields and buttons come with the design-time page.
#pragma once

#include <platform/PropertyPage.h>

class CKelGridPropPage : public COlePropertyPage {
 public:
  CKelGridPropPage();

  static const CRuntimeClass classCKelGridPropPage;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCKelGridPropPage; }
};
