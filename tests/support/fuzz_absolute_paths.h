// For fuzz targets whose inputs change the working folder (building KC_FILE_SYSTEM does): turns
// every relative corpus or file argument into an absolute path before libFuzzer reads it, so later
// inputs and new corpus entries still find their folders. Include once, in the target's source.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> absolute;
    absolute.reserve(static_cast<size_t>(*argc));
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (arg[0] == '-' || std::filesystem::path(arg).is_absolute()) continue;
        absolute.push_back(std::filesystem::absolute(arg).string());
        (*argv)[i] = absolute.back().data();
    }
    return 0;
}
