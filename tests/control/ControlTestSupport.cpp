/*
 * Builds controls on a headless screen and drives them through IDispatch. SetUp makes the parent
 * window, MakeControl adds a control, and ActivateAndDraw gives it a window and its first paint,
 * for tests that need the set-up grid. The cell helpers pack their arguments into VARIANTs and go
 * through Call, where Invoke happens.
 */
#include "ControlTestSupport.h"

#include "support/HeadlessForm.h"

#include <platform/Gdi.h>
#include <platform/User.h>

#include <platform/Registry.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace controltest {

// VariantClear reads the old type tag to free what v held, so v must be initialised before it
// reaches this or the other setters.
void SetI2(VARIANT& v, SHORT x) {
  VariantClear(&v);
  v.vt = VT_I2;
  v.iVal = x;
}

void SetI4(VARIANT& v, LONG x) {
  VariantClear(&v);
  v.vt = VT_I4;
  v.lVal = x;
}

void SetBool(VARIANT& v, bool x) {
  VariantClear(&v);
  v.vt = VT_BOOL;
  v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetText(VARIANT& v, const char* text) {
  VariantClear(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text);
}

HRESULT Call(IDispatch* disp, DISPID id, WORD flags, std::initializer_list<const VARIANT*> args, VARIANT* result) {
  std::vector<VARIANT> reversed;
  // Inserting at the front turns row, col, text into text, col, row, the order Invoke expects. The
  // copies are shallow: the caller's VARIANTs still own any string.
  for (const VARIANT* arg : args) reversed.insert(reversed.begin(), *arg);
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // A property put must name its value argument DISPID_PROPERTYPUT. putId is declared outside this
  // block because params points to it during Invoke.
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  UINT argErr = 0;
  return disp->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, &argErr);
}

DISPID IdOf(IDispatch* disp, const char* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  EXPECT_EQ(disp->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << name;
  return id;
}

HRESULT PutProperty(IDispatch* disp, const char* name, const VARIANT& value) {
  return Call(disp, IdOf(disp, name), DISPATCH_PROPERTYPUT, {&value}, nullptr);
}

void ControlTest::SetUp() {
  kel::test::UsePrivateRegistry("control-tests");
  InstallScreen(false);
  MakeParent("STATIC", "form", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600});
}

void ControlTest::TearDown() {
  // Drops the reference MakeControl took, before the base class takes its screen down.
  for (CKelGridCtrl* ctrl : m_controls) ctrl->ExternalRelease();
  m_controls.clear();
  HeadlessScreenTest::TearDown();
}

CKelGridCtrl* ControlTest::MakeControl() {
  auto* ctrl = new CKelGridCtrl;
  ctrl->ExternalAddRef();
  m_controls.push_back(ctrl);
  return ctrl;
}

void ControlTest::ActivateAndDraw(CKelGridCtrl* ctrl, int cx, int cy) {
  const RECT pos{0, 0, cx, cy};
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_EQ(ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, m_parent, &pos), S_OK);
  ASSERT_NE(ctrl->GetSafeHwnd(), nullptr);
  HDC dc = GetDC(m_parent);
  ctrl->Draw(dc, &pos, nullptr);
  ReleaseDC(m_parent, dc);
}

std::string ControlTest::CellContents(CKelGridCtrl* ctrl, int row, int col) {
  Variant r, c, result;
  SetI2(r, static_cast<SHORT>(row));
  SetI2(c, static_cast<SHORT>(col));
  EXPECT_EQ(Call(Dispatch(ctrl), 6, DISPATCH_METHOD, {&r, &c}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BSTR);
  // The length comes from the BSTR itself, so embedded zero characters would survive.
  return std::string(result.bstrVal, SysStringLen(result.bstrVal));
}

void ControlTest::SetCellContents(CKelGridCtrl* ctrl, int row, int col, const char* text) {
  Variant r, c, t;
  SetI2(r, static_cast<SHORT>(row));
  SetI2(c, static_cast<SHORT>(col));
  SetText(t, text);
  EXPECT_EQ(Call(Dispatch(ctrl), 7, DISPATCH_METHOD, {&r, &c, &t}, nullptr), S_OK);
}

}  // namespace controltest
