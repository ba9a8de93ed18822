#include "windows/FileText.h"

#include <QStringDecoder>

#include "toolkit/Windows1252.h"

namespace file_text {
namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// The text of `bytes` in `encoding`, or a null QString when they are not valid in it.
QString DecodeStrictly(std::string_view bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) {
        return {};
    }
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

QString Decode(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark)) {
        const auto encoding =
            bytes.starts_with(kUtf16LittleEndianMark) ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        // An odd last byte or a broken surrogate is shown as a replacement character rather than lost.
        QStringDecoder decoder(encoding);
        return decoder.decode(QByteArrayView(bytes.data() + 2, static_cast<qsizetype>(bytes.size() - 2)));
    }
    // The decoder drops a leading UTF-8 byte-order mark itself.
    if (const QString utf8 = DecodeStrictly(bytes, QStringConverter::Utf8); !utf8.isNull()) {
        return utf8;
    }
    return FromWindows1252(bytes);
}

} // namespace file_text
