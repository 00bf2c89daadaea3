// CKelGridApp: the module object of KELGRID.OCX, with the module's
// resources (string table, type library); the two class factories.
#pragma once

#include <platform/OleModule.h>

class CKelGridApp : public COleControlModule {
 public:
  ~CKelGridApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;
  CString LoadString(UINT nID) const override;
  const kel::TypeLibDesc* GetTypeLibDesc() const override;
};

class CKelGridCtrlFactory : public COleObjectFactory {
 public:
  CKelGridCtrlFactory();
  BOOL UpdateRegistry(BOOL bRegister) override;
};

class CKelGridPropPageFactory : public COleObjectFactory {
 public:
  CKelGridPropPageFactory();
  BOOL UpdateRegistry(BOOL bRegister) override;
};
