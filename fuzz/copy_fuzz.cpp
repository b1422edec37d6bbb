// Fuzz target of the clipboard copy: the input fills the poem buffer of a collection from its
// start (one as long as the buffer leaves it without a NUL); the collection's clipboard text must
// be the text with its markup taken out by the rule stated here on its own. The Copy command
// then copies the buffer, and the block the clipboard holds must be that text, one zero-filled
// byte longer than the text with its markup, with the desktop's clipboard holding that text; the
// buffer itself is left as it was, and no older block outlives the copy.
#include "app/clipboard.h"
#include "collection/clipboard_copy.h"
#include "collection/collection.h"
#include "platform/core/global_memory.h"
#include "platform/testing.h"
#include "platform/text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The text without its markup: the text is read as pieces, each either a character other than
// '@', kept, or a markup code, dropped: '@' with its markup letter, and the character after that
// letter too unless the letter is 'P'. A code may run past the end of the text, which ends it.
std::string WithoutMarkup(std::string_view text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '@') {
            kept += text[at++];
            continue;
        }
        const bool page_break = at + 1 < text.size() && text[at + 1] == 'P';
        at += page_break ? 2 : 3;
    }
    return kept;
}

// What the desktop's clipboard holds of CF_TEXT bytes: their desktop text, with LF for CR LF.
std::string DesktopClipboardText(std::string_view bytes) {
    const std::string decoded = win16::text::DesktopText(bytes);
    std::string text;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (!(decoded[i] == '\r' && i + 1 < decoded.size() && decoded[i + 1] == '\n')) {
            text += decoded[i];
        }
    }
    return text;
}

// The collection whose poem buffer the input fills.
Collection* poems = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    win16::testing::StartHost(*argc, *argv);
    poems = new Collection;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::memset(poems->poem_buffer, 0, sizeof poems->poem_buffer);
    std::memcpy(poems->poem_buffer, data,
                size < sizeof poems->poem_buffer ? size : sizeof poems->poem_buffer);
    const std::string before(poems->poem_buffer, sizeof poems->poem_buffer);
    const std::string_view text(poems->poem_buffer,
                                strnlen(poems->poem_buffer, sizeof poems->poem_buffer));
    const std::string expected = WithoutMarkup(text);
    if (ClipboardText(poems->poem_buffer, sizeof poems->poem_buffer) != expected) {
        std::abort();
    }

    CopyToClipboard(0, poems->poem_buffer);

    const auto blocks = win16::LiveHandles(win16::ObjectKind::GlobalMemory);
    if (blocks.size() != 1) {
        std::abort();
    }
    const win16::GlobalBlock* block = win16::FindBlock(blocks[0]);
    if (block == nullptr || block->size != text.size() + 1 || !block->owned_by_clipboard) {
        std::abort();
    }
    const std::string_view held(reinterpret_cast<const char*>(block->bytes.get()), block->size);
    if (held.substr(0, expected.size()) != expected ||
        held.find_first_not_of('\0', expected.size()) != std::string_view::npos) {
        std::abort();
    }
    if (win16::testing::ClipboardText() != DesktopClipboardText(expected) ||
        before != std::string_view(poems->poem_buffer, sizeof poems->poem_buffer)) {
        std::abort();
    }
    return 0;
}
