// The text of a profile (an INI file) as lines: finding a value, and editing one key or one
// section in place while every other byte of the text stays as it was.
//
// Syntax, as read: "[Section]" lines (anything after the closing bracket is ignored) and
// "key=value" lines; section and key names match without regard to ASCII case; blanks (spaces,
// tabs) around names and values are ignored; a line whose first non-blank byte is ';' is a
// comment; lines end in CR LF or LF, and the last line also in a CR that is the text's last
// byte (any other CR not followed by an LF is part of its line); any other line is kept as it
// is and means nothing. A UTF-8 byte
// order mark before the first line is skipped. Lines before the first section belong to no
// section. The first section of a name is the section: later sections of the same name are
// never read, and within it the first line of a key wins.
//
// The text is read line by line and never split into a table of lines, so that a large
// profile costs little more memory than its own bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win16 {

// Where a section stands in a text, as byte offsets.
struct ProfileSection {
    size_t header = 0; // the first byte of its header line
    size_t body = 0;   // the first byte after the header line
    size_t end = 0;    // the first byte of the next header line, or the end of the text
};

// The first section of that name; nullopt when there is none.
std::optional<ProfileSection> FindProfileSection(std::string_view text, std::string_view section);

// The value of key among the lines of the section, blanks around it removed; nullopt when the
// section has no such key.
std::optional<std::string_view>
FindSectionValue(std::string_view text, const ProfileSection& section, std::string_view key);

// The value of key in section, blanks around it removed; nullopt when either is missing.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// True when the two names are the same name: blanks around them and ASCII case do not count.
bool SameProfileName(std::string_view a, std::string_view b);

// The value as the profile would give it back once written: without blanks around it.
std::string_view TrimProfileValue(std::string_view value);

// True when name can be written as a section name: not empty once trimmed, no ']', '=', CR
// or LF.
bool IsValidSectionName(std::string_view name);

// True when name can be written as a key name: as for a section name, and not starting with
// '[' or ';' (which would turn the line into a section header or a comment).
bool IsValidKeyName(std::string_view name);

// True when value can be written: no CR or LF.
bool IsValidProfileValue(std::string_view value);

// Sets key in section to value (without its surrounding blanks, which would not read back).
// An existing key keeps its line, spelling and spacing; only the value between the blanks
// changes, and a key that already holds the value leaves the text as it is. A missing key goes
// after the section's last line that is neither blank nor a comment (blank lines and comments
// at the end of a section are taken to belong to what follows); a missing section goes at the
// end of the text, after a blank line when the text does not end with one. New lines end like
// the text's first line (LF when the text has no line end yet); a last line ended by a lone CR
// gets an LF after it, so that the CR stays and the line end becomes CR LF. Names must be
// valid (see above). Returns true when the text changed.
bool SetProfileValue(std::string& text, std::string_view section, std::string_view key,
                     std::string_view value);

// Removes the lines of key in the first section of that name; true when there were any.
bool DeleteProfileKey(std::string& text, std::string_view section, std::string_view key);

// Removes every section of that name: its header and its lines up to the last one that is
// neither blank nor a comment. True when there was one.
bool DeleteProfileSection(std::string& text, std::string_view section);

// One WriteProfileString: a null key deletes the section, a null value deletes the key.
struct ProfileEdit {
    std::string section;
    std::optional<std::string> key;
    std::optional<std::string> value;
};

// Applies the edit to the text (see the three calls above); true when the text changed.
bool ApplyProfileEdit(std::string& text, const ProfileEdit& edit);

// A profile's text that remembers where the sections asked for are, so that many lookups in a
// large text go through its lines once per section name.
class ProfileText {
  public:
    ProfileText() = default;
    explicit ProfileText(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }

    // As FindProfileValue.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  private:
    std::string text_;
    mutable std::vector<std::pair<std::string, std::optional<ProfileSection>>> sections_;
};

} // namespace win16
