#include "toolkit/FileText.h"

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

void ReplaceUnpairedSurrogates(QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (unit.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
}

} // namespace

QString Decode(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark)) {
        const auto encoding =
            bytes.starts_with(kUtf16LittleEndianMark) ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        const std::string_view body = bytes.substr(kUtf16LittleEndianMark.size());
        const std::size_t whole = body.size() - body.size() % 2;
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(body.data(), static_cast<qsizetype>(whole)));
        // An unpaired surrogate and an odd last byte (half a code unit) are shown as a replacement character, so
        // that nothing is dropped unseen.
        ReplaceUnpairedSurrogates(text);
        if (whole < body.size()) {
            text.append(QChar::ReplacementCharacter);
        }
        return text;
    }
    // The decoder drops a leading UTF-8 byte-order mark itself.
    if (const QString utf8 = DecodeStrictly(bytes, QStringConverter::Utf8); !utf8.isNull()) {
        return utf8;
    }
    return FromWindows1252(bytes);
}

} // namespace file_text
