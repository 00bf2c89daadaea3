/*
 * Runs a table of SDL key codes and modifier states through VirtualKeyFromSdl and compares each
 * result with the Windows virtual-key code that the controls expect.
 */
#include <gtest/gtest.h>
#include <platform/Keys.h>

#include "backend/sdl/SdlKeyMap.h"

namespace kel {
namespace {

struct KeyCase {
  SDL_Keycode key;
  Uint16 modifiers;
  // 0 stands for a key without a virtual-key code, such as volume up.
  UINT vk;
};

// Letters give the capital's code with or without Shift, and left and right modifier keys fold
// into one code. The modifiers decide the result for the keypad: with Num Lock on, keypad 4 is
// VK_NUMPAD4, without it VK_LEFT, and the keypad period likewise switches between VK_DECIMAL and
// VK_DELETE.
TEST(SdlKeyMap, MapsEveryKeyTheControlsUse) {
  const KeyCase cases[] = {
      {SDLK_a, KMOD_NONE, 'A'},
      {SDLK_z, KMOD_SHIFT, 'Z'},
      {SDLK_0, KMOD_NONE, '0'},
      {SDLK_9, KMOD_NONE, '9'},
      {SDLK_F1, KMOD_NONE, VK_F1},
      {SDLK_F4, KMOD_ALT, VK_F4},
      {SDLK_F12, KMOD_NONE, VK_F12},
      {SDLK_F13, KMOD_NONE, VK_F13},
      {SDLK_F24, KMOD_NONE, VK_F24},
      {SDLK_LEFT, KMOD_NONE, VK_LEFT},
      {SDLK_RIGHT, KMOD_NONE, VK_RIGHT},
      {SDLK_UP, KMOD_NONE, VK_UP},
      {SDLK_DOWN, KMOD_NONE, VK_DOWN},
      {SDLK_HOME, KMOD_NONE, VK_HOME},
      {SDLK_END, KMOD_NONE, VK_END},
      {SDLK_PAGEUP, KMOD_NONE, VK_PRIOR},
      {SDLK_PAGEDOWN, KMOD_NONE, VK_NEXT},
      {SDLK_INSERT, KMOD_NONE, VK_INSERT},
      {SDLK_DELETE, KMOD_NONE, VK_DELETE},
      {SDLK_TAB, KMOD_NONE, VK_TAB},
      {SDLK_RETURN, KMOD_NONE, VK_RETURN},
      {SDLK_KP_ENTER, KMOD_NONE, VK_RETURN},
      {SDLK_ESCAPE, KMOD_NONE, VK_ESCAPE},
      {SDLK_BACKSPACE, KMOD_NONE, VK_BACK},
      {SDLK_SPACE, KMOD_NONE, VK_SPACE},
      {SDLK_LSHIFT, KMOD_LSHIFT, VK_SHIFT},
      {SDLK_RSHIFT, KMOD_RSHIFT, VK_SHIFT},
      {SDLK_LCTRL, KMOD_LCTRL, VK_CONTROL},
      {SDLK_RCTRL, KMOD_RCTRL, VK_CONTROL},
      {SDLK_LALT, KMOD_LALT, VK_MENU},
      {SDLK_RALT, KMOD_RALT, VK_MENU},
      {SDLK_COMMA, KMOD_NONE, VK_OEM_COMMA},
      {SDLK_MINUS, KMOD_NONE, VK_OEM_MINUS},
      {SDLK_KP_4, KMOD_NUM, VK_NUMPAD4},
      {SDLK_KP_4, KMOD_NONE, VK_LEFT},
      {SDLK_KP_PERIOD, KMOD_NUM, VK_DECIMAL},
      {SDLK_KP_PERIOD, KMOD_NONE, VK_DELETE},
      {SDLK_KP_DIVIDE, KMOD_NUM, VK_DIVIDE},
      {SDLK_VOLUMEUP, KMOD_NONE, 0},
  };
  for (const KeyCase& c : cases) {
    // The message names the key, since one loop covers the whole table.
    EXPECT_EQ(VirtualKeyFromSdl(c.key, c.modifiers), c.vk)
        << SDL_GetKeyName(c.key) << " with modifiers 0x" << std::hex << c.modifiers;
  }
}

}  // namespace
}  // namespace kel
