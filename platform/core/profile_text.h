// The text of a profile (an INI file) as lines: finding a value, and editing one key or one
// section while every other byte of the text stays as it was.
//
// Syntax, as read: "[Section]" lines (anything after the closing bracket is ignored) and
// "key=value" lines; section and key names match without regard to ASCII case; blanks (spaces,
// tabs) around names and values are ignored; a line whose first non-blank byte is ';' is a
// comment; lines end in CR LF or LF; any other line is kept as it is and means nothing. A
// UTF-8 byte order mark before the first line is skipped. Lines before the first section
// belong to no section. The first section of a name is the section: later sections of the
// same name are never read, and within it the first line of a key wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// The value of key in section, blanks around it removed; nullopt when either is missing.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// True when name can be written as a section name: not empty once trimmed, no ']', '=', CR
// or LF.
bool IsValidSectionName(std::string_view name);

// True when name can be written as a key name: as for a section name, and not starting with
// '[' or ';' (which would turn the line into a section header or a comment).
bool IsValidKeyName(std::string_view name);

// True when value can be written: no CR or LF.
bool IsValidProfileValue(std::string_view value);

// The text after setting key in section to value. An existing key keeps its line, spelling
// and spacing; only the value between the blanks changes. A missing key goes after the
// section's last line that is neither blank nor a comment (blank lines and comments at the end
// of a section are taken to belong to what follows); a missing section goes at the end of the
// text, after a blank line when the text does not end with one. New lines end like the text's
// first line (LF when the text has no line end yet). A key that already holds the value
// gives the same text. Names must be valid (see above).
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

// The text without the lines of key in the first section of that name. Unchanged when there is
// no such key.
std::string DeleteProfileKey(std::string_view text, std::string_view section, std::string_view key);

// The text without every section of that name: its header and its lines up to the last one
// that is neither blank nor a comment. Unchanged when there is no such section.
std::string DeleteProfileSection(std::string_view text, std::string_view section);

} // namespace win16
