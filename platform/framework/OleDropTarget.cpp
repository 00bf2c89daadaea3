// The platform asks the registered IDropTarget; each hook is passed on to
// the virtual one with the window object and a data object over the drag.
#include <platform/OleData.h>
#include <platform/Wnd.h>

namespace {
constexpr DROPEFFECT kDropNotHandled = static_cast<DROPEFFECT>(-1);
// S_OK, whose header belongs to the automation runtime above this layer.
constexpr HRESULT kRegistered = 0;
}  // namespace

const CRuntimeClass COleDropTarget::classCOleDropTarget =
    kel::DynamicClass<COleDropTarget>("COleDropTarget", &CCmdTarget::classCCmdTarget);

COleDropTarget::~COleDropTarget() { RevokeRegistration(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  HWND hwnd = kel::HwndOf(pWnd);
  if (hwnd == nullptr || (m_hWnd != nullptr && ::IsWindow(m_hWnd))) return FALSE;
  if (RegisterDragDrop(hwnd, this) != kRegistered) return FALSE;
  m_hWnd = hwnd;
  return TRUE;
}

void COleDropTarget::Revoke() { RevokeRegistration(); }

void COleDropTarget::RevokeRegistration() {
  // A destroyed window has lost its registration already.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) RevokeDragDrop(m_hWnd);
  m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return kDropNotHandled; }

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DWORD COleDropTarget::DragEnter(HWND hwnd, const IDropData& data, DWORD keyState, POINT point) {
  COleDataObject object;
  object.Attach(&data);
  return OnDragEnter(CWnd::FromHandle(hwnd), &object, keyState, CPoint(point));
}

DWORD COleDropTarget::DragOver(HWND hwnd, const IDropData& data, DWORD keyState, POINT point) {
  COleDataObject object;
  object.Attach(&data);
  return OnDragOver(CWnd::FromHandle(hwnd), &object, keyState, CPoint(point));
}

void COleDropTarget::DragLeave(HWND hwnd) { OnDragLeave(CWnd::FromHandle(hwnd)); }

BOOL COleDropTarget::Drop(HWND hwnd, const IDropData& data, DWORD dropEffect, POINT point) {
  COleDataObject object;
  object.Attach(&data);
  CWnd* pWnd = CWnd::FromHandle(hwnd);
  // The platform does not say which effects the source allows beyond the
  // one chosen, so that one is the whole list.
  const DROPEFFECT effect = OnDropEx(pWnd, &object, dropEffect, dropEffect, CPoint(point));
  if (effect != kDropNotHandled) return effect != DROPEFFECT_NONE ? TRUE : FALSE;
  return OnDrop(pWnd, &object, dropEffect, CPoint(point));
}

DWORD COleDropTarget::DragScroll(HWND hwnd, DWORD keyState, POINT point) {
  return OnDragScroll(CWnd::FromHandle(hwnd), keyState, CPoint(point));
}
