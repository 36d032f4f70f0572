#pragma once
// The data sets loaded by dbload= with their table definitions (read by the data tree), and the
// column list of the current table as savecorr= reads it. Plain data.

#include <QList>
#include <QString>
#include <QStringList>

namespace kov {

constexpr int kRegistryTables = 99;  // tables kept per data set
constexpr int kTableColumns = 103;   // columns kept per table
constexpr int kRecordSetRows = 99;   // rows getsetlist= takes

struct RegisteredTable {
    QString name;
    QString dataSet;
    QString recordSpecName;  // "Rec" + root name + table name
    int columnCount = 0;     // as read, even beyond what is kept
    QStringList columns;     // at most kTableColumns
};

struct RegisteredDataSet {
    QString path, name, root, drive, folder, extent;
    QList<RegisteredTable> tables;  // at most kRegistryTables
};

struct DataSetRegistry {
    QList<RegisteredDataSet> entries;
    int current = -1;  // index into entries; -1 when empty

    void Clear() {
        entries.clear();
        current = -1;
    }
};

struct TableColumns {
    QStringList names;
    int keyPosition = 0;  // 1-based position of the table key; 0 when absent
};

}  // namespace kov
