// libFuzzer entry for the reward picture decoder; the check itself is in checks.cpp.
#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckPicture(data, size);
    return 0;
}
