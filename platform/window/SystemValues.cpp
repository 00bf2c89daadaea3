// System colours (the classic scheme, overridable under
// HKEY_CURRENT_USER\Control Panel\Colors), metrics and parameters.
#include <platform/Gdi.h>
#include <platform/Registry.h>
#include <platform/User.h>

#include "window/SystemValues.h"
#include "window/WindowRecord.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kel {
namespace {

// COLOR_MENUBAR is the highest index in the table, so this count also serves as the bound for
// index checks.
constexpr int kColorCount = COLOR_MENUBAR + 1;

struct ColorEntry {
  const char* registryName;
  COLORREF classic;
};

// Indexed by COLOR_ value; colours are COLORREF (0x00BBGGRR).
constexpr std::array<ColorEntry, kColorCount> kColors{{
    {"Scrollbar", 0xC0C0C0},
    {"Background", 0x808000},
    {"ActiveTitle", 0x800000},
    {"InactiveTitle", 0x808080},
    {"Menu", 0xC0C0C0},
    {"Window", 0xFFFFFF},
    {"WindowFrame", 0x000000},
    {"MenuText", 0x000000},
    {"WindowText", 0x000000},
    {"TitleText", 0xFFFFFF},
    {"ActiveBorder", 0xC0C0C0},
    {"InactiveBorder", 0xC0C0C0},
    {"AppWorkspace", 0x808080},
    {"Hilight", 0x800000},
    {"HilightText", 0xFFFFFF},
    {"ButtonFace", 0xC0C0C0},
    {"ButtonShadow", 0x808080},
    {"GrayText", 0x808080},
    {"ButtonText", 0x000000},
    {"InactiveTitleText", 0xC0C0C0},
    {"ButtonHilight", 0xFFFFFF},
    {"ButtonDkShadow", 0x000000},
    {"ButtonLight", 0xC0C0C0},
    {"InfoText", 0x000000},
    {"InfoWindow", 0xE1FFFF},
    {"ButtonAlternateFace", 0xB5B5B5},
    {"HotTrackingColor", 0x800000},
    {"GradientActiveTitle", 0xD08410},
    {"GradientInactiveTitle", 0xB5B5B5},
    {"MenuHilight", 0x800000},
    {"MenuBar", 0xC0C0C0},
}};

// A null brush means none has been made yet for that colour; GetSysColorBrush fills the entries on
// demand.
struct Colors {
  std::array<COLORREF, kColorCount> value{};
  std::array<HBRUSH, kColorCount> brush{};
  bool loaded = false;
};

Colors& State() {
  // Allocated once and never destroyed, so colours can still be asked for while other static
  // objects are being torn down at exit.
  static auto& c = *new Colors;
  return c;
}

// "R G B" with each part 0..255; anything else is ignored.
bool ParseColor(const char* s, COLORREF* out) {
  int r, g, b;
  char tail;
  // The final %c catches trailing text: "1 2 3" converts three items and passes, "1 2 3 x"
  // converts four and fails. Trailing blanks are accepted, because the space before %c skips them.
  if (std::sscanf(s, "%d %d %d %c", &r, &g, &b, &tail) != 3) return false;
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return false;
  *out = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
  return true;
}

void Load() {
  Colors& c = State();
  if (c.loaded) return;
  // The registry is read once; later calls return early until ReloadSystemColors clears the flag.
  c.loaded = true;
  // The classic values go in first, so a missing key, a value of another type or text that does
  // not parse leaves the default in place.
  for (int i = 0; i < kColorCount; ++i) c.value[i] = kColors[i].classic;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Colors", 0, KEY_READ, &key) == ERROR_SUCCESS) {
    for (int i = 0; i < kColorCount; ++i) {
      char buf[64];
      DWORD type = 0, size = sizeof buf;
      if (RegQueryValueEx(key, kColors[i].registryName, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) !=
              ERROR_SUCCESS ||
          type != REG_SZ)
        continue;
      // The stored string may lack its terminator, so one is added. The index is capped at 63, the
      // last byte of buf, for a value that fills the whole buffer.
      buf[std::min<DWORD>(size, sizeof buf - 1)] = '\0';
      COLORREF v;
      if (ParseColor(buf, &v)) c.value[i] = v;
    }
    RegCloseKey(key);
  }
}

