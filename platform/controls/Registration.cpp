/*
 * Ties the system control class names to their C++ classes, giving each name a ControlProc
 * instantiated for its control, a class style and a cursor. ListBoxControl serves two names; the
 * one for a combo box's list adds CS_SAVEBITS.
 */
#include "controls/ButtonControl.h"
#include "controls/ComboBoxControl.h"
#include "controls/EditControl.h"
#include "controls/ListBoxControl.h"
#include "controls/StaticControl.h"

#include <platform/Controls.h>

namespace kel {

namespace {

void Register(const char* name, WNDPROC proc, UINT style, LPCTSTR cursor) {
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hCursor = ::LoadCursor(nullptr, cursor);
  wc.lpszClassName = name;
  RegisterSystemClass(wc);
}

}  // namespace

void RegisterControlClasses() {
  // Only the first call registers the classes; later calls return at once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  Register(WC_BUTTON, &ControlProc<ButtonControl>, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
  Register(WC_STATIC, &ControlProc<StaticControl>, CS_DBLCLKS, IDC_ARROW);
  Register(WC_EDIT, &ControlProc<EditControl>, CS_DBLCLKS, IDC_IBEAM);
  Register(WC_LISTBOX, &ControlProc<ListBoxControl>, CS_DBLCLKS, IDC_ARROW);
  Register(WC_COMBOLBOX, &ControlProc<ListBoxControl>, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW);
  Register(WC_COMBOBOX, &ControlProc<ComboBoxControl>, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
}

}  // namespace kel
