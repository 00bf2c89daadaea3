#include <gtest/gtest.h>
#include <platform/DefaultBackend.h>

#include <cstdlib>
#include <string>

namespace kel {
namespace {

// Each case sets the display variables itself; SDL reads them when it
// starts, which the choice does anew each time.
struct DisplayCase {
  const char* display;  // nullptr: unset
  bool forceHeadless;
  const char* reasonMentions;
};

TEST(DefaultBackend, FallsBackToHeadlessWithoutARealDisplay) {
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  const DisplayCase cases[] = {
      {nullptr, false, "DISPLAY"},
      {"", false, "DISPLAY"},
      {":1", true, "asked"},
      // A display that does not exist: SDL quietly offers its offscreen
      // driver, which must not pass for a screen.
      {":4711", false, "SDL"},
  };
  for (const DisplayCase& c : cases) {
    if (c.display)
      setenv("DISPLAY", c.display, 1);
    else
      unsetenv("DISPLAY");
    BackendChoice choice = CreateDefaultBackend(c.forceHeadless);
    ASSERT_NE(choice.backend, nullptr);
    EXPECT_STREQ(choice.backend->Name(), "headless") << "DISPLAY=" << (c.display ? c.display : "(unset)");
    EXPECT_NE(choice.headlessReason.find(c.reasonMentions), std::string::npos) << choice.headlessReason;
  }
}

}  // namespace
}  // namespace kel
