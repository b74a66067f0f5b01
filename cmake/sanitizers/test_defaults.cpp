// The sanitizers' defaults of a test program built with TANIF33_SANITIZE
// (ASAN_OPTIONS and LSAN_OPTIONS given at run time still win): a program made
// to be checked for leaks is checked as it ends, with the suppressions of the
// leaks that are not ours; the others, which start Qt's platform and its
// libraries' own lifetime caches, are not.
extern "C" const char* __asan_default_options() {
#if TANIF33_CHECK_LEAKS
    return "detect_leaks=1";
#else
    return "detect_leaks=0";
#endif
}

extern "C" const char* __lsan_default_options() { return "suppressions=" TANIF33_LSAN_SUPPRESSIONS; }
