// libFuzzer entry for the progress file reader; the check itself is in checks.cpp.
#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckProgressFile(data, size);
    return 0;
}
