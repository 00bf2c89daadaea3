// Implemented in platform/framework/.
// OLE data transfer over the platform's clipboard and drop targets:
//   COleDataSource  data offered: global blocks cached by format, put on the
//                   clipboard
//   COleDataObject  data received: what the clipboard holds, or what a drag
//                   carries while a drop hook runs
//   COleDropTarget  a window's drop target; its virtual hooks answer drags
//                   with DROPEFFECT_ values
//
//   auto* source = new COleDataSource;
//   source->CacheGlobalData(CF_TEXT, block);   // the source owns the block
//   source->SetClipboard();                    // the clipboard owns the source
//
//   COleDataObject data;
//   if (data.AttachClipboard() && data.IsDataAvailable(CF_TEXT)) {
//     HGLOBAL text = data.GetGlobalData(CF_TEXT);   // the caller frees it
//     ...
//   }
#pragma once

#include <platform/Clipboard.h>
#include <platform/CmdTarget.h>
#include <platform/DragDrop.h>
#include <platform/GlobalMemory.h>
#include <platform/Rect.h>

#include <map>
#include <memory>

class CWnd;

using CLIPFORMAT = WORD;
using DROPEFFECT = DWORD;

class COleDataSource : public CCmdTarget {
 public:
  static const CRuntimeClass classCOleDataSource;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCOleDataSource; }

  COleDataSource() = default;
  // Frees the cached blocks.
  ~COleDataSource() override;

  // Offers hGlobal in cfFormat. The source owns the block from now on and
  // frees the block it held in that format before.
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
  BOOL IsCached(CLIPFORMAT cfFormat) const { return m_cache.count(cfFormat) != 0 ? TRUE : FALSE; }
  // Frees every cached block.
  void Empty();

  // Replaces the clipboard's contents with the cached formats the clipboard
  // carries (text). The source must have been made with new: the clipboard
  // takes it over and deletes it, whatever the outcome, so the caller must
  // not touch it afterwards. FALSE, with the clipboard unchanged, when the
  // clipboard can't be opened or no cached format can go on it.
  BOOL SetClipboard();

 private:
  std::map<CLIPFORMAT, HGLOBAL> m_cache;
};

class COleDataObject {
 public:
  COleDataObject();
  ~COleDataObject();
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  // Views the data of a drag; it stays valid while the hook that got it runs.
  void Attach(const IDropData* pData);
  // Takes what the clipboard holds now. FALSE, with nothing attached, when
  // the clipboard can't be opened (another window has it open).
  BOOL AttachClipboard();
  // Lets go of the data; IsDataAvailable then answers FALSE.
  void Release();

  BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
  // A new moveable block holding the data (text ends with a NUL byte); the
  // caller frees it with GlobalFree. NULL when the format is not available
  // or memory is short.
  HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;

 private:
  class ClipboardCopy;
  const IDropData* m_pData = nullptr;
  std::unique_ptr<ClipboardCopy> m_pClipboard;
};

// A drop target registered for one window at a time. Derived classes
// override the hooks; the defaults refuse every drop. The hooks get the
// window object, the data, the MK_ key state and the point in the window's
// client coordinates.
class COleDropTarget : public CCmdTarget, private IDropTarget {
 public:
  static const CRuntimeClass classCOleDropTarget;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCOleDropTarget; }

  COleDropTarget() = default;
  // Revokes a registration still held.
  ~COleDropTarget() override;

  // FALSE when pWnd has no window, the window has a target already, or this
  // target still serves a live window.
  BOOL Register(CWnd* pWnd);
  // Ends the registration (nothing happens without one). A window that is
  // destroyed loses its registration by itself.
  virtual void Revoke();

  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  // Asked first at a drop; (DROPEFFECT)-1, the default, hands the drop to
  // OnDrop. dropList holds the effects the drag allows.
  virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                              CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  // Asked before OnDragOver. DROPEFFECT_SCROLL in the answer means the
  // target scrolled the window itself; the default scrolls nothing and
  // answers DROPEFFECT_NONE.
  virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

  // The window served, or NULL.
  HWND GetRegisteredWindow() const { return m_hWnd; }

 private:
  // The platform's hooks, forwarded to the virtual ones above.
  DWORD DragEnter(HWND hwnd, const IDropData& data, DWORD keyState, POINT point) override;
  DWORD DragOver(HWND hwnd, const IDropData& data, DWORD keyState, POINT point) override;
  void DragLeave(HWND hwnd) override;
  BOOL Drop(HWND hwnd, const IDropData& data, DWORD dropEffect, POINT point) override;
  DWORD DragScroll(HWND hwnd, DWORD keyState, POINT point) override;

  void RevokeRegistration();

  HWND m_hWnd = nullptr;
};
