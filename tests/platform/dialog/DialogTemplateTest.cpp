#include <gtest/gtest.h>
#include <platform/Dlg.h>
TEST(Dialog, Builds) {}
