// Loads the library named, lets it hold memory of its own, unloads it and ends; LeakSanitizer
// checks at the exit and must find nothing.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto* hold = reinterpret_cast<int (*)()>(dlsym(library, "HoldSomething"));
    if (!hold || !hold()) return 2;
    dlclose(library);
    return 0;
}
