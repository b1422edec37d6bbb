// The rules by which the layer and the program read strings of bytes: what counts as UTF-8,
// where a string may be cut without splitting a character, and the text that bytes stand for
// on the desktop. No toolkit is involved, so the same rules hold in every host.
//
// Strings are bytes, as the interface gives them. Old collections are Windows-1252, new ones
// UTF-8, and a string may hold both (a line copied from one file into another, or a character
// split by a cut): so each well-formed UTF-8 sequence is read as the character it encodes, and
// each byte that is not part of one as its Windows-1252 character. One stray byte changes one
// character, never the rest of the string.
#pragma once

#include "platform/win16.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace win16::text {

// The length (1 to 4) of the well-formed UTF-8 sequence at the start of the bytes, or 0 when
// none starts there: a lead byte (C2 to F4) with all its continuation bytes in their ranges,
// so no overlong form, no surrogate and nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view bytes);

// The length of the UTF-8 sequence that a byte begins: 1 for a byte below 0x80, 2 to 4 for a
// lead byte (C2 to F4), 0 for a byte that begins none (continuation bytes, C0, C1, F5 to FF).
std::size_t Utf8LeadLength(unsigned char byte);

// Whether `byte` may stand at `position` (1 to 3) of the sequence that `lead` begins: the ranges
// that leave out overlong forms, surrogates and values past U+10FFFF. For readers that take
// their text one byte at a time.
bool Utf8Continues(unsigned char lead, std::size_t position, unsigned char byte);

// The well-formed UTF-8 sequence at the start of the bytes: its length (1 to 4), with its
// character in *c; 0 when none starts there.
std::size_t DecodeUtf8(std::string_view bytes, char32_t* c);

// Appends the UTF-8 form of a character.
void AppendUtf8(std::string& out, char32_t c);

// True when the bytes are well-formed UTF-8 from start to end.
bool IsValidUtf8(std::string_view bytes);

// The cut rule. A string cut after `kept`, whose next byte in its source is `next`, keeps
// all of `kept` unless the cut falls inside a UTF-8 sequence: when the last bytes of `kept`
// and `next` begin a well-formed sequence that does not end before the cut, the cut moves back
// to the start of that sequence. Only bytes up to `next` are looked at, so callers that read
// their source one byte at a time can use it; a sequence broken after `next` still counts as
// a character, so the cut may leave out a stray byte but never shows half a character.
std::size_t CutLength(std::string_view kept, unsigned char next);

// How many leading bytes of the text fit into `limit` bytes by the cut rule: all of them when
// they fit.
std::size_t FittingLength(std::string_view text, std::size_t limit);

// Copies the text into a buffer of `size` bytes (at least 1): as many bytes as fit into
// size - 1 by the cut rule, then a NUL. Returns the bytes copied before the NUL.
int CopyTextOut(std::string_view text, LPSTR buffer, int size);

// The Unicode character of a byte of 0x80 and above in Windows-1252; the five bytes that
// code page leaves unassigned (81, 8D, 8F, 90, 9D) stand for themselves.
char32_t Windows1252Character(unsigned char byte);

// The text that the bytes stand for on the desktop, as UTF-8: every well-formed UTF-8 sequence
// as it is, every other byte as its Windows-1252 character. This is the one decoding of the
// layer: the clipboard, the page, dialog items, captions, menus and message boxes all use it.
std::string DesktopText(std::string_view bytes);

} // namespace win16::text
