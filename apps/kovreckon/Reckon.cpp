#include "apps/kovreckon/Reckon.h"

#include <QDir>
#include <QFileInfo>

#include "core/eval/Evaluator.h"
#include "core/platform/Platform.h"
#include "core/text/FormatPicture.h"

namespace kov {

QString ReplaceMemoryNames(const QString& equation, const QStringList& memories) {
    static const int order[] = {10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QString text = equation;
    for (int n : order) {
        if (n > memories.size()) continue;
        text.replace(QStringLiteral("mem%1").arg(n), memories[n - 1], Qt::CaseSensitive);
    }
    return text;
}

QString ComputeIt(const QString& text, Platform& platform, const QLocale& locale) {
    QString equation = text.trimmed();
    if (equation.isEmpty()) equation = QStringLiteral("0");
    const qsizetype semicolon = equation.indexOf(QLatin1Char(';'));
    QString expression = semicolon < 0 ? equation : equation.left(semicolon);
    const QString picture = semicolon < 0 ? QString() : equation.mid(semicolon + 1);
    expression.replace(QLatin1String("\r\n"), QLatin1String(" "));
    expression.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    Evaluator evaluator(platform);
    const double value = evaluator.Evaluate(expression, false);
    const QString used = picture.contains(QLatin1Char('#')) ? picture : QLatin1String(kDefaultResultPicture);
    // FormatNumber rounds on the 15 significant digits of the value's decimal text.
    return FormatNumber(value, used, locale);
}

QString LocateInFolder(const QString& folder, const QString& name) {
    QString path = folder;
    const QStringList parts = QString(name)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    for (const QString& part : parts) {
        const QString exact = path + QLatin1Char('/') + part;
        if (QFileInfo::exists(exact)) {
            path = exact;
            continue;
        }
        QString found;
        for (const QString& entry :
             QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = path + QLatin1Char('/') + entry;
                break;
            }
        }
        if (found.isEmpty()) return {};
        path = found;
    }
    return QFileInfo(path).isFile() ? path : QString();
}

namespace {

// "kov.exe" and its siblings are the programs of that name in the program folder.
QString SiblingProgram(const QString& folder, const QString& name) {
    for (const QString& candidate : {name, name + QStringLiteral(".exe")}) {
        const QString path = LocateInFolder(folder, candidate);
        if (!path.isEmpty()) return path;
    }
    return {};
}

}  // namespace

bool ShowHelpDocument(Platform& platform, const QString& programFolder) {
    QString document;
    for (const char* name :
         {"Kovreckon.htm", "docs\\Kovreckon.htm", "Kovreckon.pdf", "docs\\Kovreckon.pdf"}) {
        document = LocateInFolder(programFolder, QLatin1String(name));
        if (!document.isEmpty()) break;
    }
    if (document.isEmpty()) return false;
    const QString browser = LocateInFolder(programFolder, QStringLiteral("zbrowser.prc"));
    const QString runtime = SiblingProgram(programFolder, QStringLiteral("kov"));
    const QString viewer = SiblingProgram(programFolder, QStringLiteral("kovweb"));
    // The document travels as one argument, whatever blanks its path holds.
    if (!browser.isEmpty() && !runtime.isEmpty())
        platform.StartProgram(runtime, {QStringLiteral("zbrowser.prc"), QLatin1Char(';') + document},
                              WindowMode::Normal, programFolder);
    else if (!viewer.isEmpty())
        platform.StartProgram(viewer, {document}, WindowMode::Normal, programFolder);
    else
        platform.OpenDocument(document);
    return true;
}

}  // namespace kov
