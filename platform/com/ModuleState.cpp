// Module states by address, the state in force, and the module object.
#include <platform/Exceptions.h>
#include <platform/Afx.h>
#include <platform/OleModule.h>

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <new>

namespace {

std::map<const void*, AFX_MODULE_STATE*>& States() {
  static auto* states = new std::map<const void*, AFX_MODULE_STATE*>;
  return *states;
}

thread_local AFX_MODULE_STATE* t_pState = nullptr;

CString AbsolutePath(const char* path) {
  char resolved[PATH_MAX];
  if (path != nullptr && path[0] != '\0' && realpath(path, resolved) != nullptr) return CString(resolved);
  ssize_t n = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
  return n > 0 ? CString(resolved, static_cast<int>(n)) : CString();
}

}  // namespace

namespace kel {

AFX_MODULE_STATE* ModuleStateOf(const void* pAddress) {
  Dl_info info{};
  const void* base = nullptr;
  const char* path = nullptr;
  if (dladdr(pAddress, &info) != 0) {
    base = info.dli_fbase;
    path = info.dli_fname;
  }
  auto& states = States();
  auto found = states.find(base);
  if (found != states.end()) return found->second;
  auto* state = new AFX_MODULE_STATE;
  state->m_hCurrentInstanceHandle = static_cast<HINSTANCE>(const_cast<void*>(base));
  // The program itself has no name of its own here: /proc/self/exe gives it.
  state->m_strModulePath = AbsolutePath(path);
  states.emplace(base, state);
  return state;
}

AFX_MODULE_STATE* ModuleStateFromInstance(HINSTANCE hInstance) {
  auto found = States().find(static_cast<const void*>(hInstance));
  return found != States().end() ? found->second : nullptr;
}

BOOL EnsureModuleInitialized(AFX_MODULE_STATE* pState) {
  if (pState == nullptr || pState->m_bInitialized) return TRUE;
  pState->m_bInitialized = TRUE;
  if (pState->m_pModule == nullptr) return TRUE;
  BOOL ok = FALSE;
  try {
    ok = GuardAllocation([&] { return pState->m_pModule->InitInstance(); });
  } catch (CMemoryException* e) {
    e->Delete();
    // What the module set up before memory ran out goes again; the next
    // call tries once more.
    AFX_MAINTAIN_STATE2 scope(pState);
    pState->m_pModule->ExitInstance();
  }
  if (!ok) pState->m_bInitialized = FALSE;
  return ok;
}

void ExitModule(AFX_MODULE_STATE* pState) {
  if (pState == nullptr || !pState->m_bInitialized) return;
  pState->m_bInitialized = FALSE;
  if (pState->m_pModule != nullptr) {
    AFX_MAINTAIN_STATE2 scope(pState);
    pState->m_pModule->ExitInstance();
  }
}

}  // namespace kel

AFX_MODULE_STATE* AfxGetModuleState() {
  if (t_pState != nullptr) return t_pState;
  // The program's own: its program headers lie inside the executable.
  static AFX_MODULE_STATE* program = kel::ModuleStateOf(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
  return program;
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState)
    : m_pPrevState(t_pState), m_hPrevInstance(AfxGetInstanceHandle()) {
  t_pState = pNewState;
  if (pNewState != nullptr) AfxSetInstanceHandle(pNewState->m_hCurrentInstanceHandle);
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
  t_pState = m_pPrevState;
  AfxSetInstanceHandle(m_hPrevInstance);
}

// ---- COleControlModule -----------------------------------------------------------------------

const CRuntimeClass COleControlModule::classCOleControlModule =
    kel::DynamicClass<COleControlModule>("COleControlModule", &CWinThread::classCWinThread);

// The module object is made by the module's static initialisers, where an
// exception would end the program: without memory for its state the module
// is simply not known.
COleControlModule::COleControlModule(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) {
  try {
    AFX_MODULE_STATE* state = kel::ModuleStateOf(this);
    state->m_pModule = this;
    m_hInstance = state->m_hCurrentInstanceHandle;
  } catch (const std::bad_alloc&) {
    m_hInstance = nullptr;
  }
}

COleControlModule::~COleControlModule() {
  AFX_MODULE_STATE* state = m_hInstance != nullptr ? kel::ModuleStateFromInstance(m_hInstance) : nullptr;
  if (state != nullptr && state->m_pModule == this) state->m_pModule = nullptr;
}

CString COleControlModule::LoadString(UINT nID) const { return kel::LoadResourceString(nID); }
