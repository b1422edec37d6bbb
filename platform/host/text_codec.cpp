#include "platform/host/text_codec.h"

#include "platform/text.h"

namespace win16::host {

QString DecodeBytes(std::string_view bytes) {
    const std::string text = text::DesktopText(bytes);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string EncodeUtf8(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

} // namespace win16::host
