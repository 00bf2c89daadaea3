// System colours (classic scheme, registry overrides, change notification),
// metrics and parameters.
#include "WindowTestSupport.h"

#include <platform/Registry.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kel::test {
namespace {

using SystemValues = WindowTest;

// A COLORREF holds blue in its high byte and red in its low byte, so the 0x800000 expected for
// COLOR_HIGHLIGHT is a dark blue and not a dark red.
TEST_F(SystemValues, ClassicColoursAndMetrics) {
  struct {
    int index;
    COLORREF color;
  } colors[] = {
      {COLOR_BTNFACE, 0xC0C0C0}, {COLOR_BTNSHADOW, 0x808080}, {COLOR_BTNHIGHLIGHT, 0xFFFFFF},  {COLOR_3DDKSHADOW, 0},
      {COLOR_3DLIGHT, 0xC0C0C0}, {COLOR_HIGHLIGHT, 0x800000}, {COLOR_HIGHLIGHTTEXT, 0xFFFFFF}, {COLOR_WINDOW, 0xFFFFFF},
      {COLOR_WINDOWTEXT, 0},     {COLOR_GRAYTEXT, 0x808080},  {COLOR_SCROLLBAR, 0xC0C0C0},     {COLOR_WINDOWFRAME, 0},
      {COLOR_BTNTEXT, 0}};
  for (auto c : colors) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
  // An index with no colour gives 0, the same value as black, so a caller cannot tell an error
  // from COLOR_WINDOWTEXT by the result.
  EXPECT_EQ(GetSysColor(99), 0u);
  struct {
    int index, value;
  } metrics[] = {{SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16},  {SM_CXBORDER, 1},  {SM_CYBORDER, 1},
                 {SM_CXEDGE, 2},     {SM_CXDOUBLECLK, 4}, {SM_CYVTHUMB, 16}, {SM_CYSCREEN, 1080}};
  for (auto m : metrics) EXPECT_EQ(GetSystemMetrics(m.index), m.value) << m.index;
  EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(SystemValues, MessageFontIsATwelvePixelSansFace) {
  NONCLIENTMETRICS ncm{};
  ncm.cbSize = sizeof ncm;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
  EXPECT_EQ(ncm.lfMessageFont.lfHeight, -12);
  EXPECT_STREQ(ncm.lfMessageFont.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(ncm.iScrollWidth, 16);
  // The structure's own cbSize decides whether the call is accepted, so it has to be set
  // beforehand; 3 matches no NONCLIENTMETRICS and the call returns FALSE.
  ncm.cbSize = 3;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
}

TEST_F(SystemValues, SetSysColorsTellsEveryWindowAndChild) {
  HWND top = TopLevel();
  HWND child = Child(top, 1, {0, 0, 10, 10});
  HWND grandchild = Child(child, 2, {0, 0, 5, 5});
  INT index = COLOR_BTNFACE;
  COLORREF face = RGB(10, 20, 30);
  ASSERT_TRUE(SetSysColors(1, &index, &face));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), face);
  // The count is exactly 1 at each depth: the grandchild is reached too, and nobody is told twice.
  for (HWND h : {top, child, grandchild}) EXPECT_EQ(rec().Count(h, WM_SYSCOLORCHANGE), 1);
  INT bad = 99;
  EXPECT_FALSE(SetSysColors(1, &bad, &face));
  // Reloading drops the colour set above and brings back the classic 0xC0C0C0, so the change does
  // not stay behind in the process.
  ReloadSystemColors();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC0C0C0u);
}

TEST_F(SystemValues, RegistryOverridesColoursAndWheelLines) {
  // The process id keeps test runs that share the temporary folder apart, and the removal clears
  // what an earlier run with the same id may have left.
  auto dir = std::filesystem::temp_directory_path() / ("kel-window-registry-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The value is copied into a string because the pointer from getenv may not survive the setenv
  // below. It must not be null here, so the fixture has to have set the variable.
  std::string saved = std::getenv("KELGRID_REGISTRY");  // the fixture's isolated folder
  setenv("KELGRID_REGISTRY", dir.c_str(), 1);
  ResetRegistryForTests();
  HKEY key;
  ASSERT_EQ(
      RegCreateKeyEx(HKEY_CURRENT_USER, "Control Panel\\Colors", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  // A colour is stored as decimal red, green and blue: "1 2 3" becomes RGB(1, 2, 3), while 300
  // does not fit a byte and spoils the whole value. The sizes passed below count the terminating
  // null, as REG_SZ data does.
  const char face[] = "1 2 3", broken[] = "300 0 0";
  RegSetValueEx(key, "ButtonFace", 0, REG_SZ, reinterpret_cast<const BYTE*>(face), sizeof face);
  RegSetValueEx(key, "Window", 0, REG_SZ, reinterpret_cast<const BYTE*>(broken), sizeof broken);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr),
            ERROR_SUCCESS);
  const char lines[] = "7";
  RegSetValueEx(key, "WheelScrollLines", 0, REG_SZ, reinterpret_cast<const BYTE*>(lines), sizeof lines);
  RegCloseKey(key);
  ReloadSystemColors();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);  // a bad value keeps the classic colour
  UINT wheel = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &wheel, 0));
  EXPECT_EQ(wheel, 7u);
  // The way back follows the way in: first the variable, then the registry, then the colours read
  // from it. The folder goes last, when the variable no longer names it.
  setenv("KELGRID_REGISTRY", saved.c_str(), 1);
  ResetRegistryForTests();
  ReloadSystemColors();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kel::test
