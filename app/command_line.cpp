// Reading the command line at start-up: which collection to show.
#include "app/command_line.h"

#include "app/poetry.h"
#include "app/shell.h"
#include "app/user_collection.h"

#include <cstdio>

namespace {

constexpr char kUsage[] = "Usage: versola [-iconic] [--launcher] [FOLDER | FILE.dat]";

// Shows what went wrong on the command line, with the usage.
void ReportCommandLine(const char* problem, const std::string& word) {
    std::snprintf(error_buf, sizeof error_buf, "%s%s\n%s", problem, word.c_str(), kUsage);
    PoetryError(error_buf);
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        bool quoted = false;
        for (; i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t')); ++i) {
            if (line[i] != '"') {
                word += line[i];
            } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                word += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Words that begin with "-" are options up to a word "--"; the one other word is the
// collection. An empty word stands for no collection, as when the launcher has no file.
bool ReadCommandLine(const char* lpszCmdLine) {
    bool launcher = false;
    bool options = true;
    std::string path;
    int paths = 0;
    for (const std::string& word : SplitCommandLine(lpszCmdLine != nullptr ? lpszCmdLine : "")) {
        if (options && word == "--") {
            options = false;
        } else if (options && word == "--launcher") {
            launcher = true;
        } else if (options && word.size() > 1 && word[0] == '-') {
            ReportCommandLine("Unknown option ", word);
            return false;
        } else if (!word.empty() && ++paths > 1) {
            ReportCommandLine("Versola shows one collection at a time; also given: ", word);
            return false;
        } else if (!word.empty()) {
            path = word;
        }
    }
    if (!path.empty())
        return SetCollectionPath(path);
    if (launcher)
        return EnterUserCollection(InstalledSample());
    return true;
}
