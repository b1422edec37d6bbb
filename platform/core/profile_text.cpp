// Reading and editing the lines of a profile's text (see profile_text.h).
#include "platform/core/profile_text.h"

#include <algorithm>

namespace win16 {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many sections a ProfileText remembers before it starts again.
constexpr size_t kRememberedSections = 64;

enum class LineKind { Blank, Comment, Section, Key, Other };

// One line of the text, as offsets into it, with what the line means.
struct Line {
    size_t begin = 0; // the line's first byte
    size_t end = 0;   // one past its last byte before the line end
    size_t next = 0;  // one past the line end: where the next line begins
    LineKind kind = LineKind::Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // a key's value, trimmed
    size_t value_begin = 0; // a key's value as offsets, for replacing it in place
    size_t value_end = 0;

    // True for the text's last line when no line end follows it.
    bool Unended() const { return next == end; }
    // True for the text's last line when a CR alone ends it.
    bool EndsInLoneCr(std::string_view text) const { return next == end + 1 && text[end] == '\r'; }
    // True for a line that counts as part of its section's content.
    bool IsContent() const { return kind == LineKind::Key || kind == LineKind::Other; }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without the blanks at either end.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Compares two names without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// Reads the line that starts at begin and tells what it is. An LF ends a line, and so does a
// CR that is the text's last byte; a CR right before an LF belongs to the line end, any other
// CR to the line.
Line ParseLine(std::string_view text, size_t begin) {
    Line line;
    line.begin = begin;
    size_t newline = text.find('\n', begin);
    if (newline == std::string_view::npos) {
        line.next = text.size();
        line.end = line.next > begin && text.back() == '\r' ? line.next - 1 : line.next;
    } else {
        line.next = newline + 1;
        line.end = newline > begin && text[newline - 1] == '\r' ? newline - 1 : newline;
    }
    std::string_view body = Trim(text.substr(begin, line.end - begin));
    if (body.empty()) {
        line.kind = LineKind::Blank;
    } else if (body.front() == ';') {
        line.kind = LineKind::Comment;
    } else if (body.front() == '[') {
        size_t close = body.find(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = Trim(body.substr(1, close - 1));
        }
    } else if (size_t equals = body.find('='); equals != std::string_view::npos) {
        line.name = Trim(body.substr(0, equals));
        if (!line.name.empty()) {
            line.kind = LineKind::Key;
            // The body has no trailing blanks, so an empty value sits at its end.
            line.value = Trim(body.substr(equals + 1));
            line.value_begin = static_cast<size_t>(line.value.data() - text.data());
            line.value_end = line.value_begin + line.value.size();
        }
    }
    return line;
}

// Where the first line begins: after a byte order mark if there is one.
size_t FirstLine(std::string_view text) {
    return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// Where the text's last line begins; text.size() when it has no line.
size_t LastLine(std::string_view text) {
    size_t first = FirstLine(text);
    if (text.size() <= first)
        return text.size();
    // The last byte may be the last line's own LF, so the search starts before it.
    size_t last_byte = text.size() - 1;
    size_t newline = last_byte == 0 ? std::string_view::npos : text.rfind('\n', last_byte - 1);
    size_t begin = newline == std::string_view::npos ? 0 : newline + 1;
    return std::max(begin, first);
}

// The line end that new lines take: the text's first one, or LF when it has none.
std::string_view LineEnding(std::string_view text) {
    size_t newline = text.find('\n');
    if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r')
        return "\r\n";
    return "\n";
}

// What makes the text's last line end so that another can follow it: nothing after an LF, an
// LF after the lone CR that ends the text (which stays, now the first half of a CR LF), else
// the text's own line end.
std::string_view LineEndAfter(std::string_view text, const Line& line, std::string_view eol) {
    if (line.EndsInLoneCr(text))
        return "\n";
    return line.Unended() ? eol : "";
}

// Removes the byte ranges [first, second) from the text, in one pass; the ranges are in order
// and do not overlap.
void EraseRanges(std::string& text, const std::vector<std::pair<size_t, size_t>>& ranges) {
    if (ranges.empty())
        return;
    size_t write = ranges.front().first;
    for (size_t i = 0; i < ranges.size(); ++i) {
        size_t keep_begin = ranges[i].second;
        size_t keep_end = i + 1 < ranges.size() ? ranges[i + 1].first : text.size();
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(keep_begin),
                  text.begin() + static_cast<std::ptrdiff_t>(keep_end),
                  text.begin() + static_cast<std::ptrdiff_t>(write));
        write += keep_end - keep_begin;
    }
    text.resize(write);
}

// True when name is not empty once trimmed and holds none of the bytes that end a name or a
// line.
bool IsValidName(std::string_view name) {
    std::string_view trimmed = Trim(name);
    return !trimmed.empty() && trimmed.find_first_of("]=\r\n") == std::string_view::npos;
}

} // namespace

std::optional<ProfileSection> FindProfileSection(std::string_view text, std::string_view section) {
    section = Trim(section);
    size_t pos = FirstLine(text);
    while (pos < text.size()) {
        Line line = ParseLine(text, pos);
        pos = line.next;
        if (line.kind != LineKind::Section || !SameName(line.name, section))
            continue;
        ProfileSection found{line.begin, line.next, text.size()};
        while (pos < text.size()) {
            Line inner = ParseLine(text, pos);
            if (inner.kind == LineKind::Section) {
                found.end = inner.begin;
                break;
            }
            pos = inner.next;
        }
        return found;
    }
    return std::nullopt;
}

std::optional<std::string_view>
FindSectionValue(std::string_view text, const ProfileSection& section, std::string_view key) {
    key = Trim(key);
    for (size_t pos = section.body; pos < section.end;) {
        Line line = ParseLine(text, pos);
        pos = line.next;
        if (line.kind == LineKind::Key && SameName(line.name, key))
            return line.value;
    }
    return std::nullopt;
}

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
    std::optional<ProfileSection> found = FindProfileSection(text, section);
    if (!found)
        return std::nullopt;
    return FindSectionValue(text, *found, key);
}

