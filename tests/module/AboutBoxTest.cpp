// The About box of KELGRID.OCX loaded as a host loads it: the picture item
// shows the module's toolbox bitmap (bitmap 1) at its own size, and the box
// looks as designed.
#include "resources/KelGridIds.h"
#include "resources/ToolboxBitmap.h"

#include "support/Golden.h"
#include "support/HeadlessScreen.h"

#include <platform/Automation.h>
#include <platform/BitmapResource.h>
#include <platform/Com.h>
#include <platform/Dialog.h>
#include <platform/HeadlessBackend.h>
#include <platform/Registry.h>
#include <platform/Surface.h>
#include <platform/User.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

const std::string kModulePath = std::string(KELGRID_BINARY_DIR) + "/lib/KELGRID.OCX";

class AboutBoxTest : public kel::test::HeadlessScreenTest {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelgrid-about-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name only
    // after this call; that is why m_folder is assigned below it.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    setenv("KELGRID_REGISTRY", m_folder.c_str(), 1);
    kel::ResetRegistryForTests();
    InstallScreen(true);
    // The module stays loaded: the platform keeps its resources while the
    // process runs.
    void* module = dlopen(kModulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_EQ(registerServer(), S_OK);
    // COM finds the class through the registration written just above, so this call can't come
    // earlier. A fatal failure in SetUp still leads to TearDown, which therefore checks m_disp for
    // null.
    ASSERT_EQ(CoCreateInstance(kel::grid::CLSID_KelGrid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&m_disp)),
              S_OK);
  }
  void TearDown() override {
    // The handler set by ShowAboutBox refers to that function's locals, which no longer exist
    // here, so it is removed before any other cleanup.
    m_headless->SetIdleHandler(nullptr);
    if (m_disp != nullptr) m_disp->Release();
    kel::ResetRegistryForTests();
    unsetenv("KELGRID_REGISTRY");
    std::filesystem::remove_all(m_folder);
    HeadlessScreenTest::TearDown();
  }

  // Runs AboutBox; `inside` runs once the box waits for input, with the box
  // and its picture item, and then the box is closed with OK.
  void ShowAboutBox(const std::function<void(HWND box, HWND picture)>& inside) {
    bool ran = false;
    m_headless->SetIdleHandler([&] {
      HWND box = GetActiveWindow();
      if (ran || box == nullptr) return false;
      // Set before inside runs, so an idle call nested in inside returns at the check above
      // instead of entering it a second time.
      ran = true;
      HWND picture = nullptr;
      for (HWND item = GetWindow(box, GW_CHILD); item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
        char text[16] = {};
        GetWindowText(item, text, sizeof text);
        // The picture is known by its text "#1". Without such an item, picture stays null and
        // inside has to deal with it.
        if (std::string(text) == "#1") picture = item;
      }
      inside(box, picture);
      // An ASSERT that fails in inside leaves just that lambda, so the box is still closed here
      // and the Invoke below can return.
      EndDialog(box, IDOK);
      return true;
    });
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>("AboutBox")};
    ASSERT_EQ(m_disp->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ASSERT_EQ(m_disp->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_TRUE(ran) << "the About box never waited for input";
  }

  std::string m_folder;
  IDispatch* m_disp = nullptr;
};

TEST_F(AboutBoxTest, ThePictureIsTheToolboxBitmap) {
  using namespace kel::res;
  HBITMAP shown = nullptr;
  ShowAboutBox([&](HWND box, HWND picture) {
    ASSERT_NE(picture, nullptr);
    // The handle is kept outside the lambda because the test looks at it again after the box has
    // closed.
    shown = reinterpret_cast<HBITMAP>(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(shown, nullptr) << "no bitmap 1 in the module";
    RECT rc{};
    GetClientRect(picture, &rc);
    EXPECT_EQ(rc.right, kToolboxBitmapWidth);
    EXPECT_EQ(rc.bottom, kToolboxBitmapHeight);
    // At (7, 7) dialog units, as the template places it.
    RECT units{7, 7, 8, 8};
    // Turns dialog units into pixels using the box's own font. Only left and top are compared
    // below; 8 and 8 merely complete the rectangle.
    MapDialogRect(box, &units);
    POINT at{0, 0};
    MapWindowPoints(picture, box, &at, 1);
    EXPECT_EQ(at.x, units.left);
    EXPECT_EQ(at.y, units.top);
    for (int y = 0; y < kToolboxBitmapHeight; ++y)
      for (int x = 0; x < kToolboxBitmapWidth; ++x)
        ASSERT_EQ(m_headless->ClientPixel(picture, x, y), ToolboxPixel(x, y)) << x << "," << y;
  });
  // GetObjectType gives 0 for a handle that names no GDI object, so 0 here shows that closing the
  // box deleted the bitmap.
  EXPECT_EQ(GetObjectType(shown), 0u) << "the bitmap goes with the box";
}

TEST_F(AboutBoxTest, LooksAsDesigned) {
  kel::Surface shot;
  ShowAboutBox([&](HWND box, HWND) {
    const kel::Surface* presented = m_headless->Presented(box);
    ASSERT_NE(presented, nullptr);
    // Copied while the box is open, because the comparison with the golden image runs after it has
    // closed.
    shot = *presented;
  });
  EXPECT_TRUE(kel::test::MatchesGolden(shot, "control_about_box"));
}

}  // namespace
