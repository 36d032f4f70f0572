/*
 * Links a runtime to its platform and screen, stores the program folder in absolute clean form,
 * passes SQL work to an installed runner, and records the current object.
 */
#include "core/runtime/Runtime.h"

#include <QDir>

#include "core/runtime/Trace.h"

namespace kov {

Runtime::Runtime(Platform& platform) : platform_(platform), screen_(&defaultScreen_) {}

void Runtime::SetScreen(ScreenAccess* screen) {
    // A null screen falls back to the built-in default, so screen() has an object to return.
    screen_ = screen ? screen : &defaultScreen_;
}

void Runtime::SetProgramFolder(const QString& folder) {
    QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    state_.programFolder = clean;
    // Only the first folder set also becomes the executable folder: setting /a and then /b leaves
    // /a.
    if (executableFolder_.isEmpty()) executableFolder_ = clean;
}

void Runtime::RunSql(const QString& dataSet) {
    if (sqlRunner_.run)
        sqlRunner_.run(*this, dataSet);
    else
        KOV_TRACE(QStringLiteral("SQL for %1 not run: no SQL runner").arg(dataSet));
}

void Runtime::DeleteWorkFiles() {
    if (sqlRunner_.deleteWorkFiles) sqlRunner_.deleteWorkFiles(*this);
}

void Runtime::SetCurrentObject(const QString& kind, int index) {
    state_.Var(Variable::CurrObj) = kind;
    state_.Var(Variable::CurrIndex) = QString::number(index);
    // The caption joins kind and index with two blanks, for example "grid  3".
    screen().SetObjectInfoCaption(kind + QLatin1String("  ") + QString::number(index));
}

}  // namespace kov
