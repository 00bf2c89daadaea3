// Drop-target registrations and the delivery of drops that backends report.
// Registrations are checked against IsWindow on every use, so a window that
// died without revoking never receives anything.
#include <platform/Backend.h>
#include <platform/Clipboard.h>
#include <platform/DragDrop.h>
#include <platform/User.h>

#include <cstring>
#include <map>

namespace {

constexpr HRESULT kOk = 0;

// The map holds plain pointers and deletes none of them, so a target has to outlive its
// registration.
std::map<HWND, IDropTarget*>& Targets() {
  static auto& targets = *new std::map<HWND, IDropTarget*>;
  return targets;
}

void ForgetDeadWindows() {
  auto& targets = Targets();
  for (auto it = targets.begin(); it != targets.end();) it = IsWindow(it->first) ? std::next(it) : targets.erase(it);
}

bool IsChildWindow(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

// The backend knows only top-level windows. Its setting is worked out afresh from the whole map,
// so revoking one of two targets in a window leaves drops enabled.
void TellBackend(HWND hwnd) {
  if (kel::Backend* backend = kel::CurrentBackend()) {
    HWND root = GetAncestor(hwnd, GA_ROOT);
    backend->EnableDrop(root, kel::HasDropTarget(root));
  }
}

// Borrows the text for one delivery, so a target must not keep the object after its call returns.
// A null text means that no format is available.
class TextDropData final : public IDropData {
 public:
  explicit TextDropData(const std::string* text) : m_text(text) {}
  BOOL IsDataAvailable(UINT format) const override { return format == CF_TEXT && m_text ? TRUE : FALSE; }
  HGLOBAL GetGlobalData(UINT format) const override {
    if (!IsDataAvailable(format)) return nullptr;
    // Each call makes a new block, terminator included ("abc" takes 4 bytes), and keeps no record
    // of it, so freeing it falls to the receiver.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, m_text->size() + 1);
    if (!mem) return nullptr;
    char* bytes = static_cast<char*>(GlobalLock(mem));
    std::memcpy(bytes, m_text->c_str(), m_text->size() + 1);
    GlobalUnlock(mem);
    return mem;
  }

 private:
  const std::string* m_text;
};

}  // namespace

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target) {
  if (!IsWindow(hwnd) || !target) return DRAGDROP_E_INVALIDHWND;
  ForgetDeadWindows();
  // A second registration fails and leaves the first target in place.
  if (!Targets().emplace(hwnd, target).second) return DRAGDROP_E_ALREADYREGISTERED;
  TellBackend(hwnd);
  return kOk;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  ForgetDeadWindows();
  if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
  if (Targets().erase(hwnd) == 0) return DRAGDROP_E_NOTREGISTERED;
  TellBackend(hwnd);
  return kOk;
}

namespace kel {

bool HasDropTarget(HWND topLevel) {
  ForgetDeadWindows();
  for (const auto& [hwnd, target] : Targets())
    if (GetAncestor(hwnd, GA_ROOT) == topLevel) return true;
  return false;
}

DWORD DeliverDrop(POINT screenPoint, const std::string* text, DWORD keyState) {
  ForgetDeadWindows();
  auto& targets = Targets();
  // The search climbs from the window under the point to the nearest one with a target. It stops
  // at a window that is not a child, since GetParent would give a popup's owner there.
  HWND hwnd = WindowFromPoint(screenPoint);
  while (hwnd && !targets.count(hwnd)) hwnd = IsChildWindow(hwnd) ? GetParent(hwnd) : nullptr;
  if (!hwnd) return DROPEFFECT_NONE;
  IDropTarget* target = targets[hwnd];
  POINT point = screenPoint;
  ScreenToClient(hwnd, &point);
  const TextDropData data(text);
  DWORD effect = target->DragEnter(hwnd, data, keyState, point);
  // A target that scrolls keeps the effect it showed on entering; otherwise
  // it is asked again at the drop point, as during any drag.
  if (!(target->DragScroll(hwnd, keyState, point) & DROPEFFECT_SCROLL) && IsWindow(hwnd))
    effect = target->DragOver(hwnd, data, keyState, point);
  // The scroll bit is dropped first, so that an effect of scrolling alone counts as no drop.
  effect &= ~DROPEFFECT_SCROLL;
  // The target's handlers may have destroyed the window, in which case it gets neither DragLeave
  // nor Drop.
  if (!IsWindow(hwnd)) return DROPEFFECT_NONE;
  // From here the DragEnter is closed by exactly one call, DragLeave on refusal or Drop otherwise.
  // A Drop that returns false is reported as no effect.
  if (effect == DROPEFFECT_NONE) {
    target->DragLeave(hwnd);
    return DROPEFFECT_NONE;
  }
  return target->Drop(hwnd, data, effect, point) ? effect : DROPEFFECT_NONE;
}

}  // namespace kel
