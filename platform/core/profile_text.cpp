// The profile's text as lines: looking up a value, and editing one key or section in place.
#include "platform/core/profile_text.h"

#include <vector>

namespace win16 {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

// Reads the line that starts at begin and tells what it is.
Line ParseLine(std::string_view text, size_t begin) {
    Line line;
    line.begin = begin;
    size_t newline = text.find('\n', begin);
    if (newline == std::string_view::npos) {
        line.end = line.next = text.size();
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

// Every line of the text, after a byte order mark if there is one.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    size_t pos = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (pos < text.size()) {
        lines.push_back(ParseLine(text, pos));
        pos = lines.back().next;
    }
    return lines;
}

// The index of the first header of the section at or after from, or lines.size().
size_t FindSection(const std::vector<Line>& lines, std::string_view name, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::Section && SameName(lines[i].name, name))
            return i;
    }
    return lines.size();
}

// One past the last line of the section whose header is at index header.
size_t SectionEnd(const std::vector<Line>& lines, size_t header) {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

// The index of the section's last line that is neither blank nor a comment (at least the
// header itself).
size_t LastContentLine(const std::vector<Line>& lines, size_t header, size_t end) {
    size_t last = header;
    for (size_t i = header + 1; i < end; ++i) {
        if (lines[i].kind == LineKind::Key || lines[i].kind == LineKind::Other)
            last = i;
    }
    return last;
}

// The line end that new lines take: the text's first one, or LF when it has none.
std::string_view LineEnding(std::string_view text) {
    size_t newline = text.find('\n');
    if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r')
        return "\r\n";
    return "\n";
}

// The text with the bytes [begin, end) replaced by insertion.
std::string Splice(std::string_view text, size_t begin, size_t end, std::string_view insertion) {
    std::string out;
    out.reserve(text.size() + insertion.size());
    out.append(text.substr(0, begin));
    out.append(insertion);
    out.append(text.substr(end));
    return out;
}

// The text with only the lines marked to keep (and the byte order mark, if any).
std::string KeepLines(std::string_view text, const std::vector<Line>& lines,
                      const std::vector<bool>& keep) {
    std::string out(text.substr(0, lines.empty() ? text.size() : lines.front().begin));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (keep[i])
            out.append(text.substr(lines[i].begin, lines[i].next - lines[i].begin));
    }
    return out;
}

// True when name is not empty once trimmed and holds none of the bytes that end a name or a
// line.
bool IsValidName(std::string_view name) {
    std::string_view trimmed = Trim(name);
    return !trimmed.empty() && trimmed.find_first_of("]=\r\n") == std::string_view::npos;
}

} // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    std::vector<Line> lines = SplitLines(text);
    size_t header = FindSection(lines, section);
    if (header == lines.size())
        return std::nullopt;
    size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key))
            return lines[i].value;
    }
    return std::nullopt;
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

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    std::vector<Line> lines = SplitLines(text);
    std::string_view eol = LineEnding(text);
    std::string entry = std::string(key) + "=" + std::string(value) + std::string(eol);

    size_t header = FindSection(lines, section);
    if (header == lines.size()) {
        std::string out(text);
        if (!lines.empty()) {
            const Line& last = lines.back();
            if (last.next == last.end)
                out += eol;
            if (last.kind != LineKind::Blank)
                out += eol;
        }
        out += "[";
        out += section;
        out += "]";
        out += eol;
        out += entry;
        return out;
    }

    size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i) {
        const Line& line = lines[i];
        if (line.kind == LineKind::Key && SameName(line.name, key))
            return Splice(text, line.value_begin, line.value_end, value);
    }

    const Line& after = lines[LastContentLine(lines, header, end)];
    std::string insertion;
    if (after.next == after.end) // the text's last line, with no line end yet
        insertion = eol;
    insertion += entry;
    return Splice(text, after.next, after.next, insertion);
}

std::string DeleteProfileKey(std::string_view text, std::string_view section,
                             std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    std::vector<Line> lines = SplitLines(text);
    size_t header = FindSection(lines, section);
    if (header == lines.size())
        return std::string(text);
    std::vector<bool> keep(lines.size(), true);
    bool changed = false;
    size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key)) {
            keep[i] = false;
            changed = true;
        }
    }
    return changed ? KeepLines(text, lines, keep) : std::string(text);
}

std::string DeleteProfileSection(std::string_view text, std::string_view section) {
    section = Trim(section);
    std::vector<Line> lines = SplitLines(text);
    std::vector<bool> keep(lines.size(), true);
    bool changed = false;
    for (size_t header = FindSection(lines, section); header < lines.size();
         header = FindSection(lines, section, header + 1)) {
        size_t last = LastContentLine(lines, header, SectionEnd(lines, header));
        for (size_t i = header; i <= last; ++i)
            keep[i] = false;
        changed = true;
    }
    return changed ? KeepLines(text, lines, keep) : std::string(text);
}

} // namespace win16
