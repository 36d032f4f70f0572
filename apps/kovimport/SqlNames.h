#pragma once
// Table and column names taken from a file's root name and its header: plain names stay as
// written, anything SQL cannot take bare is quoted, and every column gets a name of its own.

#include <QString>
#include <QStringList>

namespace kov::kovimport {

// The name as it goes into a statement: bare when it is a plain word that is no SQL keyword,
// else a quoted identifier.
QString SqlName(const QString& name);

// Column names ready for the create statement: an empty name becomes "column" + its position,
// a name met before (letter case aside, the reserved ones included) gets "_2", "_3"... so the
// create never fails on them.
QStringList ColumnNames(const QStringList& names, const QStringList& reserved = {});

}  // namespace kov::kovimport