// Takes the setting either as a REG_DWORD or as decimal text in a REG_SZ. A missing key or value,
// another type or unreadable text gives the fallback.
DWORD ReadDesktopNumber(const char* name, DWORD fallback) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS) return fallback;
  char buf[32];
  DWORD type = 0, size = sizeof buf;
  DWORD result = fallback;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS) {
    if (type == REG_DWORD && size == sizeof(DWORD)) {
      std::memcpy(&result, buf, sizeof result);
    } else if (type == REG_SZ) {
      buf[std::min<DWORD>(size, sizeof buf - 1)] = '\0';
      unsigned v;
      char tail;
      // Exactly one converted item means the text is a number and nothing more: "3" is accepted,
      // while "3 lines" converts two and keeps the fallback.
      if (std::sscanf(buf, "%u %c", &v, &tail) == 1) result = v;
    }
  }
  RegCloseKey(key);
  return result;
}

// Tells the window first, then its descendants. The record is looked up after the message and the
// child list is copied, because handlers may create or destroy windows on the way.
void SendSysColorChange(HWND h) {
  SendMessage(h, WM_SYSCOLORCHANGE, 0, 0);
  if (Window* w = FindWindowRecord(h))
    for (HWND c : std::vector<HWND>(w->children)) SendSysColorChange(c);
}

LOGFONT MessageFont() {
  LOGFONT lf{};
  // A negative height asks for the character height rather than the cell height, here 12 units
  // without internal leading.
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  return lf;
}

}  // namespace

void ReloadSystemColors() {
  State().loaded = false;
  // The cached handles are forgotten, not deleted, because callers may still be drawing with
  // brushes they got earlier.
  State().brush = {};
  Load();
}

}  // namespace kel

DWORD GetSysColor(int index) {
  // An index out of range gives 0, which is also the value of black, so callers cannot tell the
  // two apart.
  if (index < 0 || index >= kel::kColorCount) return 0;
  kel::Load();
  return kel::State().value[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kel::kColorCount) return nullptr;
  kel::Load();
  // Created on the first request and then shared: repeated calls return the same handle until the
  // colour is set or reloaded. Callers must not delete it, as the cache would go on handing it
  // out.
  HBRUSH& b = kel::State().brush[static_cast<std::size_t>(index)];
  if (b == nullptr) b = CreateSolidBrush(GetSysColor(index));
  return b;
}

BOOL SetSysColors(int count, const INT* indices, const COLORREF* colors) {
  if (count < 0 || (count > 0 && (indices == nullptr || colors == nullptr))) return FALSE;
  kel::Load();
  // All indices are checked before any colour changes, so one bad index leaves the whole scheme as
  // it was.
  for (int i = 0; i < count; ++i)
    if (indices[i] < 0 || indices[i] >= kel::kColorCount) return FALSE;
  for (int i = 0; i < count; ++i) {
    auto k = static_cast<std::size_t>(indices[i]);
    // Only the three colour bytes are kept; the top byte of a COLORREF is cleared. If an index
    // occurs twice, the later entry wins.
    kel::State().value[k] = colors[i] & 0x00FFFFFF;
    // Brushes handed out earlier keep their colour; new requests get the new one.
    kel::State().brush[k] = nullptr;
  }
  // Sent after all the colours are in place, so a handler that reads several of them sees the
  // complete new scheme. The registry is not written.
  for (HWND h : std::vector<HWND>(kel::Desktop()->children)) kel::SendSysColorChange(h);
  return TRUE;
}

