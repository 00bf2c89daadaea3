// Control objects made in process and shown in a window as a form shows
// them (activated in place and drawn once, which sets their grid up), for
// tests of the design-time UI over a real control. The holder releases
// them when it goes.
#pragma once

#include "control/KelGridCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kel::test {

class LiveControls {
 public:
  explicit LiveControls(HWND form) : m_form(form) {}
  ~LiveControls() {
    for (CKelGridCtrl* ctrl : m_controls) ctrl->ExternalRelease();
  }
  LiveControls(const LiveControls&) = delete;
  LiveControls& operator=(const LiveControls&) = delete;

  // A new control, given its properties by init (InitNew or Load, say),
  // then shown at pos in the form.
  CKelGridCtrl* Show(const std::function<HRESULT(CKelGridCtrl*)>& init, const RECT& pos = {0, 0, 400, 200}) {
    auto* ctrl = new CKelGridCtrl;
    ctrl->ExternalAddRef();
    m_controls.push_back(ctrl);
    EXPECT_EQ(init(ctrl), S_OK);
    EXPECT_EQ(ctrl->DoVerb(OLEIVERB_INPLACEACTIVATE, m_form, &pos), S_OK);
    HDC dc = ::GetDC(m_form);
    ctrl->Draw(dc, &pos, nullptr);
    ::ReleaseDC(m_form, dc);
    return ctrl;
  }

 private:
  HWND m_form;
  std::vector<CKelGridCtrl*> m_controls;
};

}  // namespace kel::test
