// Preloaded into the test programs of the sanitizer build only.
//
// SDL unloads the EGL and OpenGL driver libraries whenever the last window closes, and the
// driver keeps process-wide tables reachable only from its own globals. Once those globals are
// unmapped, LeakSanitizer reports the tables as lost, with no stack it can name or suppress.
// Keeping every library mapped until exit leaves them reachable, so the leak check still sees
// every allocation of ours.

extern "C" int dlclose(void*) {
    return 0;
}
