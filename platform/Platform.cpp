// The shared library's own start-up: the standard control classes and the
// property frame are there for every program that links the platform,
// before its first window.
#include <platform/Controls.h>
#include <platform/OleObject.h>
#include <platform/PropertyFrame.h>

namespace {
const bool g_controlClassesRegistered = (kel::RegisterControlClasses(), true);
const bool g_propertyFrameInstalled = (kel::SetPropertyFrameHandler(&kel::ShowPropertyFrame), true);
}  // namespace

extern "C" const char* KelPlatformVersion() { return "1.0"; }
