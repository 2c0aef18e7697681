// A shared library without the application's entry point.
extern "C" __attribute__((visibility("default"))) int notAnEntryPoint() { return 0; }
