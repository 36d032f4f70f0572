// The screen's data controls as the command language reaches them: their records stay among the
// ScreenSpec's records (saved with the screen), their column names beside them.
#include "screen/ScreenGen.h"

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

}  // namespace kov
