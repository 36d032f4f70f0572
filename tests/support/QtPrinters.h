#pragma once
// How gtest prints Qt's text types in a failure: as quoted, escaped text ("a\r\n"), a list as
// { "a", "b" }, instead of the bytes of the object. Found by argument-dependent lookup, so every test
// unit must see these declarations: the test targets have this header among their precompiled ones (tests/CMakeLists.txt).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <iosfwd>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