int GetSystemMetrics(int index) {
  // Screen metrics follow the desktop window's size. The full-screen, virtual, maximized and
  // maximum-track sizes all equal it, with nothing taken off for a caption or frame.
  SIZE screen{kel::Desktop()->Width(), kel::Desktop()->Height()};
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CXMAXTRACK:
      return screen.cx;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED:
    case SM_CYMAXTRACK:
      return screen.cy;
    // Must agree with iScrollWidth and iScrollHeight in SystemParametersInfo, which repeats the 16
    // as its own constant.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 16;
    // One more than the iCaptionHeight of 18 that SystemParametersInfo reports. The small caption
    // (15 against 14) and the menu (19 against 18) keep the same difference, so change each pair
    // together.
    case SM_CYCAPTION:
      return 19;
    case SM_CYSMCAPTION:
      return 15;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
      return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYMENU:
      return 19;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXMIN:
      return 112;
    case SM_CYMIN:
      return 27;
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMINTRACK:
      return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
      return 75;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
      return 1;
    case SM_CMOUSEBUTTONS:
      return 3;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_DEBUG:
    case SM_SWAPBUTTON:
    case SM_MENUDROPALIGNMENT:
      return 0;
    // An unknown index gives 0 just like the metrics listed above it, and no error is set.
    default:
      return 0;
  }
}

// Only the SPI_GET actions below are handled, and the last argument is ignored. A null pv returns
// FALSE without setting an error code; an unknown action sets ERROR_INVALID_PARAMETER.
BOOL SystemParametersInfo(UINT action, UINT uiParam, LPVOID pv, UINT) {
  switch (action) {
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = static_cast<NONCLIENTMETRICS*>(pv);
      // A cbSize of 0 is accepted as well as the exact size, but the whole structure is written
      // either way, so the caller's buffer must hold all of it.
      if (m == nullptr || (m->cbSize != sizeof(NONCLIENTMETRICS) && m->cbSize != 0)) return FALSE;
      *m = NONCLIENTMETRICS{};
      m->cbSize = sizeof(NONCLIENTMETRICS);
      m->iBorderWidth = 1;
      m->iScrollWidth = 16;
      m->iScrollHeight = 16;
      m->iCaptionWidth = 18;
      m->iCaptionHeight = 18;
      m->iSmCaptionWidth = 12;
      m->iSmCaptionHeight = 14;
      m->iMenuWidth = 18;
      m->iMenuHeight = 18;
      LOGFONT f = kel::MessageFont();
      m->lfMessageFont = f;
      m->lfStatusFont = f;
      m->lfMenuFont = f;
      m->lfSmCaptionFont = f;
      m->lfCaptionFont = f;
      // The caption font differs from the others only in being bold.
      m->lfCaptionFont.lfWeight = FW_BOLD;
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
      // For this action uiParam is the size of the caller's buffer, which must hold a whole
      // LOGFONT.
      if (pv == nullptr || uiParam < sizeof(LOGFONT)) return FALSE;
      *static_cast<LOGFONT*>(pv) = kel::MessageFont();
      return TRUE;
    case SPI_GETWHEELSCROLLLINES:
      // The setting is read from the registry on each call, so a change there takes effect without
      // a reload; 3 lines is the fallback.
      if (pv == nullptr) return FALSE;
      *static_cast<UINT*>(pv) = kel::ReadDesktopNumber("WheelScrollLines", 3);
      return TRUE;
    case SPI_GETWORKAREA:
      // No space is reserved at the screen edges, so the work area is the whole screen from (0,
      // 0).
      if (pv == nullptr) return FALSE;
      *static_cast<RECT*>(pv) = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      return TRUE;
    case SPI_GETKEYBOARDDELAY:
      if (pv == nullptr) return FALSE;
      *static_cast<int*>(pv) = 1;
      return TRUE;
    case SPI_GETKEYBOARDSPEED:
      if (pv == nullptr) return FALSE;
      *static_cast<DWORD*>(pv) = 31;
      return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETFONTSMOOTHING:
      if (pv == nullptr) return FALSE;
      *static_cast<BOOL*>(pv) = TRUE;
      return TRUE;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}
