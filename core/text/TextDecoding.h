#pragma once
// How every text file of the suite is read: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark dropped), otherwise Windows-1252, the code page older files were written in.

#include <QByteArray>
#include <QString>

namespace kov {

QString DecodeFileText(const QByteArray& bytes);

}  // namespace kov
