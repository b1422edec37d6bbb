// The desktop's clipboard.
#include "platform/host/host.h"
#include "platform/host/text_codec.h"

#include <QClipboard>
#include <QGuiApplication>

namespace win16::host {

// Text in the program's CR LF line ends is handed over with the desktop's LF.
void SetClipboardText(std::string_view text) {
    QString decoded = DecodeBytes(text);
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QGuiApplication::clipboard()->setText(decoded);
}

std::string ClipboardText() {
    return EncodeUtf8(QGuiApplication::clipboard()->text());
}

} // namespace win16::host
