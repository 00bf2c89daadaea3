// SDL key symbols to virtual-key codes.
#pragma once

#include <SDL_keyboard.h>
#include <platform/Types.h>

namespace kel {

// Letters and digits follow the keyboard layout (the key that types 'a' is
// VK 'A'); the keypad gives digits with Num Lock on and the navigation keys
// with it off, as the original platform does. Both Shift, Control and Alt
// keys give VK_SHIFT, VK_CONTROL and VK_MENU.
// 0 for a key that has no code here.
UINT VirtualKeyFromSdl(SDL_Keycode key, Uint16 modifiers);

}  // namespace kel