bool SameProfileName(std::string_view a, std::string_view b) {
    return SameName(Trim(a), Trim(b));
}

std::string_view TrimProfileValue(std::string_view value) {
    return Trim(value);
}

bool IsValidSectionName(std::string_view name) {
    return IsValidName(name);
}

bool IsValidKeyName(std::string_view name) {
    if (!IsValidName(name))
        return false;
    char first = Trim(name).front();
    return first != '[' && first != ';';
}

bool IsValidProfileValue(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos;
}

bool SetProfileValue(std::string& text, std::string_view section, std::string_view key,
                     std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    value = Trim(value);
    const std::string_view view(text);
    const std::string eol(LineEnding(view));
    std::string entry = std::string(key) + "=" + std::string(value) + eol;

    std::optional<ProfileSection> found = FindProfileSection(view, section);
    if (!found) {
        std::string addition;
        if (size_t last = LastLine(view); last < view.size()) {
            Line line = ParseLine(view, last);
            addition += LineEndAfter(view, line, eol);
            if (line.kind != LineKind::Blank)
                addition += eol;
        }
        addition += '[';
        addition += section;
        addition += ']';
        addition += eol;
        addition += entry;
        text += addition;
        return true;
    }

    Line after = ParseLine(view, found->header);
    for (size_t pos = found->body; pos < found->end;) {
        Line line = ParseLine(view, pos);
        pos = line.next;
        if (line.kind == LineKind::Key && SameName(line.name, key)) {
            if (line.value == value)
                return false;
            text.replace(line.value_begin, line.value_end - line.value_begin, value);
            return true;
        }
        if (line.IsContent())
            after = line;
    }
    std::string insertion(LineEndAfter(view, after, eol));
    insertion += entry;
    text.insert(after.next, insertion);
    return true;
}

bool DeleteProfileKey(std::string& text, std::string_view section, std::string_view key) {
    const std::string_view view(text);
    std::optional<ProfileSection> found = FindProfileSection(view, section);
    if (!found)
        return false;
    key = Trim(key);
    std::vector<std::pair<size_t, size_t>> cut;
    for (size_t pos = found->body; pos < found->end;) {
        Line line = ParseLine(view, pos);
        pos = line.next;
        if (line.kind == LineKind::Key && SameName(line.name, key))
            cut.emplace_back(line.begin, line.next);
    }
    EraseRanges(text, cut);
    return !cut.empty();
}

bool DeleteProfileSection(std::string& text, std::string_view section) {
    section = Trim(section);
    const std::string_view view(text);
    std::vector<std::pair<size_t, size_t>> cut;
    bool inside = false; // in a section of that name
    size_t start = 0;    // its header
    size_t last = 0;     // one past its last content line
    for (size_t pos = FirstLine(view); pos < view.size();) {
        Line line = ParseLine(view, pos);
        pos = line.next;
        if (line.kind == LineKind::Section) {
            if (inside)
                cut.emplace_back(start, last);
            inside = SameName(line.name, section);
            start = line.begin;
            last = line.next;
        } else if (inside && line.IsContent()) {
            last = line.next;
        }
    }
    if (inside)
        cut.emplace_back(start, last);
    EraseRanges(text, cut);
    return !cut.empty();
}

bool ApplyProfileEdit(std::string& text, const ProfileEdit& edit) {
    if (!edit.key)
        return DeleteProfileSection(text, edit.section);
    if (!edit.value)
        return DeleteProfileKey(text, edit.section, *edit.key);
    return SetProfileValue(text, edit.section, *edit.key, *edit.value);
}

std::optional<std::string_view> ProfileText::Find(std::string_view section,
                                                  std::string_view key) const {
    section = Trim(section);
    auto known = std::find_if(sections_.begin(), sections_.end(),
                              [&](const auto& entry) { return SameName(entry.first, section); });
    if (known == sections_.end()) {
        if (sections_.size() >= kRememberedSections)
            sections_.clear();
        sections_.emplace_back(std::string(section), FindProfileSection(text_, section));
        known = sections_.end() - 1;
    }
    if (!known->second)
        return std::nullopt;
    return FindSectionValue(text_, *known->second, key);
}

} // namespace win16
