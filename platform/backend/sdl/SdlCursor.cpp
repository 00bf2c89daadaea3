/*
 * Turns cursor numbers into SDL system cursors and shows them: SetShape looks the number up in a
 * fixed table, makes the cursor on first use and holds it in a map until the destructor frees it.
 */
#include "backend/sdl/SdlCursor.h"

#include <SDL_events.h>

namespace kel {
namespace {

struct CursorEntry {
  UINT id;  // IDC_ number
  SDL_SystemCursor shape;
};

constexpr CursorEntry kCursors[] = {
    {32513, SDL_SYSTEM_CURSOR_IBEAM},    {32514, SDL_SYSTEM_CURSOR_WAIT},      {32515, SDL_SYSTEM_CURSOR_CROSSHAIR},
    {32642, SDL_SYSTEM_CURSOR_SIZENWSE}, {32643, SDL_SYSTEM_CURSOR_SIZENESW},  {32644, SDL_SYSTEM_CURSOR_SIZEWE},
    {32645, SDL_SYSTEM_CURSOR_SIZENS},   {32646, SDL_SYSTEM_CURSOR_SIZEALL},   {32648, SDL_SYSTEM_CURSOR_NO},
    {32649, SDL_SYSTEM_CURSOR_HAND},     {32650, SDL_SYSTEM_CURSOR_WAITARROW},
};

SDL_SystemCursor SystemCursorFor(UINT id) {
  for (const CursorEntry& e : kCursors)
    if (e.id == id) return e.shape;
  return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

SdlCursor::~SdlCursor() {
  for (auto& [shape, cursor] : m_cursors) SDL_FreeCursor(cursor);
}

void SdlCursor::SetShape(UINT cursorId) {
  if (cursorId == m_current) return;
  m_current = cursorId;
  if (cursorId == 0) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  const SDL_SystemCursor shape = SystemCursorFor(cursorId);
  SDL_Cursor*& cursor = m_cursors[shape];
  // A failed creation leaves null in the map, so the next change to this shape tries again, and
  // the pointer keeps its previous look until then.
  if (!cursor) cursor = SDL_CreateSystemCursor(shape);
  if (cursor) SDL_SetCursor(cursor);
  SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace kel
