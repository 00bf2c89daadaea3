// What becomes of a message whose handler fails: an exception never leaves
// the window procedure into the loop that called it.
#include <platform/Exceptions.h>
#include <platform/Messages.h>
#include <platform/User.h>

#include <cstdio>

namespace kel {

namespace {

// The report itself may need memory (the message box does); when it cannot
// be shown the text goes to standard error, which needs none.
void Report(CException* e) noexcept {
  try {
    e->ReportError();
  } catch (CException* inner) {
    inner->Delete();
    std::fputs("Out of memory.\n", stderr);
  } catch (...) {
    std::fputs("Out of memory.\n", stderr);
  }
}

}  // namespace

LRESULT HandleFailedMessage(HWND hwnd, UINT msg, CException* e) noexcept {
  if (msg == WM_PAINT) {
    // A paint that fails paints nothing and says nothing, and does not come
    // straight back.
    ValidateRect(hwnd, nullptr);
  } else if (e != nullptr) {
    Report(e);
  }
  if (e != nullptr) e->Delete();
  if (msg == WM_CREATE) return -1;
  return 0;  // WM_NCCREATE: FALSE, creation fails
}

}  // namespace kel
