// Reading the command line at start-up: which collection to show.
#include "app/command_line.h"

#include "app/poetry.h"
#include "app/preferences.h"
#include "app/shell.h"
#include "app/user_collection.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr char kUsage[] = "Usage: versola [-iconic] [--launcher] [FOLDER | FILE]";

constexpr char kHelp[] =
    "Usage: versola [-iconic] [--launcher] [FOLDER | FILE]\n"
    "Shows one poem at a time from a collection of poems.\n"
    "\n"
    "  FOLDER      a folder holding the collection versola.dat (its index: versola.idx)\n"
    "  FILE        a data file: NAME.dat (its index: NAME.idx), or any other file\n"
    "              (its index: the file's name followed by .idx)\n"
    "  -iconic     start with the window minimized\n"
    "  --launcher  with no FOLDER or FILE, show the collection in\n"
    "              ${XDG_DATA_HOME:-~/.local/share}/versola, made from the sample at first\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "With neither, the collection versola.dat in the current folder is shown. An index that\n"
    "cannot be written beside its data file is kept in ${XDG_CACHE_HOME:-~/.cache}/versola.\n";

constexpr char kVersion[] = "Versola " VERSOLA_VERSION "\n";

// Shows what went wrong on the command line, with the usage.
void ReportCommandLine(const char* problem, const std::string& word) {
    std::snprintf(error_buf, sizeof error_buf, "%s%s\n%s", problem, word.c_str(), kUsage);
    PoetryError(error_buf);
}

// The launcher's collection: the one remembered while its data file exists, else the user's
// collection folder.
bool OpenLauncherCollection() {
    const std::string remembered = RememberedCollection();
    struct stat info;
    if (!remembered.empty() && stat(remembered.c_str(), &info) == 0 &&
        SetCollectionPath(remembered)) {
        RememberCollection(collection.ChosenDataFile());
        return true;
    }
    return EnterUserCollection(InstalledSample());
}

} // namespace

const char* ProgramHelpText() {
    return kHelp;
}

const char* ProgramVersionText() {
    return kVersion;
}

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
// collection, which is remembered. An empty word stands for no collection, as when the
// launcher has no file.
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
    if (!path.empty()) {
        if (!SetCollectionPath(path))
            return false;
        RememberCollection(collection.ChosenDataFile());
        return true;
    }
    if (launcher)
        return OpenLauncherCollection();
    return true;
}
