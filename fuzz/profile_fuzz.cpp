// Fuzz target of the profile: an arbitrary file's text, then arbitrary calls (set a value,
// delete a key, delete a section, look up). Every result is checked against a plain reader
// written here: a set value reads back as written, every other key keeps its value, no byte
// outside the section concerned changes, and the same call made twice leaves the text as it
// was. The calls run on the text in memory; a few inputs also go through the profile calls on
// a file (alone or in batches, read into buffers of any size), whose bytes must stay equal to
// the text in memory.
#include "platform/core/profile_file.h"
#include "platform/core/profile_text.h"
#include "platform/win16.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Stops the fuzzer with the check that failed.
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

constexpr size_t kMaxCalls = 8;

// ---- The plain reader --------------------------------------------------------------------

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// One line: where it starts, its bytes with their line end, and what it is.
struct PlainLine {
    size_t begin = 0;
    std::string_view raw;
    bool header = false;
    bool key = false;
    std::string_view name;
    std::string_view value;
};

// Every line of the text, split at each LF; a CR right before the LF is part of the line end,
// and so is a CR that is the text's last byte.
std::vector<PlainLine> PlainLines(std::string_view text) {
    std::vector<PlainLine> lines;
    size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < text.size()) {
        size_t newline = text.find('\n', pos);
        size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        std::string_view body = text.substr(pos, next - pos);
        if (newline != std::string_view::npos)
            body.remove_suffix(1);
        if (!body.empty() && body.back() == '\r')
            body.remove_suffix(1);
        body = Trim(body);
        PlainLine line;
        line.begin = pos;
        line.raw = text.substr(pos, next - pos);
        if (!body.empty() && body.front() == '[') {
            size_t close = body.find(']');
            if (close != std::string_view::npos) {
                line.header = true;
                line.name = Trim(body.substr(1, close - 1));
            }
        } else if (!body.empty() && body.front() != ';') {
            size_t equals = body.find('=');
            if (equals != std::string_view::npos && !Trim(body.substr(0, equals)).empty()) {
                line.key = true;
                line.name = Trim(body.substr(0, equals));
                line.value = Trim(body.substr(equals + 1));
            }
        }
        lines.push_back(line);
        pos = next;
    }
    return lines;
}

// A trimmed name in lower case (ASCII), as the plain reader files it.
std::string Folded(std::string_view name) {
    std::string folded(Trim(name));
    for (char& c : folded)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return folded;
}

// A text as the plain reader sees it: its lines, where the first section of each name stands,
// and the value of each key in such a section.
struct PlainProfile {
    std::string_view text;
    std::vector<PlainLine> lines;
    std::map<std::string, std::pair<size_t, size_t>> sections; // [header, end)
    std::map<std::pair<std::string, std::string>, std::string> values;

    explicit PlainProfile(std::string_view of) : text(of), lines(PlainLines(of)) {
        std::string current;
        bool first = false; // in the first section of its name
        for (const PlainLine& line : lines) {
            if (line.header) {
                if (first)
                    sections[current].second = line.begin;
                current = Folded(line.name);
                first = sections.try_emplace(current, line.begin, text.size()).second;
            } else if (line.key && first) {
                values.try_emplace({current, Folded(line.name)}, line.value);
            }
        }
    }

    std::optional<std::pair<size_t, size_t>> Section(std::string_view name) const {
        auto found = sections.find(Folded(name));
        if (found == sections.end())
            return std::nullopt;
        return found->second;
    }

    std::optional<std::string> Value(std::string_view section, std::string_view key) const {
        auto found = values.find({Folded(section), Folded(key)});
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
};

// True when after is before with some of its whole lines taken out.
bool IsLinesOf(const PlainProfile& before, const PlainProfile& after) {
    size_t next = 0;
    for (const PlainLine& line : before.lines) {
        if (next < after.lines.size() && after.lines[next].raw == line.raw)
            ++next;
    }
    auto mark = [](std::string_view text) { return text.starts_with("\xEF\xBB\xBF"); };
    return next == after.lines.size() && mark(before.text) == mark(after.text);
}

// Every key outside what the edit concerns reads the same before and after, and no other key
// appears.
void CheckOtherKeysKept(const PlainProfile& before, const PlainProfile& after,
                        std::string_view section, const std::optional<std::string>& key) {
    const std::string folded_section = Folded(section);
    const std::string folded_key = key ? Folded(*key) : "";
    auto concerned = [&](const std::pair<std::string, std::string>& names) {
        return names.first == folded_section && (!key || names.second == folded_key);
    };
    for (const auto& [names, value] : before.values) {
        if (concerned(names))
            continue;
        auto found = after.values.find(names);
        CHECK(found != after.values.end() && found->second == value);
    }
    for (const auto& [names, value] : after.values)
        CHECK(concerned(names) || before.values.count(names) == 1);
}

// ---- Through the files ------------------------------------------------------------------

// The profile file of this process, in a folder of its own (removed at exit); in memory where
// the system has a tmpfs there, so that the writer's fsync calls cost nothing.
const std::string& ProfileFile() {
    static char folder[64];
    static const std::string file = [] {
        std::snprintf(folder, sizeof folder, "%s/versola-profile-fuzz-XXXXXX",
                      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
        if (mkdtemp(folder) == nullptr)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(folder); });
        std::string path = std::string(folder) + "/win.ini";
        setenv("WININI", path.c_str(), 1);
        return path;
    }();
    return file;
}

