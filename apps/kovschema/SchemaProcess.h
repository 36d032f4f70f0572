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
// into folder; written is false when either could not be written. keyIsRowId: the table's first
// column is its integer primary key (FirstColumnIsRowId), so Add leaves it to the data set.
struct WrittenProcess {
    QString processFile;
    QString starter;
    bool written = false;
};
WrittenProcess WriteProcess(const QString& folder, const QString& table, const QString& dataSet,
                            const QStringList& columns, const QString& kovProgram, const QDateTime& now,
                            bool keyIsRowId = true);

}  // namespace kov::schema
