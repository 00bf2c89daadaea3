// Re-reads the colour overrides from the registry (tests, and a program that
// changed them while running).
#pragma once

namespace kel {

void ReloadSystemColors();

}  // namespace kel