void PutProfileFile(const std::string& text) {
    win16::ForgetProfile();
    std::FILE* out = std::fopen(ProfileFile().c_str(), "wb");
    CHECK(out != nullptr);
    CHECK(std::fwrite(text.data(), 1, text.size(), out) == text.size());
    CHECK(std::fclose(out) == 0);
}

std::string ProfileFileBytes() {
    std::FILE* in = std::fopen(ProfileFile().c_str(), "rb");
    CHECK(in != nullptr);
    std::string bytes;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.append(chunk, got);
    std::fclose(in);
    return bytes;
}

bool HasNul(std::string_view s) {
    return s.find('\0') != std::string_view::npos;
}

// How a call goes through the files: inside a batch or alone, and the size of the buffer that
// values are read into (0: large enough for any).
struct FileCall {
    bool batched = false;
    int buffer_size = 0;
};

// The value as a signed 16-bit decimal number: blanks, an optional minus sign, digits.
std::optional<int> PlainNumber(std::string_view value) {
    value = Trim(value);
    bool negative = value.starts_with('-');
    if (negative)
        value.remove_prefix(1);
    if (value.empty())
        return std::nullopt;
    int magnitude = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = std::min(magnitude * 10 + (c - '0'), 100000);
    }
    if (magnitude > (negative ? 32768 : 32767))
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

// GetProfileString and GetProfileInt on the file give what the plain reader finds in text.
void CheckProfileCalls(const std::string& text, const std::string& section, const std::string& key,
                       const FileCall& call) {
    std::optional<std::string> expected = PlainProfile(text).Value(section, key);
    const std::string wanted = expected ? expected->substr(0, expected->find('\0')) : "\x01";
    const size_t size =
        call.buffer_size > 0 ? static_cast<size_t>(call.buffer_size) : text.size() + 2;
    std::vector<char> buffer(size + 1, '#');
    int length = GetProfileString(section.c_str(), key.c_str(), "\x01", buffer.data(),
                                  static_cast<int>(size));
    CHECK(length >= 0 && static_cast<size_t>(length) < size);
    CHECK(buffer[static_cast<size_t>(length)] == '\0' && buffer[size] == '#');
    std::string got(buffer.data(), static_cast<size_t>(length));
    // Cut to the buffer, and at most three bytes more so as not to split a UTF-8 character.
    CHECK(wanted.starts_with(got) && got.size() + 3 >= std::min(wanted.size(), size - 1));
    int number = GetProfileInt(section.c_str(), key.c_str(), -99999);
    CHECK(number == (expected ? PlainNumber(*expected).value_or(-99999) : -99999));
}

// ---- The calls ---------------------------------------------------------------------------

