// CKelGridPropPage: the control's property page object, which its class
// factory creates. For now the page is the empty child dialog 200 with the
// caption "Set Properties"; its fields and buttons come with the
// design-time page.
#pragma once

#include <platform/DispatchMap.h>
#include <platform/Dlg.h>

class CKelGridPropPage : public CDialog, public kel::DispatchObject {
 public:
  CKelGridPropPage();

  static const CRuntimeClass classCKelGridPropPage;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCKelGridPropPage; }

  // The caption the property frame shows for the page (string 200).
  const CString& GetCaption() const { return m_strCaption; }

 private:
  CString m_strCaption;
};
