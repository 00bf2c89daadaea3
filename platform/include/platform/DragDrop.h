// Implemented in platform/window/.
// Drop targets: a window registers an object that is asked about text
// dragged over it from another program and decides whether to take it.
#pragma once

#include <platform/GlobalMemory.h>
#include <platform/Types.h>

#include <string>

constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;
constexpr DWORD DROPEFFECT_SCROLL = 0x80000000;

constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102);

// What is being dragged. Only text (CF_TEXT) is ever offered; a drag of
// something else (files, say) arrives with no format available.
class IDropData {
 public:
  virtual BOOL IsDataAvailable(UINT format) const = 0;
  // A new NUL-terminated moveable block the caller frees with GlobalFree;
  // NULL when the format is not available.
  virtual HGLOBAL GetGlobalData(UINT format) const = 0;

 protected:
  ~IDropData() = default;
};

// The hooks of a registered target. `hwnd` is the registered window and
// points are in its client coordinates; keyState holds MK_ flags. The target
// answers with DROPEFFECT_ values: DROPEFFECT_NONE refuses.
class IDropTarget {
 public:
  virtual DWORD DragEnter(HWND hwnd, const IDropData& data, DWORD keyState, POINT point) = 0;
  virtual DWORD DragOver(HWND hwnd, const IDropData& data, DWORD keyState, POINT point) = 0;
  virtual void DragLeave(HWND hwnd) = 0;
  // TRUE when the target took the data.
  virtual BOOL Drop(HWND hwnd, const IDropData& data, DWORD dropEffect, POINT point) = 0;
  // Asked before DragOver; DROPEFFECT_SCROLL in the answer means the target
  // scrolls itself now. Its other bits are the effect shown meanwhile.
  virtual DWORD DragScroll(HWND hwnd, DWORD keyState, POINT point) = 0;

 protected:
  ~IDropTarget() = default;
};

// 0 (S_OK) on success; DRAGDROP_E_INVALIDHWND for a bad window or a NULL
// target, DRAGDROP_E_ALREADYREGISTERED when the window has one. The caller
// keeps the target alive until RevokeDragDrop or the window's destruction,
// which revokes it.
HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target);
HRESULT RevokeDragDrop(HWND hwnd);

namespace kel {

// A backend hands over a drop that another program made at a screen point:
// text, or nullptr for data that is not text. The registered target of the
// window under the point (or of its nearest registered ancestor) gets enter,
// scroll, over, and then drop or leave. Returns the effect performed,
// DROPEFFECT_NONE when no target took it.
DWORD DeliverDrop(POINT screenPoint, const std::string* text, DWORD keyState);
// Whether any window of this top-level tree has a registered target.
bool HasDropTarget(HWND topLevel);

}  // namespace kel
