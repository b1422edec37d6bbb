// The profile shared with other processes: writers killed at any moment of a write, temporary
// files of writers that are gone or still at work, and instances that close at the same time.
#include "profile_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Where the writer of the kill table stops itself: the seam calls count from zero.
int kill_at_write = -1; // the write call with this number writes half its bytes, then dies
int io_calls = 0;

[[noreturn]] void Die() {
    raise(SIGKILL);
    _exit(99); // not reached
}

ssize_t WriteThenDie(int fd, const void* data, size_t size) {
    if (io_calls++ == kill_at_write) {
        if (write(fd, data, size / 2) < 0)
            Die();
        Die();
    }
    return write(fd, data, std::min<size_t>(size, 7));
}
int DieInsteadOfSync(int) {
    Die();
}
int DieInsteadOfRename(const char*, const char*) {
    Die();
}
int RenameThenDie(const char* from, const char* to) {
    if (std::rename(from, to) == 0)
        Die();
    return -1;
}

// Runs body in a child process and waits for it; the child's wait status.
template <typename Body> int InChild(Body body) {
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// The names in the folder that are not the profile.
std::vector<std::string> Litter(const fs::path& folder) {
    std::vector<std::string> names = FolderEntries(folder);
    std::erase(names, "win.ini");
    return names;
}

TEST_F(ProfileTest, AWriterKilledAtAnyMomentLeavesNoTemporaryFileAfterTheNextWrite) {
    const std::string before = "; theirs\n[Other]\na=1\n\n[Versola]\nFont=Swiss\n";
    const std::string font_written = "; theirs\n[Other]\na=1\n\n[Versola]\nFont=Times New Roman\n";
    const win16::ProfileIo real = win16::ProfileIoCalls();
    struct Case {
        const char* name;
        win16::ProfileIo io;
        int kill_at_write;
        bool renamed; // the new file was in place when the writer died
    };
    const Case cases[] = {
        {"at the first byte", {WriteThenDie, real.sync_file, real.rename_file}, 0, false},
        {"after some bytes", {WriteThenDie, real.sync_file, real.rename_file}, 3, false},
        {"before fsync", {real.write_data, DieInsteadOfSync, real.rename_file}, -1, false},
        {"before the rename", {real.write_data, real.sync_file, DieInsteadOfRename}, -1, false},
        {"after the rename", {real.write_data, real.sync_file, RenameThenDie}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProfile(before);
        int status = InChild([&] {
            win16::ProfileIoCalls() = c.io;
            kill_at_write = c.kill_at_write;
            io_calls = 0;
            BeginProfileBatch();
            WriteProfileString("Versola", "Font", "Times New Roman");
            EndProfileBatch();
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(FileBytes(profile_), c.renamed ? font_written : before);
        EXPECT_EQ(Litter(folder_).size(), c.renamed ? 0u : 1u) << "the writer left no file";

        ASSERT_TRUE(WriteProfileString("Versola", "X", "1"));
        EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
        EXPECT_EQ(FileBytes(profile_), (c.renamed ? font_written : before) + "X=1\n");
    }
}

// Writers killed after random delays, wherever they are: in the lock, the read, the write or
// the rename. The file is always whole and the next write clears what they left.
TEST_F(ProfileTest, WritersKilledAfterRandomDelaysLeaveAWholeFile) {
    SetProfile("[Other]\na=1\n\n[Versola]\nX=0\n");
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0;; ++i)
                WriteProfileString("Versola", "X", i % 2 ? "2" : "1");
        }
        usleep(static_cast<useconds_t>((round * 7919) % 3000));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(WriteProfileString("Versola", "Y", std::to_string(round).c_str()));
        EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
        EXPECT_EQ(ReadString("Other", "a", ""), "1");
        int x = GetProfileInt("Versola", "X", -1);
        EXPECT_TRUE(x == 0 || x == 1 || x == 2) << x;
        EXPECT_EQ(GetProfileInt("Versola", "Y", -1), round);
    }
}

// Only the temporary files of writers that are gone are removed: not one whose writer still
// holds it, and nothing that merely looks like one.
TEST_F(ProfileTest, RemovesOnlyTheTemporaryFilesOfWritersThatAreGone) {
    HangGuard guard(60);
    SetProfile("[Versola]\nX=1\n");
    PutFile(folder_ / "win.ini.new.Stale1", "half a fi");
    PutFile(folder_ / "win.ini.new.st4le2", "");
    const std::vector<std::string> kept = {
        "other.ini.new.abcdef", "win.ini.bak",        "win.ini.new.abc",
        "win.ini.new.abcdefg",  "win.ini.new.dir123", "win.ini.new.fifo12",
        "win.ini.new.link12",   "win.ini.new.Living", "win.ini.new.a-b_cd",
    };
    PutFile(folder_ / "other.ini.new.abcdef", "");
    PutFile(folder_ / "win.ini.bak", "");
    PutFile(folder_ / "win.ini.new.abc", "");
    PutFile(folder_ / "win.ini.new.abcdefg", "");
    PutFile(folder_ / "win.ini.new.a-b_cd", "");
    fs::create_directory(folder_ / "win.ini.new.dir123");
    ASSERT_EQ(mkfifo((folder_ / "win.ini.new.fifo12").c_str(), 0600), 0);
    fs::create_symlink(folder_ / "win.ini.bak", folder_ / "win.ini.new.link12");

    // A writer at work: another process holds the lock of its temporary file.
    PutFile(folder_ / "win.ini.new.Living", "");
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t holder = fork();
    if (holder == 0) {
        close(done[1]);
        int fd = open((folder_ / "win.ini.new.Living").c_str(), O_RDWR);
        bool locked = fd >= 0 && flock(fd, LOCK_EX) == 0;
        char byte = locked ? '1' : '0';
        if (write(ready[1], &byte, 1) != 1)
            _exit(1);
        if (read(done[0], &byte, 1) < 0)
            _exit(1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, '1');

    ASSERT_TRUE(WriteProfileString("Versola", "X", "2"));
    std::vector<std::string> expected = kept;
    expected.push_back("win.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder_), expected);

    // Once that writer is gone, its file goes with the next write.
    close(done[1]);
    waitpid(holder, nullptr, 0);
    ASSERT_TRUE(WriteProfileString("Versola", "X", "3"));
    std::erase(expected, "win.ini.new.Living");
    EXPECT_EQ(FolderEntries(folder_), expected);
    for (int fd : {ready[0], ready[1], done[0]})
        close(fd);
}

// Two instances write their four preferences at the same moment, as a shut-down does: the
// profile ends with the four values of one of them, never a mix.
TEST_F(ProfileTest, TwoInstancesClosingTogetherLeaveTheValuesOfOne) {
    HangGuard guard(120);
    struct Values {
        const char* text_size;
        const char* font;
        const char* x;
        const char* y;
    };
    const Values instances[] = {{"10", "Alpha", "100", "200"}, {"20", "Beta", "300", "400"}};
    const std::string head = "; theirs\n[Other]\nkeep=me\n\n";
    std::map<std::string, int> winners;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        SetProfile(round % 2 ? head : head + "[Versola]\nFont=Swiss\nTextSize=18\nX=0\nY=0\n");
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (const Values& values : instances) {
            pid_t pid = fork();
            if (pid == 0) {
                close(start[1]);
                char byte;
                if (read(start[0], &byte, 1) != 0)
                    _exit(1);
                BeginProfileBatch();
                WriteProfileString("Versola", "TextSize", values.text_size);
                WriteProfileString("Versola", "Font", values.font);
                WriteProfileString("Versola", "X", values.x);
                WriteProfileString("Versola", "Y", values.y);
                _exit(EndProfileBatch() ? 0 : 1);
            }
            children.push_back(pid);
        }
        close(start[0]);
        close(start[1]); // both start now
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
        }
        const std::string got =
            ReadString("Versola", "TextSize", "") + " " + ReadString("Versola", "Font", "") + " " +
            ReadString("Versola", "X", "") + " " + ReadString("Versola", "Y", "");
        EXPECT_TRUE(got == "10 Alpha 100 200" || got == "20 Beta 300 400") << got;
        EXPECT_EQ(ReadString("Other", "keep", ""), "me");
        EXPECT_EQ(FolderEntries(folder_), kProfileAlone);
        ++winners[got];
    }
    std::printf("last writer: %d times A, %d times B\n", winners["10 Alpha 100 200"],
                winners["20 Beta 300 400"]);
}

} // namespace
