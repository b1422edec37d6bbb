// The writing half of Compile's floor: puts the bytes of a file (an index Compile wrote) in the
// place of a target as durably as Compile does, through a new file in the target's folder that
// is written, flushed to the disk and renamed over the target. The bytes are read before the
// clock starts. Prints the time the write, the flush and the rename took.
// Usage: durable_write <bytes-file> <target>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The whole of a file, or nothing after a message.
bool ReadAll(const char* name, std::vector<char>* bytes) {
    const int fd = open(name, O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        std::perror(name);
        return false;
    }
    bytes->resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes->size()) {
        const ssize_t n = read(fd, bytes->data() + done, bytes->size() - done);
        if (n <= 0 && errno != EINTR) {
            std::perror(name);
            close(fd);
            return false;
        }
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    close(fd);
    return true;
}

// Writes all the bytes; false on any failure.
bool WriteAll(int fd, const std::vector<char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0 && errno != EINTR) {
            return false;
        }
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: durable_write <bytes-file> <target>\n");
        return 2;
    }
    std::vector<char> bytes;
    if (!ReadAll(argv[1], &bytes)) {
        return 1;
    }
    const std::string target = argv[2];
    const std::string temporary = target + ".new-" + std::to_string(getpid());
    const auto start = std::chrono::steady_clock::now();
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && WriteAll(fd, bytes) && fsync(fd) == 0 && close(fd) == 0 &&
                    rename(temporary.c_str(), target.c_str()) == 0;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::perror(target.c_str());
        unlink(temporary.c_str());
        return 1;
    }
    std::printf("bytes %zu  write %.1f ms\n", bytes.size(), ms);
    return 0;
}
