// The desktop's clipboard.
#include "platform/host/host.h"
#include "platform/host/text_codec.h"

#include <QClipboard>
#include <QGuiApplication>

namespace win16::host {

void SetClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(FromUtf8(text));
}

std::string ClipboardText() {
    return ToUtf8(QGuiApplication::clipboard()->text());
}

} // namespace win16::host
