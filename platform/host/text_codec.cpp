// Text between the layer's UTF-8 and the host's QStrings.
#include "platform/host/text_codec.h"

#include "platform/text.h"

namespace win16::host {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

QString DecodeBytes(std::string_view bytes) {
    return FromUtf8(text::DesktopText(bytes));
}

} // namespace win16::host
