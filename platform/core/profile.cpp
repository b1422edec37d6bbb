// The profile calls of KERNEL on the user's WIN.INI (see profile_file.h for where it lives and
// how it is written, profile_text.h for its syntax), and batches of writes. The file's text is
// kept between calls while the file stays the same, and read again once it changes, so what
// another instance wrote is seen at the next call.
#include "platform/win16.h"

#include "platform/core/profile_file.h"
#include "platform/core/profile_text.h"
#include "platform/core/trace.h"
#include "platform/text.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The value as a number: blanks, an optional minus sign, one or more decimal digits, blanks,
// within -32768..32767. A plus sign is not accepted, as the profile is written with "%d",
// which never makes one. nullopt for anything else.
std::optional<int> ParseProfileInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 32768)
            return std::nullopt;
    }
    if (!negative && magnitude > 32767)
        return std::nullopt;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// The writes of an open batch, in their order, and how deeply batches are nested.
struct ProfileBatch {
    int depth = 0;
    std::vector<win16::ProfileEdit> edits;
};

ProfileBatch& Batch() {
    static ProfileBatch batch;
    return batch;
}

// What the open batch makes of key in app: nullopt when it does not touch it, else the value
// it writes (nullopt inside when it deletes the key or its section).
std::optional<std::optional<std::string>> PendingValue(LPCSTR app, LPCSTR key) {
    const std::vector<win16::ProfileEdit>& edits = Batch().edits;
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        if (!win16::SameProfileName(edit->section, app))
            continue;
        if (!edit->key || !edit->value) {
            if (!edit->key || win16::SameProfileName(*edit->key, key))
                return std::optional<std::string>();
            continue;
        }
        if (win16::SameProfileName(*edit->key, key))
            return std::string(win16::TrimProfileValue(*edit->value));
    }
    return std::nullopt;
}

// The profile's value for key in app; nullopt when the file, section or key is missing or the
// file cannot be read.
std::optional<std::string> LookUp(LPCSTR app, LPCSTR key) {
    if (std::optional<std::optional<std::string>> pending = PendingValue(app, key))
        return *pending;
    std::string path = win16::ProfilePath();
    if (path.empty())
        return std::nullopt;
    std::optional<std::string_view> value = win16::ReadProfile(path).Find(app, key);
    if (!value)
        return std::nullopt;
    return std::string(*value);
}

// Prints a successful write on the "profile" trace channel; a deleted key shows its value as
// (null), unquoted, and a deleted section both its key and its value.
void TraceWrite(const win16::ProfileEdit& edit) {
    if (!win16::TraceEnabled("profile"))
        return;
    std::string line = "profile " + win16::TraceQuote(edit.section);
    line += ' ';
    line += edit.key ? win16::TraceQuote(*edit.key) : "(null)";
    line += ' ';
    line += edit.value ? win16::TraceQuote(*edit.value) : "(null)";
    win16::TraceLine("profile", line);
}

// Applies the edits, in their order, in one locked read, merge and write of the profile, and
// traces each; FALSE when the file cannot be read or replaced.
BOOL ApplyEdits(const std::vector<win16::ProfileEdit>& edits) {
    bool written = win16::UpdateProfileFile(win16::ProfilePath(), [&](std::string& text) {
        bool changed = false;
        for (const win16::ProfileEdit& edit : edits)
            changed = win16::ApplyProfileEdit(text, edit) || changed;
        return changed;
    });
    if (!written)
        return FALSE;
    for (const win16::ProfileEdit& edit : edits)
        TraceWrite(edit);
    return TRUE;
}

} // namespace

// Copies the value of lpKeyName in section lpAppName, or lpDefault ("" when null) when either
// is missing, into lpReturnedString: at most nSize - 1 bytes and a NUL, cut so as not to split
// a UTF-8 character (platform/text.h). Values are taken as written (quotes stay).
// Returns the number of bytes copied, without the NUL. A null buffer or nSize <= 0 writes
// nothing and returns 0. A null section or key name (which classically lists names) gives ""
// and 0.
int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                     int nSize) {
    if (!lpReturnedString || nSize <= 0)
        return 0;
    if (!lpAppName || !lpKeyName) {
        lpReturnedString[0] = '\0';
        return 0;
    }
    std::optional<std::string> found = LookUp(lpAppName, lpKeyName);
    std::string_view text = found ? std::string_view(*found) : (lpDefault ? lpDefault : "");
    return win16::text::CopyTextOut(text.substr(0, text.find('\0')), lpReturnedString, nSize);
}

// The value of lpKeyName in section lpAppName as a signed 16-bit decimal number (see
// ParseProfileInt); nDefault when the key is missing or holds anything else.
int GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault) {
    if (!lpAppName || !lpKeyName)
        return nDefault;
    std::optional<std::string> found = LookUp(lpAppName, lpKeyName);
    std::optional<int> number = found ? ParseProfileInt(*found) : std::nullopt;
    return number ? *number : nDefault;
}

// Sets lpKeyName in section lpAppName to lpString; a null lpString deletes the key, a null
// lpKeyName deletes the whole section. Every other byte of the file stays as it was, and an
// unchanged value writes nothing (see profile_text.h and profile_file.h). Refuses, with FALSE
// and the file untouched, names that cannot be written as INI names (empty, or holding ']',
// '=', CR or LF; a key starting with '[' or ';') and values holding CR or LF, which would
// break the line. Returns FALSE when the file cannot be read or replaced. Inside a batch the
// write is kept for EndProfileBatch and TRUE returned.
BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString) {
    if (!lpAppName || !win16::IsValidSectionName(lpAppName))
        return FALSE;
    if (lpKeyName && !win16::IsValidKeyName(lpKeyName))
        return FALSE;
    if (lpString && !win16::IsValidProfileValue(lpString))
        return FALSE;
    win16::ProfileEdit edit{lpAppName, std::nullopt, std::nullopt};
    if (lpKeyName) {
        edit.key = lpKeyName;
        if (lpString)
            edit.value = lpString;
    }
    ProfileBatch& batch = Batch();
    if (batch.depth > 0) {
        batch.edits.push_back(std::move(edit));
        return TRUE;
    }
    return ApplyEdits({edit});
}

// Opens a batch of profile writes (see win16.h); batches nest.
void BeginProfileBatch() {
    ++Batch().depth;
}

// Closes a batch; the outermost one applies its writes together. FALSE when no batch is open
// or the profile cannot be written.
BOOL EndProfileBatch() {
    ProfileBatch& batch = Batch();
    if (batch.depth == 0)
        return FALSE;
    if (--batch.depth > 0)
        return TRUE;
    std::vector<win16::ProfileEdit> edits = std::move(batch.edits);
    batch.edits.clear();
    return edits.empty() ? TRUE : ApplyEdits(edits);
}
