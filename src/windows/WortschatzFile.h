#pragma once

#include <optional>

#include <QString>

#include "core/FullFormLexicon.h"

// The shipped Wortschatz as the windows read it: a gzip-compressed full-form lexicon beside the Grundwortschatz.
namespace wortschatz_file {

// The file `name` shipped with the program: share/tarnik/NAME beside the program's bin folder (an installation) or
// below the program's own folder (the build tree); the first of them when neither exists.
QString ShippedPath(const QString& name);

// Reads the Wortschatz at `path` (gzip-compressed or plain, at most FullFormLexicon::kMaxFileBytes either way);
// std::nullopt and a German reason in `*error` when it cannot be read or does not fit.
std::optional<FullFormLexicon> Load(const QString& path, QString* error);

} // namespace wortschatz_file
