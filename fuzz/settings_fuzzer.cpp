// libFuzzer entry for the settings file reader and writer; the check itself is in checks.cpp.
#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckSettingsFile(data, size);
    return 0;
}
