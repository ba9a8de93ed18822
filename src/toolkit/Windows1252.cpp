/*
 * Converts one character at a time through the code page table, so all three functions agree on
 * what Windows-1252 can hold.
 */
#include "toolkit/Windows1252.h"

#include "codepage/Windows1252Table.h"

QString FromWindows1252(std::string_view bytes) {
    // Left uninitialized because the loop writes every element exactly once.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    // Where char is signed, 0xE4 would be negative; the cast makes it 228.
    for (const char byte : bytes) {
        *out++ = QChar(codepage::ToUnicode(static_cast<unsigned char>(byte)));
    }
    return text;
}

std::string ToWindows1252(const QString& text, char unmappable) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        // `unit` stays the high surrogate, so "a", an emoji and "b" become "a?b" with the default.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // a character outside the BMP counts once
        }
        const int byte = codepage::ToByte(unit.unicode());
        bytes.push_back(byte < 0 ? unmappable : static_cast<char>(byte));
    }
    return bytes;
}

qsizetype FirstUnmappable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (codepage::ToByte(text.at(i).unicode()) < 0) {
            return i; // a surrogate is never mapped, so a character outside the BMP stops here too
        }
    }
    return -1;
}
