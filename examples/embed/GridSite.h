// The container's side of one KelGrid on a window of ours: creates the
// control by ProgID, activates it in place as a child of our window, and
// reaches its cells by automation (IDispatch, by member name).
#pragma once

#include <platform/Com.h>
#include <platform/OleObject.h>
#include <platform/PropExchange.h>

#include <string>
#include <vector>

class GridSite final : private IOleClientSite, private IOleInPlaceSite {
 public:
  GridSite() = default;
  ~GridSite();
  GridSite(const GridSite&) = delete;
  GridSite& operator=(const GridSite&) = delete;

  // Creates the control with its default configuration inside `parent` at
  // `rect`; false with the reason.
  bool Create(const char* progId, HWND parent, const RECT& rect, std::string* error);
  // The container's first draw: the grid builds its window from its
  // configuration here.
  bool Draw();
  HWND Window() const;

  // Automation, by the names of the control's type library.
  bool SetShort(const char* property, int value, std::string* error);
  bool SetCell(int row, int col, const std::string& text, std::string* error);
  bool GetCell(int row, int col, std::string* text, std::string* error);

  void Close();

 private:
  bool Invoke(const char* name, WORD flags, std::vector<VARIANT> argsLastFirst, VARIANT* result, std::string* error);

  // ---- IUnknown, IOleClientSite, IOleInPlaceSite. The site lives as long
  // as this object, not as long as its references.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT SaveObject() override { return S_OK; }
  HRESULT ShowObject() override { return S_OK; }
  HRESULT GetWindow(HWND* phwnd) override;
  HRESULT CanInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceActivate() override { return S_OK; }
  HRESULT OnInPlaceDeactivate() override { return S_OK; }
  HRESULT OnPosRectChange(LPCRECT rect) override;

  HWND m_parent = nullptr;
  RECT m_rect{};
  IOleObject* m_object = nullptr;
  IOleInPlaceObject* m_inPlace = nullptr;
  IViewObject* m_view = nullptr;
  IDispatch* m_dispatch = nullptr;
};
