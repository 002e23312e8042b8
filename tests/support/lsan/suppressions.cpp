// Leaks the leak checker reports in system libraries rather than in our code: fontconfig loses
// blocks while it parses its configuration files once per process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
