#pragma once
// How every text file of the suite is read: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark dropped), otherwise Windows-1252, the code page older files were written in.

#include <QByteArray>
#include <QString>

namespace kov {

QString DecodeFileText(const QByteArray& bytes);

// The Windows-1252 byte of a character; "?" (63) for a character that code page lacks.
int Windows1252Code(QChar c);

}  // namespace kov
