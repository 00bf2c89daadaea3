// The pointer's shape: the system cursors by IDC_ number as SDL system
// cursors, made once and kept.
#pragma once

#include <SDL_mouse.h>
#include <platform/Types.h>

#include <map>

namespace kel {

class SdlCursor {
 public:
  SdlCursor() = default;
  SdlCursor(const SdlCursor&) = delete;
  SdlCursor& operator=(const SdlCursor&) = delete;
  ~SdlCursor();

  // 0 hides the pointer; an unknown number shows the arrow.
  void SetShape(UINT cursorId);

 private:
  std::map<SDL_SystemCursor, SDL_Cursor*> m_cursors;
  UINT m_current = ~0u;
};

}  // namespace kel
