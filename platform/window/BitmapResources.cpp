// The registry of modules' bitmap resources and LoadBitmap over it.
#include <platform/BitmapResource.h>
#include <platform/User.h>

#include <map>
#include <utility>

namespace kel {
namespace {

// Allocated on first use and never destroyed, so the map can be used from static constructors and
// destructors in whatever order they run.
std::map<std::pair<HINSTANCE, UINT>, BitmapMaker>& Makers() {
  static auto* makers = new std::map<std::pair<HINSTANCE, UINT>, BitmapMaker>;
  return *makers;
}

// Keys sort by module first and id second, so the lower bound of {hInstance, 0} is the module's
// first entry if it has one.
bool HasBitmaps(HINSTANCE hInstance) {
  auto it = Makers().lower_bound({hInstance, 0});
  return it != Makers().end() && it->first.first == hInstance;
}

BitmapMaker FindMaker(HINSTANCE hInstance, UINT nID) {
  auto& makers = Makers();
  if (auto it = makers.find({hInstance, nID}); it != makers.end()) return it->second;
  // A module with bitmaps of its own never borrows: if it registered only 5, asking it for 7 fails
  // even when another module has 7. A null or unregistered module searches them all, and the first
  // match in key order wins.
  if (hInstance != nullptr && HasBitmaps(hInstance)) return nullptr;
  for (const auto& [key, make] : makers)
    if (key.second == nID) return make;
  return nullptr;
}

}  // namespace

void RegisterBitmapResource(HINSTANCE hInstance, UINT nID, BitmapMaker make) {
  if (nID == 0 || make == nullptr) return;
  Makers()[{hInstance, nID}] = make;
}

void UnregisterBitmapResources(HINSTANCE hInstance) {
  std::erase_if(Makers(), [hInstance](const auto& entry) { return entry.first.first == hInstance; });
}

UINT ResourceIdFromName(LPCTSTR lpName) {
  if (lpName == nullptr) return 0;
  if (IS_INTRESOURCE(lpName)) return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpName));
  if (lpName[0] != '#' || lpName[1] == '\0') return 0;
  UINT id = 0;
  for (const char* p = lpName + 1; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 0;
    id = id * 10 + static_cast<UINT>(*p - '0');
    // Checked after each digit, so id cannot overflow: it is at most 65535 * 10 + 9 here. "#123"
    // gives 123, while "#12a" and "#65536" give 0, which stands for no id.
    if (id > 0xFFFF) return 0;
  }
  return id;
}

}  // namespace kel

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName) {
  const UINT id = kel::ResourceIdFromName(lpBitmapName);
  kel::BitmapMaker make = id != 0 ? kel::FindMaker(hInstance, id) : nullptr;
  if (make == nullptr) {
    ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HBITMAP bitmap = make();
  if (bitmap == nullptr) ::SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return bitmap;
}
