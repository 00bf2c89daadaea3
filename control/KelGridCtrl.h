// CKelGridCtrl: the KelGrid control. It owns the grid object, the column and
// row descriptor lists and the four persisted properties, serves the
// dispatch interface _DKelGrid, and creates the grid window on its first
// draw.
//
// Where the members live:
//   KelGridCtrl.cpp    construction, overrides of COleControl, the message
//                      and dispatch maps, drawing, sizing, the automation
//                      methods
//   KelGridProps.cpp   DoPropExchange and the four change handlers
//   GridSetup.cpp      InitGrid, ClearColumnList, ClearRowList
#pragma once

#include <platform/OleControl.h>

#include "control/ColumnDesc.h"
#include "grid/GridCtrl.h"

class CKelGridCtrl : public COleControl {
 public:
  CKelGridCtrl();
  ~CKelGridCtrl() override;

  static const CRuntimeClass classCKelGridCtrl;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCKelGridCtrl; }

  // ---- Automation: _DKelGrid -------------------------------------------------
  short GetCellType(short nRow, short nCol);
  BSTR GetCellContents(short Row, short Col);
  void SetCellContents(short Row, short Col, LPCTSTR Contents);
  // A handle to this control in the platform's table of live controls; the
  // property page turns it back into the object.
  long GetAddress();
  void ClearGrid();
  void AboutBox();

  void OnNumRowsChanged();
  void OnNumColsChanged();
  void OnColZeroIsFixedChanged();
  void OnFixedColHeightChanged();

  // ---- Descriptors and set-up -------------------------------------------------
  void InitGrid();
  void ClearColumnList();
  void ClearRowList();

  // ---- COleControl -------------------------------------------------------------
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void DoPropExchange(CPropExchange* pPX) override;
  void OnResetState() override;
  void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& rcInvalid) override;
  HRESULT GetClassID(LPCLSID pclsid) override;
  BOOL IsSubclassedControl() override { return TRUE; }
  DWORD GetControlFlags() override;
  const kel::EventMap* GetEventMap() const override;
  LPCLSID GetPropPageIDs(ULONG& cPropPages) override;
  UINT GetUserTypeNameID() override;
  DWORD GetMiscStatus() override;
  HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib) override;

  const MessageMap* GetMessageMap() const override;
  const kel::DispatchMap* GetDispatchMap() const override;

  void OnSize(UINT nType, int cx, int cy);
  LRESULT OnOcmCommand(WPARAM wParam, LPARAM lParam);

  // The values of a reset, which the members also hold before any load.
  static constexpr BOOL kDefaultColZeroIsFixed = TRUE;
  static constexpr short kDefaultNumRows = 5;
  static constexpr short kDefaultNumCols = 5;
  static constexpr short kDefaultFixedColHeight = 19;

  // The members, in their declared order; the property page and its dialogs
  // read and edit them directly.
  short m_numRows;
  short m_numCols;
  BOOL m_colZeroIsFixed;
  short m_fixedColHeight;
  CGridCtrl m_grid;
  BYTE m_bGridCreated;
  CDescList m_columnList;
  CDescList m_rowList;

 private:
  void SetHeadingCell(int row, int col, const CString& heading);
  // Gives the grid a count; when memory runs out the property goes back to
  // the grid's old count and the memory exception goes on.
  void ApplyCount(short& nCount, BOOL (CGridCtrl::*pfnSet)(int), int (CGridCtrl::*pfnGet)() const);
  // Runs a change handler after a load; a failure names the property to the
  // container before it goes on.
  void ApplyLoaded(CPropExchange* pPX, LPCTSTR pszPropName, void (CKelGridCtrl::*pfnChanged)());
  using ExchangeRecordFn = void (CKelGridCtrl::*)(CPropExchange* pPX, int i, CColumnDesc* pDesc);
  // The records of positions 0 to nCount - 1: loading appends new ones, and
  // a sequential store saves a default record where the list has none.
  void ExchangeList(CPropExchange* pPX, int nCount, CDescList& list, ExchangeRecordFn pfnExchange);
  // Exchanges the keys of column (row) i, from or into pDesc.
  void ExchangeColumn(CPropExchange* pPX, int i, CColumnDesc* pDesc);
  void ExchangeRow(CPropExchange* pPX, int i, CRowDesc* pDesc);
};
