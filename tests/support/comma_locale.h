// Test helper: a locale whose decimal separator is a comma (de_DE, built with localedef into a
// scratch folder) for the whole process while the object lives; the "C" locale comes back after.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"

class CommaLocale {
public:
    CommaLocale() {
        const std::string made = mDir / "de_DE.UTF-8";
        if (!std::filesystem::exists(made)) {
            const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0 && !std::filesystem::exists(made)) return;
        }
        mLocPath.emplace("LOCPATH", mDir.path().c_str());
        mActive = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when no such locale could be made (the locales package is missing).
    bool fActive() const { return mActive; }

private:
    ScratchFolder mDir{"vantoro-locale-"};
    std::optional<ScopedEnv> mLocPath;
    bool mActive = false;
};
