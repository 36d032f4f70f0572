/*
 * Applies an opened process's screen spec to the runtime state. The process path is split into
 * drive, folder, name, root and extension variables, which also give [currentproc]. Data-control
 * records are resolved through locate, and the last one kept becomes the current data set. The
 * command and post tables and the delete-work flag are carried over.
 */
#include "core/process/ApplyScreenSpec.h"

namespace kov {

namespace {

// A drive colon at position 2 or later, or a leading slash, makes a name absolute.
bool IsAbsoluteName(const QString& name) {
    // The first colon must stand at index 1 or later, so "C:data" is absolute and ":data" is not.
    // A name starting with either slash is also absolute.
    return name.indexOf(QLatin1Char(':')) >= 1 || name.startsWith(QLatin1Char('/')) ||
           name.startsWith(QLatin1Char('\\'));
}

// Drive, folder, name, root and extension of a path, "\" and "/" both separating folders.
void SetPathVariables(RuntimeState& state, const QString& path) {
    QString rest = path;
    QString drive;
    // Example "C:\work\orders.prc": drive "C:", folder "\work", name "orders.prc", root "orders",
    // extent "prc".
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        drive = rest.left(colon + 1);
        rest = rest.mid(colon + 1);
    }
    QString folder;
    qsizetype slash = -1;
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        if (rest[i] == QLatin1Char('\\') || rest[i] == QLatin1Char('/')) {
            slash = i;
            break;
        }
    }
    if (slash >= 0) {
        folder = rest.left(slash);  // without its trailing separator
        rest = rest.mid(slash + 1);
    }
    QString root;
    QString extent;
    // The first dot splits, so "a.b.c" gives root "a" and extent "b.c". A name with no dot, or one
    // starting with a dot, leaves root and extent empty while Name keeps the whole text.
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot >= 1) {
        root = rest.left(dot);
        extent = rest.mid(dot + 1);
    }
    state.Var(Variable::Drive) = drive.trimmed();
    state.Var(Variable::Path) = folder.trimmed();
    state.Var(Variable::Name) = rest.trimmed();
    state.Var(Variable::Root) = root.trimmed();
    state.Var(Variable::Extent) = extent.trimmed();
}

}  // namespace

void ApplyScreenSpec(ScreenSpec& spec, RuntimeState& state, const QString& processPath,
                     const LocateFunction& locate) {
    SetPathVariables(state, processPath);
    // Root "orders" and user name "u1" give "orders.u1", and with no root this reads ".u1".
    state.Var(Variable::CurrentProc) =
        state.Var(Variable::Root) + QLatin1Char('.') + state.Var(Variable::UserName);

    QList<SpecRecord>& controls = spec.Objects(ObjectKind::DataControl);
    // The index advances only when a record stays, since removeAt shifts the next record into
    // place. A missing locate, a record without a second field or a file not found drops the
    // record.
    for (qsizetype i = 0; i < controls.size();) {
        const QString found = locate && controls[i].size() > 1 ? locate(controls[i][1]) : QString();
        if (found.isEmpty()) {
            controls.removeAt(i);
            continue;
        }
        controls[i][1] = found;
        ++i;
    }
    if (!controls.isEmpty()) {
        QString& dataSet = controls.last()[1];
        // Only the last control's path is made absolute, against programFolder, while earlier
        // controls keep what locate returned.
        if (!IsAbsoluteName(dataSet)) dataSet = state.programFolder + QLatin1Char('/') + dataSet;
        state.currentDataSet = dataSet;
    }

    state.commandTable.append(spec.commandTable);
    state.postTable.append(spec.postTable);
    // The flag is only set here, never cleared, so once any process asks for it, it stays on.
    if (spec.switches.delWork) state.deleteWorkFiles = true;
}

}  // namespace kov
