// Temporary folders of tests: made fresh, removed whole.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

TempFolder::TempFolder(Enter enter) {
    std::string pattern = (fs::temp_directory_path() / "versola-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return;
    }
    path_ = pattern;
    if (enter == Enter::Yes) {
        previous_ = fs::current_path().string();
        fs::current_path(path_);
    }
}

TempFolder::~TempFolder() {
    Remove();
}

void TempFolder::Remove() {
    if (path_.empty())
        return;
    std::error_code ignored;
    if (!previous_.empty())
        fs::current_path(previous_, ignored);
    previous_.clear();
    // A test may have taken the write permission of a folder away, which would keep what it
    // holds from being removed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    std::error_code error;
    fs::remove_all(path_, error);
    if (error)
        ADD_FAILURE() << "cannot remove the temporary folder " << path_ << ": " << error.message();
    path_.clear();
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << "cannot write " << name;
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool TempFolder::Exists(const std::string& name) const {
    return fs::exists(File(name));
}