// A name for a call: one of the text's own (as written, or with other case and blanks), a
// usual one, or any bytes.
std::string PickName(FuzzedDataProvider& input, const std::vector<std::string>& known) {
    static const char* const kUsual[] = {"Versola", "Font", "X", "A", " versola\t", "K"};
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        if (!known.empty())
            return known[input.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
        [[fallthrough]];
    case 1:
        return kUsual[input.ConsumeIntegralInRange<size_t>(0, std::size(kUsual) - 1)];
    case 2:
        if (!known.empty()) {
            std::string name = known[input.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
            for (char& c : name)
                c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
            return " " + name + "\t";
        }
        [[fallthrough]];
    default:
        return input.ConsumeRandomLengthString(12);
    }
}

// The section and key names of the text.
std::vector<std::string> KnownNames(std::string_view text) {
    std::vector<std::string> names;
    for (const PlainLine& line : PlainLines(text)) {
        if ((line.header || line.key) && names.size() < 32)
            names.emplace_back(line.name);
    }
    return names;
}

// One edit made in memory, checked, made again (which must change nothing) and, when files are
// in use, made through WriteProfileString too.
void Edit(std::string& text, const win16::ProfileEdit& edit, const std::optional<FileCall>& files) {
    const std::string before = text;
    bool changed = win16::ApplyProfileEdit(text, edit);
    CHECK(changed == (text != before));
    const PlainProfile plain_before(before);
    const PlainProfile plain_after(text);
    std::optional<std::pair<size_t, size_t>> where = plain_before.Section(edit.section);

    if (!edit.key) {
        CHECK(!plain_after.Section(edit.section));
        CHECK(IsLinesOf(plain_before, plain_after));
        CHECK(changed == where.has_value());
    } else {
        if (edit.value)
            CHECK(plain_after.Value(edit.section, *edit.key) ==
                  std::string(win16::TrimProfileValue(*edit.value)));
        else
            CHECK(!plain_after.Value(edit.section, *edit.key));
        if (where) {
            // Only the bytes of the first section of that name change.
            size_t tail = before.size() - where->second;
            CHECK(text.compare(0, where->first, before, 0, where->first) == 0);
            CHECK(text.size() >= tail &&
                  text.compare(text.size() - tail, tail, before, where->second, tail) == 0);
        } else {
            CHECK(text.starts_with(before));
        }
    }
    CheckOtherKeysKept(plain_before, plain_after, edit.section, edit.key);

    const std::string once = text;
    CHECK(!win16::ApplyProfileEdit(text, edit));
    CHECK(text == once);

    if (files && !HasNul(edit.section) && !(edit.key && HasNul(*edit.key)) &&
        !(edit.value && HasNul(*edit.value))) {
        if (files->batched)
            BeginProfileBatch();
        CHECK(WriteProfileString(edit.section.c_str(), edit.key ? edit.key->c_str() : nullptr,
                                 edit.value ? edit.value->c_str() : nullptr));
        if (files->batched) {
            // Reads inside the batch see the write before it reaches the file.
            if (edit.key && !HasNul(*edit.key))
                CheckProfileCalls(text, edit.section, *edit.key, *files);
            CHECK(EndProfileBatch());
        }
        CHECK(ProfileFileBytes() == text);
    } else if (files) {
        PutProfileFile(text);
    }
}

// Looks a value up in every way the profile can, against the plain reader.
void LookUp(const std::string& text, const win16::ProfileText& kept, const std::string& section,
            const std::string& key, const std::optional<FileCall>& files) {
    std::optional<std::string> expected = PlainProfile(text).Value(section, key);
    std::optional<std::string_view> found = win16::FindProfileValue(text, section, key);
    CHECK(found.has_value() == expected.has_value() && (!found || *found == *expected));
    std::optional<std::string_view> remembered = kept.Find(section, key);
    CHECK(remembered.has_value() == expected.has_value() &&
          (!remembered || *remembered == *expected));
    if (files && !HasNul(section) && !HasNul(key))
        CheckProfileCalls(text, section, key, *files);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider input(bytes, size);
    // About one input in sixty-four also goes through the files.
    const bool through_files = input.ConsumeIntegral<std::uint8_t>() < 4;
    std::string text = input.ConsumeRandomLengthString(size);
    if (through_files)
        PutProfileFile(text);

    std::optional<win16::ProfileText> kept;
    for (size_t call = 0; call < kMaxCalls && input.remaining_bytes() > 0; ++call) {
        std::vector<std::string> known = KnownNames(text);
        std::optional<FileCall> files;
        if (through_files) {
            files.emplace();
            files->batched = input.ConsumeBool();
            files->buffer_size = input.ConsumeBool() ? input.ConsumeIntegralInRange(1, 40) : 0;
        }
        std::string section = PickName(input, known);
        std::string key = PickName(input, known);
        switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
        case 1: {
            std::string value =
                input.ConsumeBool() ? PickName(input, known) : input.ConsumeRandomLengthString(16);
            if (win16::IsValidSectionName(section) && win16::IsValidKeyName(key) &&
                win16::IsValidProfileValue(value)) {
                Edit(text, {section, key, value}, files);
                kept.reset();
            }
            break;
        }
        case 2:
            if (win16::IsValidSectionName(section) && win16::IsValidKeyName(key)) {
                Edit(text, {section, key, std::nullopt}, files);
                kept.reset();
            }
            break;
        case 3:
            if (win16::IsValidSectionName(section)) {
                Edit(text, {section, std::nullopt, std::nullopt}, files);
                kept.reset();
            }
            break;
        default:
            if (!kept)
                kept.emplace(text);
            LookUp(text, *kept, section, key, files);
            break;
        }
    }
    return 0;
}
