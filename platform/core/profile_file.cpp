// Where the profile lives, and its text kept between calls (see profile_file.h).
#include "platform/core/profile_file.h"
#include "platform/files.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace win16 {
namespace {

// How many bytes at each end of the file are compared with a kept text before it is used.
constexpr size_t kComparedBytes = 4096;

// The profile as last read or written by this process.
struct KeptProfile {
    std::string path;
    std::optional<FileIdentity> identity; // nullopt when nothing is kept
    ProfileText text;
};

KeptProfile& Kept() {
    static KeptProfile kept;
    return kept;
}

// The value of an environment variable, "" when it is unset.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The user's home folder: $HOME, else the user database's entry; "" when neither is known.
std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty())
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return "";
}

// True when the file at fd begins and ends with the bytes that text begins and ends with.
bool EndsMatch(int fd, const std::string& text) {
    char bytes[kComparedBytes];
    size_t length = std::min(kComparedBytes, text.size());
    for (size_t offset : {size_t{0}, text.size() - length}) {
        ssize_t got = pread(fd, bytes, length, static_cast<off_t>(offset));
        if (got != static_cast<ssize_t>(length) ||
            std::memcmp(bytes, text.data() + offset, length) != 0)
            return false;
    }
    return true;
}

// The text of a profile that cannot be read.
const ProfileText& NoProfile() {
    ForgetProfile();
    static const ProfileText none;
    return none;
}

} // namespace

std::string ProfilePath() {
    std::string named = Environment("WININI");
    if (!named.empty())
        return named;
    std::string config = Environment("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == '/')
        return config + "/win.ini";
    std::string home = HomeFolder();
    if (home.empty())
        return "";
    return home + "/.config/win.ini";
}

const ProfileText& ReadProfile(const std::string& path) {
    // Only links of the user's own (or root's) are followed. The type is checked before the
    // file is opened, so that no device is ever opened, and again on the open file, in case
    // another took its place in between.
    std::optional<std::string> file = path.empty() ? std::nullopt : files::FollowOwnLinks(path);
    struct stat info;
    if (!file || stat(file->c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<size_t>(info.st_size) > kLargestProfile)
        return NoProfile();
    FileDescriptor in(OpenRegularFile(*file, false, info));
    if (in.get() < 0)
        return NoProfile();
    FileIdentity identity = IdentityOf(info);
    KeptProfile& kept = Kept();
    if (kept.identity && *kept.identity == identity && kept.path == path &&
        EndsMatch(in.get(), kept.text.Text()))
        return kept.text;
    ForgetProfile();
    std::optional<std::string> text = ReadAll(in.get(), static_cast<size_t>(info.st_size));
    if (!text)
        return NoProfile();
    KeepProfile(path, identity, std::move(*text));
    return kept.text;
}

void KeepProfile(const std::string& path, const FileIdentity& identity, std::string text) {
    KeptProfile& kept = Kept();
    kept.path = path;
    kept.identity = identity;
    kept.text = ProfileText(std::move(text));
}

void ForgetProfile() {
    KeptProfile& kept = Kept();
    kept.path.clear();
    kept.identity.reset();
    // Moved out, so that its buffer is freed here (assigning an empty text would keep it).
    ProfileText gone = std::move(kept.text);
    kept.text = ProfileText();
}

} // namespace win16
