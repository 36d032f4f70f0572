// The screen's data controls as the command language reaches them: their records stay among the
// ScreenSpec's records (saved with the screen), their column names beside them.
#include "screen/ScreenGen.h"

#include "core/data/DataControl.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"

namespace kov {

int ScreenGen::DataControlCount() const {
    return int(spec_.Objects(ObjectKind::DataControl).size());
}

QStringList* ScreenGen::DataControlRecord(int n) {
    QList<SpecRecord>& records = spec_.Objects(ObjectKind::DataControl);
    return n >= 1 && n <= records.size() ? &records[n - 1] : nullptr;
}

QStringList* ScreenGen::DataControlColumns(int n) {
    if (n < 1 || n > DataControlCount()) return nullptr;
    if (dataControlColumns_.size() < size_t(n)) dataControlColumns_.resize(size_t(DataControlCount()));
    return &dataControlColumns_[size_t(n - 1)];
}

int ScreenGen::CreateDataControl(const QString& line) {
    SpecRecord record = RecordFromSpecLine(ObjectKind::DataControl, line);
    if (record.isEmpty() || DataControlCount() >= KindOf(ObjectKind::DataControl).limit) return 0;
    // As at reading: the data set must exist (the shell would make an empty one in its place), and
    // the record keeps the path it was found under.
    const QString found = LocateFile(runtime_, record[1]);
    if (found.isEmpty()) {
        KOV_TRACE(
            QStringLiteral("screen: no data control made, its data set %1 does not exist").arg(record[1]));
        return 0;
    }
    record[1] = found;
    spec_.Objects(ObjectKind::DataControl).append(std::move(record));
    const int n = DataControlCount();
    // The fill the screen gives its controls: the record count, the column names that add and update
    // write, the labels and the first record.
    datacontrol::DataCtrlFill(runtime_, n);
    return n;
}

}  // namespace kov
