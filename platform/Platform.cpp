// The shared library's own start-up: the standard control classes are there
// for every program that links the platform, before its first window.
#include <platform/Controls.h>

namespace {
const bool g_controlClassesRegistered = (kel::RegisterControlClasses(), true);
}  // namespace

extern "C" const char* KelPlatformVersion() { return "1.0"; }
