#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

// Reading a second text to compare with: a file read as "&Laden" reads one (see file_text::Decode), as the
// analysis' Windows-1252 bytes.
namespace reference_text {

// The bytes of the file at `path`, or std::nullopt with a German reason in `*error` for a file that cannot be read or
// is larger than the program loads.
std::optional<std::string> ReadBytes(const QString& path, QString* error);

// A file's `bytes` as the text the analysis reads: Windows-1252, a character the code page lacks as a space, as in
// the text field.
std::string AsText(std::string_view bytes);

// "Die Datei „name“ konnte nicht geladen werden:" and `reason` on a line of its own; "&Laden" says the same.
QString Failure(const QString& path, const QString& reason);

} // namespace reference_text
