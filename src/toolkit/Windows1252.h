#pragma once

#include <string>
#include <string_view>

#include <QString>

// The one conversion point between the program's text (Windows-1252 bytes, one byte per character) and Qt's
// QString. Every other part of the toolkit converts through these two functions.
//
// Bytes 0x00-0x7F and 0xA0-0xFF are the Unicode characters of the same number; 0x80-0x9F follow the Windows-1252
// table. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control
// characters of the same number, so that every byte string survives a round trip unchanged.

// The characters of `bytes`, one per byte; never fails.
QString FromWindows1252(std::string_view bytes);

// The bytes of `text`, one per UTF-16 code unit; a character Windows-1252 cannot hold (a surrogate pair counts as
// one character) becomes the byte `unmappable`.
std::string ToWindows1252(const QString& text, char unmappable = '?');

// The first character of `text` that Windows-1252 cannot hold (its UTF-16 index), or -1 when it holds them all.
qsizetype FirstUnmappable(const QString& text);
