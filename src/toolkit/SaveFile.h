#pragma once

#include <QByteArray>
#include <QString>

// Writes `content` as the whole file `path`: into a temporary file beside it, which then replaces it, so that a
// failure leaves an existing file as it was and no half-written file behind. A symbolic link is followed to its
// target, which is written; anything that exists and is not a regular file (a device, a named pipe, a socket) is
// refused untouched. Returns an empty string on success, else the reason in German (a missing folder, no
// permission, a folder of that name, no regular file, a failed write).
[[nodiscard]] QString SaveFile(const QString& path, const QByteArray& content);
