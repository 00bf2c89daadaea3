/*
 * Counts OLE initialisation per thread: S_OK from 0, S_FALSE when nested, and unused libraries are
 * freed when the count returns to 0.
 */
#include <platform/Com.h>

namespace {
thread_local int t_oleInitCount = 0;
}  // namespace

HRESULT OleInitialize(LPVOID) { return t_oleInitCount++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
  if (t_oleInitCount == 0) return;
  if (--t_oleInitCount == 0) CoFreeUnusedLibraries();
}

HRESULT CoInitialize(LPVOID pvReserved) { return OleInitialize(pvReserved); }
void CoUninitialize() { OleUninitialize(); }

BOOL kel::IsOleInitialized() { return t_oleInitCount > 0; }
