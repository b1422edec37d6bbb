// The text rules of platform/text.h: UTF-8 sequences, the cut rule and the desktop text.
#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace win16::text {
namespace {

// What a lead byte begins: the length of its sequence (0 for a byte that begins none) and the
// range its second byte must fall in, which rules out overlong forms, surrogates and values
// past U+10FFFF.
struct Lead {
    std::size_t length;
    unsigned char low;
    unsigned char high;
};

Lead LeadOf(unsigned char byte) {
    if (byte < 0x80)
        return {1, 0, 0};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, 0x80, 0xBF};
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF};
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3, 0x80, 0xBF};
    if (byte == 0xF0)
        return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4, 0x80, 0xBF};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Whether a byte may stand at a position (1 to 3) of the sequence the lead begins.
bool Continues(const Lead& lead, std::size_t position, unsigned char byte) {
    if (position == 1)
        return byte >= lead.low && byte <= lead.high;
    return IsContinuation(byte);
}

// Windows-1252 characters of the bytes 0x80 to 0x9F.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

std::size_t Utf8LeadLength(unsigned char byte) {
    return LeadOf(byte).length;
}

bool Utf8Continues(unsigned char lead, std::size_t position, unsigned char byte) {
    return Continues(LeadOf(lead), position, byte);
}

std::size_t DecodeUtf8(std::string_view bytes, char32_t* c) {
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length == 0)
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        value = (value << 6) | (static_cast<unsigned char>(bytes[k]) & 0x3F);
    *c = value;
    return length;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t Utf8SequenceLength(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    const Lead lead = LeadOf(static_cast<unsigned char>(bytes[0]));
    if (lead.length == 0 || bytes.size() < lead.length)
        return 0;
    for (std::size_t k = 1; k < lead.length; ++k)
        if (!Continues(lead, k, static_cast<unsigned char>(bytes[k])))
            return 0;
    return lead.length;
}

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t length = Utf8SequenceLength(bytes);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::size_t CutLength(std::string_view kept, unsigned char next) {
    const std::size_t n = kept.size();
    if (!IsContinuation(next))
        return n;
    // The lead byte of the sequence that `next` would continue: the nearest byte before the
    // cut that is no continuation byte, at most three bytes back.
    std::size_t start = n;
    while (start > 0 && n - start < 3 &&
           IsContinuation(static_cast<unsigned char>(kept[start - 1])))
        --start;
    if (start == 0)
        return n;
    const std::size_t lead_at = start - 1;
    const Lead lead = LeadOf(static_cast<unsigned char>(kept[lead_at]));
    const std::size_t before_cut = n - lead_at;
    if (lead.length <= 1 || before_cut >= lead.length)
        return n;
    for (std::size_t k = 1; k <= before_cut; ++k) {
        unsigned char byte = k < before_cut ? static_cast<unsigned char>(kept[lead_at + k]) : next;
        if (!Continues(lead, k, byte))
            return n;
    }
    return lead_at;
}

std::size_t FittingLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text.size();
    return CutLength(text.substr(0, limit), static_cast<unsigned char>(text[limit]));
}

int CopyTextOut(std::string_view text, LPSTR buffer, int size) {
    std::size_t count = FittingLength(text, static_cast<std::size_t>(std::max(size, 1) - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

char32_t Windows1252Character(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::string DesktopText(std::string_view bytes) {
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    while (!bytes.empty()) {
        std::size_t length = Utf8SequenceLength(bytes);
        if (length > 0) {
            out.append(bytes.data(), length);
        } else {
            length = 1;
            AppendUtf8(out, Windows1252Character(static_cast<unsigned char>(bytes[0])));
        }
        bytes.remove_prefix(length);
    }
    return out;
}

} // namespace win16::text
