// The shared library's own identity; the parts it bundles bring the rest.
extern "C" const char* KelPlatformVersion() { return "1.0"; }
