// Shared by the profile tests: each test gets a WIN.INI of its own (WININI names win.ini in a
// fresh folder), with helpers that compare files byte for byte and list what a folder holds.
#pragma once

#include "platform/core/profile_io.h"
#include "platform/win16.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The bytes of a file, or nullopt when there is none.
inline std::optional<std::string> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline const std::vector<std::string> kProfileAlone = {"win.ini"};

// GetProfileString into a std::string through a buffer of the given size.
inline std::string ReadString(const char* app, const char* key, const char* fallback,
                              int size = 256) {
    std::vector<char> buffer(static_cast<size_t>(size));
    int length = GetProfileString(app, key, fallback, buffer.data(), size);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

// Ends the test process with SIGALRM when a test takes longer than it ever should: a hang
// fails the test instead of stopping the run.
struct HangGuard {
    explicit HangGuard(unsigned seconds) { alarm(seconds); }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// Puts back the system's own calls when a test is done with its replacements.
struct RestoreProfileIo {
    win16::ProfileIo saved = win16::ProfileIoCalls();
    ~RestoreProfileIo() { win16::ProfileIoCalls() = saved; }
};

// Each test gets a fresh folder with WININI naming win.ini in it; the variables that decide
// where the profile is are restored afterwards.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        folder_ = temp_.path();
        profile_ = folder_ / "win.ini";
        setenv("WININI", profile_.c_str(), 1);
    }

    void TearDown() override {
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i])
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
    }

    // Makes the profile hold exactly these bytes, or removes it for nullopt.
    void SetProfile(const std::optional<std::string>& bytes) {
        fs::remove(profile_);
        if (bytes)
            PutFile(profile_, *bytes);
    }

    static constexpr const char* kVariables[] = {"WININI", "XDG_CONFIG_HOME", "HOME",
                                                 "WIN16_TRACE"};
    std::vector<std::optional<std::string>> saved_;
    TempFolder temp_{TempFolder::Enter::No};
    fs::path folder_;
    fs::path profile_;
};
