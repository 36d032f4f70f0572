#pragma once
// Whole-file helpers for tests: write bytes (the folder made first), read bytes back.

#include <QByteArray>
#include <QString>

namespace kov::test {

// Writes bytes to path, making its folder; a failure fails the calling test.
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// The bytes of path, or "<missing>" when it cannot be read.
QByteArray ReadFileBytes(const QString& path);

}  // namespace kov::test
