// Linked into every program of the sanitizer build, and into no other: a library loaded at run
// time stays loaded until the program ends. LeakSanitizer checks at the exit, and a library
// unloaded before it (as the Wayland platform's EGL does with the GL driver it loaded) takes its
// name and its data with it: what it still held is then reported as a leak "in <unknown module>"
// that no suppression can name. Kept loaded, what such a library still holds is held, as it is
// for every library loaded with the program, and anything it truly lost is reported under its own
// name. The program itself runs exactly as it does elsewhere; it never unloads anything of its own.
//
// Being the program's own, this definition comes before the C library's (and the sanitizer
// runtime's) for every library that calls dlclose.
extern "C" int dlclose(void* handle);

extern "C" int dlclose(void* /*handle*/) { return 0; }
