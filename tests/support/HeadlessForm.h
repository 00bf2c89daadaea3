// A process's headless session outside GoogleTest (fuzz targets, benchmarks)
// and inside it: a private registry folder, the headless backend installed
// once, and one top-level window to hold controls.
#pragma once

#include <platform/HeadlessBackend.h>
#include <platform/Types.h>

namespace kel::test {

// Points the registry at a folder of this process's own (on tmpfs when there
// is one), removed at exit: the user's settings neither steer nor receive a
// run. `purpose` names the folder.
void UsePrivateRegistry(const char* purpose);

// The headless backend over a private registry, installed on first use.
kel::HeadlessBackend& PrivateHeadless();
// A new visible top-level window of that size on the private headless backend.
HWND MakeHeadlessTopLevel(int width, int height);
// One such window of 800 x 600 pixels, made on first use.
HWND HeadlessFormWindow();

}  // namespace kel::test
