// CKelGridPropPage: the control's property page (dialog 200, captioned
// "Set Properties"). It exchanges NumRows, NumCols, ColZeroIsFixed and
// FixedColHeight with the control by name, reads the control's handle as
// "GetAddress" to reach the control object itself, keeps the control's
// descriptor lists as long as the counts last exchanged, and opens the
// column and row heading dialogs on those lists.
#pragma once

#include "control/ColumnDesc.h"

#include <platform/PropertyPage.h>

class CKelGridCtrl;

class CKelGridPropPage : public COlePropertyPage {
 public:
  CKelGridPropPage();

  static const CRuntimeClass classCKelGridPropPage;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCKelGridPropPage; }
  const MessageMap* GetMessageMap() const override;

  int m_nPageRows = 0;
  int m_nPageCols = 0;
  BOOL m_bColZeroIsFixed = FALSE;
  long m_lControlAddress = 0;
  short m_nFixedColHeight = 19;

  // Makes list exactly nCount records long: new records at the tail (their
  // m_nId the list's length before each append, width 67, type 0, no
  // heading, no items), or records freed from the tail. 0 or below empties it.
  static void ResizeDescList(CDescList& list, int nCount);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  void OnColumnHeadings();
  void OnRowHeadings();
  void OnChangeCols();
  void OnChangeRows();

 private:
  // The control the page edits, from its handle; the handle is read from
  // the control when it has not been exchanged yet (the count fields are
  // filled before it). NULL when the page edits no live KelGrid control.
  CKelGridCtrl* Control();
};
