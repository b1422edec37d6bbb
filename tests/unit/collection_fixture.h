// Shared by the collection tests: each test works in a fresh temporary folder as its current
// directory, and every message box shown is recorded and answered with OK.
#pragma once

#include "app/poetry.h"
#include "collection/collection.h"
#include "platform/testing.h"
#include "platform/win16.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

// One message box as the user saw it.
struct ShownBox {
    std::string caption;
    UINT style;
    std::string text;
    bool operator==(const ShownBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownBox& box) {
    return out << box.caption << "/" << box.style << ": \"" << box.text << "\"";
}

// The box of PoetryError.
inline ShownBox ErrorBox(const std::string& text) {
    return {"Error", MB_OK | MB_ICONEXCLAMATION, text};
}

// The box of PoetryNotify.
inline ShownBox NotifyBox(const std::string& text) {
    return {"Notification", MB_OK | MB_ICONINFORMATION, text};
}

// Writes bytes to a file of the current folder, replacing it.
inline void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << name;
}

// The bytes of a file of the current folder; empty when it is missing.
inline std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How many file descriptors the process holds open.
inline int OpenDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// The first count entries of a collection's index, from its table or its index file.
inline std::vector<std::int32_t> IndexEntries(Collection& poems, std::int32_t count) {
    std::vector<std::int32_t> entries;
    for (std::int32_t k = 0; k < count; ++k) {
        entries.push_back(poems.Entry(k));
    }
    return entries;
}

// The message of an index that cannot be written anywhere.
inline const char kIndexUnsaved[] = "Poetry index cannot be saved; it is kept for this run only.";

class CollectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win16::testing::SetMessageBoxAnswerer([this](const win16::testing::MessageBoxCall& call) {
            boxes.push_back({call.caption, call.style, call.text});
            return IDOK;
        });
    }

    void TearDown() override { win16::testing::SetMessageBoxAnswerer(nullptr); }

    // The result of an operation of the engine; the messages it reports are recorded with the
    // boxes, as the program shows them.
    template <class T> T Reported(const Outcome<T>& outcome) {
        for (const Report& report : outcome.reports) {
            boxes.push_back(report.kind == Report::Kind::Error ? ErrorBox(report.text)
                                                               : NotifyBox(report.text));
        }
        return outcome.value;
    }

    // The folder of the test, its current directory.
    TempFolder folder;

    // The message boxes shown so far, in order.
    std::vector<ShownBox> boxes;

    // The collection that the engine tests call, their own, with no window: the program's
    // collection is left to the tests of the program.
    Collection engine;
};

// Two poems with CR LF line ends, 115 bytes: the second starts at 75, after the separator
// line at 72. The base names are set as start-up sets them; no index file exists yet.
class CollectionExampleTest : public CollectionTest {
  public:
    static constexpr const char* kFirstPoem = "@T Rain\r\n"
                                              "@A Anonymous\r\n"
                                              "Soft rain on the roof,\r\n"
                                              "\r\n"
                                              "soft rain on the sea.\r\n";
    static constexpr const char* kSecondPoem = "@T Snow\r\n"
                                               "White fields,\r\n"
                                               "@P\r\n"
                                               "white sky.\r\n";

  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        WriteFile("versola.dat", std::string(kFirstPoem) + "#\r\n" + kSecondPoem);
        for (Collection* poems : {&engine, &collection}) {
            std::strcpy(poems->data_filename, "versola");
            std::strcpy(poems->index_filename, "versola");
        }
    }
};
