// kelgrid-host's test build: the host's own run, with allocation failure on
// demand armed from KELGRID_FAIL_ALLOCATION once main begins.
#include "HostApp.h"
#include "support/AllocationFailure.h"

int main(int argc, char** argv) {
  kel::test::ArmFromEnvironment();
  return kel::host::RunHostProgram(argc, argv);
}
