// A KelGrid control object made in process on the headless backend, with
// helpers that call it through its IDispatch as a host does.
#pragma once

#include "control/KelGridCtrl.h"

#include <platform/Automation.h>
#include <platform/HeadlessBackend.h>

#include <gtest/gtest.h>

#include "support/HeadlessScreen.h"

#include <initializer_list>
#include <string>

namespace controltest {

// A VARIANT that frees what it holds.
struct Variant : VARIANT {
  Variant() { VariantInit(this); }
  ~Variant() { VariantClear(this); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
};

void SetI2(VARIANT& v, SHORT x);
void SetI4(VARIANT& v, LONG x);
void SetBool(VARIANT& v, bool x);
void SetText(VARIANT& v, const char* text);

// Invoke with arguments in their natural order (reversed into DISPPARAMS).
HRESULT Call(IDispatch* disp, DISPID id, WORD flags, std::initializer_list<const VARIANT*> args, VARIANT* result);
DISPID IdOf(IDispatch* disp, const char* name);
HRESULT PutProperty(IDispatch* disp, const char* name, const VARIANT& value);

class ControlTest : public kel::test::HeadlessScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new control (held by the fixture, released in TearDown).
  CKelGridCtrl* MakeControl();
  // Activates the control in place in the fixture's window at (0, 0, cx, cy)
  // and draws it once: the first draw sets the grid up.
  void ActivateAndDraw(CKelGridCtrl* ctrl, int cx = 400, int cy = 300);

  IDispatch* Dispatch(CKelGridCtrl* ctrl) { return ctrl->GetIDispatch(FALSE); }
  std::string CellContents(CKelGridCtrl* ctrl, int row, int col);
  void SetCellContents(CKelGridCtrl* ctrl, int row, int col, const char* text);

  std::vector<CKelGridCtrl*> m_controls;
};

}  // namespace controltest
