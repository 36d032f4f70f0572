#pragma once
// The converter's work on a dBase or CSV source: the files it derives from the source's name, the
// SQL script it writes, and the SQLite shell run that builds the data set from that script.

#include <QString>
#include <QStringList>

namespace kov {

class Platform;

namespace kovimport {

enum ExitCode {
    kDone = 0,
    kNotFound = 1,
    kNotDbase = 2,
    kRowsLost = 3,
    kFileError = 4,
    kShellFailed = 5,
    kUnknownType = 6,
    kBadOption = 7,
};

// The files of one conversion. A source named with a folder keeps its script and data set beside
// it; a bare name (a file in the current folder) has its script in the program folder and its
// data set here. Command script and dot-command input are always in the program folder.
struct SourceNames {
    QString source;
    QString root;           // the file name up to its first "."
    QString script;         // root + ".sql"
    QString dataSet;        // root + ".db3"
    QString commandScript;  // root + ".cmd"
    QString dotInput;       // root + ".txt"
};
SourceNames DeriveNames(const QString& source, const QString& programFolder);

struct Settings {
    QString codePage;      // --codepage=NAME: overrides the file's own
    bool progress = false; // row counts on standard error while the script is written
};

// Each converts the source and returns the exit status; messages go through the platform,
// counts and the shell's complaints to standard error.
ExitCode ConvertCsv(const SourceNames& names, const QString& programFolder, const Settings& settings,
                    Platform& platform);
ExitCode ConvertDbase(const SourceNames& names, const QString& programFolder, const Settings& settings,
                      Platform& platform);

// Rows the shell refused, from its error lines: one per failing statement other than the create
// (at createLine of what the shell read) and one per row .import could not insert.
struct ShellReport {
    qint64 refused = 0;
    bool tableExisted = false;
    bool createFailed = false;
    bool openFailed = false;
    QStringList complaints;  // the error lines as the shell wrote them
};
ShellReport ReadShellReport(const QByteArray& output, int createLine);

}  // namespace kovimport
}  // namespace kov
