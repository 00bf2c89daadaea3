// The system cursors. A cursor handle is the cursor's IDC_ number; the
// backend shows the shape.
#include <platform/Backend.h>
#include <platform/User.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<WORD, 14> kSystemCursors{32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                              32644, 32645, 32646, 32648, 32649, 32650, 32651};

HCURSOR g_cursor = nullptr;
// The cursor shows while this is zero or more. One hide from the start gives -1, and two hides
// need two shows.
int g_showCount = 0;

UINT IdOf(HCURSOR c) { return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(c)); }

// A negative count sends shape 0 but leaves g_cursor alone, so a cursor set while hidden appears
// once the count is back at zero.
void Tell() {
  if (kel::Backend* b = kel::CurrentBackend()) b->SetCursorShape(g_showCount >= 0 ? IdOf(g_cursor) : 0);
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE, LPCTSTR name) {
  // Only integer ids are accepted; a string name is refused before its pointer could be cut down
  // to a WORD.
  if (name == nullptr || !IS_INTRESOURCE(name)) return nullptr;
  auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  if (std::find(kSystemCursors.begin(), kSystemCursors.end(), id) == kSystemCursors.end()) return nullptr;
  return reinterpret_cast<HCURSOR>(static_cast<ULONG_PTR>(id));
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  Tell();
  return old;
}

HCURSOR GetCursor() { return g_cursor; }

int ShowCursor(BOOL show) {
  g_showCount += show ? 1 : -1;
  Tell();
  return g_showCount;
}
