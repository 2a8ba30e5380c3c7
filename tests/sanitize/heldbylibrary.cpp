// A library that holds memory of its own until it is unloaded, as a GL driver does.
#include <cstdlib>

extern "C" {

void* held = nullptr;

int HoldSomething() {
    held = std::malloc(128);
    return held != nullptr;
}
}
