// Defaults for the sanitizer build of every test program; ASAN_OPTIONS from the environment still
// wins flag by flag.
//
// The leak checker's tracking of dynamically loaded thread-local storage misreads the C library's
// block headers now and then (the GL driver brings such storage), and then crashes on its way out
// after a test has passed, depending only on where the blocks happened to land. Our code keeps
// nothing there, so the leak check loses nothing by leaving it out.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
