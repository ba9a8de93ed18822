#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Files a test writes before it drives a window, and reads back after the window saved.

// Writes `bytes` as the file `name` in `folder` and returns its path; records a test failure naming the path and
// returns an empty string when the file cannot be written.
QString writeFixture(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes);

// The bytes of the file at `path`; "<unreadable>" when it cannot be read.
QByteArray fileBytes(const QString& path);
