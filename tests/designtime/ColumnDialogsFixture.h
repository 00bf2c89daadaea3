// The column heading dialog (201) and the drop list data dialog (203) run
// modally over the headless backend, both templates registered.
#pragma once

#include "resources/ColumnHeadingDialog.h"
#include "resources/DropListDataDialog.h"
#include "resources/ResourceIds.h"

#include "DesignDialogFixture.h"

namespace kel::test {

class ColumnDialogsTest : public DesignDialogTest {
 protected:
  void SetUp() override {
    DesignDialogTest::SetUp();
    RegisterDialogTemplate(nullptr, IDD_COLUMNHEADING, &res::ColumnHeadingTemplate());
    RegisterDialogTemplate(nullptr, IDD_DROPLISTDATA, &res::DropListDataTemplate());
  }
  void TearDown() override {
    UnregisterDialogTemplates(nullptr);
    DesignDialogTest::TearDown();
  }
};

}  // namespace kel::test
