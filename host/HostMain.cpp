// kelgrid-host: opens a form, shows its controls (on the screen, or headless
// without a display), runs a script against them, and saves the form.
#include "HostApp.h"

int main(int argc, char** argv) { return kel::host::RunHostProgram(argc, argv); }
