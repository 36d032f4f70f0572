#pragma once
// The browse/edit process the record-set master writes for a new table: the shared generator's
// options as this program sets them.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/data/BrowseProcess.h"

namespace kov::schema {

browse::Options ProcessOptions(const QString& table, const QString& dataSet, const QDateTime& now);

// "{table}MK.prc" (from the table's columns) and its starter, which runs kovProgram on it, written
// into folder; written is false when either could not be written.
struct WrittenProcess {
    QString processFile;
    QString starter;
    bool written = false;
};
WrittenProcess WriteProcess(const QString& folder, const QString& table, const QString& dataSet,
                            const QStringList& columns, const QString& kovProgram, const QDateTime& now);

}  // namespace kov::schema
