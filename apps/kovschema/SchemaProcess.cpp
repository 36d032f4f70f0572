/*
 * Sets up and writes the browse/edit process for a new table. ProcessOptions starts from the
 * shared generator's defaults and sets this program's labels, colours, hook lines and rerun
 * command. WriteProcess applies keyIsRowId, builds the process and starter paths in folder, and
 * writes both files.
 */
#include "apps/kovschema/SchemaProcess.h"

#include <QDir>

#include "core/data/ShellScript.h"

namespace kov::schema {

browse::Options ProcessOptions(const QString& table, const QString& dataSet, const QDateTime& now) {
    // Runs runrun.cmd on this table's process file; the same command serves as the exit action and
    // as the rerun list.
    const QString rerun = QStringLiteral("cmd0.exe runrun.cmd ") + browse::ProcessFileName(table) + QStringLiteral("|quit=|");
    browse::Options options = browse::MakeprcOptions(table, dataSet, now);
    options.generatedBy = QStringLiteral(" kovschema Master ");
    options.labelColour = QStringLiteral("black");
    options.beforeDateOn = {QStringLiteral("postshow=|")};
    options.afterPopupInit = {QStringLiteral("prespec=winfresh=|")};
    options.exitName = QStringLiteral("end|") + rerun;
    options.rerunList = QLatin1Char('|') + rerun;
    // With the grid query off, the lines below are written with renamed keys instead.
    options.gridQuery = false;
    options.noGridQueryLines = {
        QStringLiteral("** The grid query lines below are kept switched off (their keys are read by no one)."),
        QStringLiteral("** Rename cmdxxxspec= to cmdspec= and prexxspec= to prespec= to fill the grid."),
        QStringLiteral("cmdxxxspec=GRIDQRY|gridclr=1|query2=grid1;.headers on \\n select name, parent, description "
                       "from programs;|"),
        QStringLiteral("prexxspec=cmd=GRIDQRY|")};
    options.afterFirstRecord = {QStringLiteral("prespec=datctrl=1;grid;1|")};
    options.functionKeyColour = QStringLiteral("darkred");
    options.closingLines = {QStringLiteral("lblxxxspec=keys|,F1=Help  F3=Exit,trans,tahoma,8,0,darkred,0,0,250,100,100,3000")};
    options.fixedNameLength = 16;
    options.starterGeneratedBy = QStringLiteral("kovschema Master");
    return options;
}

WrittenProcess WriteProcess(const QString& folder, const QString& table, const QString& dataSet,
                            const QStringList& columns, const QString& kovProgram, const QDateTime& now,
                            bool keyIsRowId) {
    browse::Options options = ProcessOptions(table, dataSet, now);
    // keyIsRowId replaces whatever key column mode ProcessOptions set.
    options.keyColumnMode = keyIsRowId;
    const QDir dir(folder);
    WrittenProcess process;
    process.processFile = dir.filePath(browse::ProcessFileName(table));
    process.starter = dir.filePath(browse::StarterFileName(table));
    const QStringList starterLines = browse::StarterLines(table, kovProgram, process.processFile, options);
    // && stops at the first failure, so the starter is written only when the process file was.
    // written is then false, and the starter may not exist.
    process.written =
        shellscript::WriteFile(process.processFile, browse::ProcessFileBytes(browse::ProcessLines(table, columns, options))) &&
        shellscript::WriteFile(process.starter, browse::StarterBytes(starterLines));
    return process;
}

}  // namespace kov::schema
