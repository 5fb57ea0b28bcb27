// Test helper: a locale whose decimal separator is a comma (de_DE, built with localedef into a
// scratch folder) for the whole process while the object lives; the "C" locale comes back after.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class CommaLocale {
public:
    CommaLocale() {
        mDir = (std::filesystem::temp_directory_path() / ("vantoro-locale-" + std::to_string(getpid())))
                   .string();
        const std::string made = mDir + "/de_DE.UTF-8";
        std::error_code ec;
        std::filesystem::create_directories(mDir, ec);
        if (!std::filesystem::exists(made)) {
            const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0 && !std::filesystem::exists(made)) return;
        }
        setenv("LOCPATH", mDir.c_str(), 1);
        mActive = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when no such locale could be made (the locales package is missing).
    bool fActive() const { return mActive; }

private:
    std::string mDir;
    bool mActive = false;
};
