/*
 * Maps an SDL key symbol to a virtual-key code in stages: letters, digits and function keys by
 * arithmetic on their ranges, the keypad's digits and point by Num Lock, and the rest by a linear
 * search of kKeys. No symbol belongs to two stages, so their order does not affect the result.
 */
#include "backend/sdl/SdlKeyMap.h"

#include <platform/Keys.h>

namespace kel {
namespace {

struct Entry {
  SDL_Keycode key;
  UINT vk;
};

// Several symbols may share a code, as the two Shift keys do, but a symbol listed twice would give
// the code of its first entry.
constexpr Entry kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_KP_ENTER, VK_RETURN},
};

// The keypad's digits and point: the digit with Num Lock, else the
// navigation key printed under it (5 clears).
struct KeypadEntry {
  SDL_Keycode key;
  UINT digit;
  UINT navigation;
};
constexpr KeypadEntry kKeypad[] = {
    {SDLK_KP_0, VK_NUMPAD0, VK_INSERT}, {SDLK_KP_1, VK_NUMPAD1, VK_END},         {SDLK_KP_2, VK_NUMPAD2, VK_DOWN},
    {SDLK_KP_3, VK_NUMPAD3, VK_NEXT},   {SDLK_KP_4, VK_NUMPAD4, VK_LEFT},        {SDLK_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDLK_KP_6, VK_NUMPAD6, VK_RIGHT},  {SDLK_KP_7, VK_NUMPAD7, VK_HOME},        {SDLK_KP_8, VK_NUMPAD8, VK_UP},
    {SDLK_KP_9, VK_NUMPAD9, VK_PRIOR},  {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

}  // namespace

UINT VirtualKeyFromSdl(SDL_Keycode key, Uint16 modifiers) {
  // The letters are contiguous in both codes, so SDLK_c gives 'A' + 2, which is 'C', whether or
  // not Shift is held.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  // SDL's digit symbols are the ASCII characters, which are also the virtual-key codes: 0x37 for
  // the 7 key.
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>(key);
  // SDL numbers F13 to F24 apart from F1 to F12, so each run needs its own base; F5 gives VK_F1 +
  // 4.
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<UINT>(key - SDLK_F1);
  if (key >= SDLK_F13 && key <= SDLK_F24) return VK_F13 + static_cast<UINT>(key - SDLK_F13);
  // SDLK_KP_7 gives VK_NUMPAD7 with KMOD_NUM set and VK_HOME without it.
  for (const KeypadEntry& e : kKeypad)
    if (e.key == key) return (modifiers & KMOD_NUM) ? e.digit : e.navigation;
  for (const Entry& e : kKeys)
    if (e.key == key) return e.vk;
  return 0;
}

}  // namespace kel
