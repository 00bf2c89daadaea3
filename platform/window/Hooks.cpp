/*
 * Keeps hook procedures of several kinds in one list, newest first, and runs them as chains. A run
 * calls just the newest hook of the wanted kind; older ones are reached when that procedure calls
 * CallNextHookEx, which resumes the search right behind the hook it is given. Where no hook
 * matches, the result is 0.
 */
#include "window/Hooks.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kel {
namespace {

struct Hook {
  int id;
  HOOKPROC proc;
};

// Newest first; a hook's handle is its record's address, checked against
// the list before use.
std::vector<std::unique_ptr<Hook>>& Hooks() {
  static auto& hooks = *new std::vector<std::unique_ptr<Hook>>;
  return hooks;
}

LRESULT RunFrom(std::size_t start, int id, int code, WPARAM wParam, LPARAM lParam) {
  auto& hooks = Hooks();
  // Returns straight from the call, so the list is not touched after proc, which may itself add or
  // remove hooks.
  for (std::size_t i = start; i < hooks.size(); ++i)
    if (hooks[i]->id == id) return hooks[i]->proc(code, wParam, lParam);
  return 0;
}

}  // namespace

LRESULT RunCbtHooks(int code, WPARAM wParam, LPARAM lParam) { return RunFrom(0, WH_CBT, code, wParam, lParam); }

void RunGetMessageHooks(MSG* msg, UINT removeFlags) {
  RunFrom(0, WH_GETMESSAGE, HC_ACTION, removeFlags, reinterpret_cast<LPARAM>(msg));
}

}  // namespace kel

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
  if (proc == nullptr || (idHook != WH_CBT && idHook != WH_GETMESSAGE && idHook != WH_MSGFILTER)) {
    SetLastError(1426 /* ERROR_INVALID_HOOK_FILTER */);
    return nullptr;
  }
  auto& hooks = kel::Hooks();
  hooks.insert(hooks.begin(), std::make_unique<kel::Hook>(kel::Hook{idHook, proc}));
  return reinterpret_cast<HHOOK>(hooks.front().get());
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = kel::Hooks();
  auto it = std::find_if(hooks.begin(), hooks.end(),
                         [hook](const auto& h) { return reinterpret_cast<HHOOK>(h.get()) == hook; });
  if (it == hooks.end()) return FALSE;
  hooks.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  auto& hooks = kel::Hooks();
  // A handle no longer in the list matches nothing, and the chain ends there with 0.
  for (std::size_t i = 0; i < hooks.size(); ++i)
    if (reinterpret_cast<HHOOK>(hooks[i].get()) == hook) return kel::RunFrom(i + 1, hooks[i]->id, code, wParam, lParam);
  return 0;
}

DWORD GetCurrentThreadId() { return 1; }
