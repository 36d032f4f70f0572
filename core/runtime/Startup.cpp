#include "core/runtime/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <exception>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "core/text/CommandText.h"

namespace kov {

namespace {

// The first character of this list that occurs in the command line separates its items. The
// semicolon ranks before the comma, so that "a.prc;x,y" passes "x,y" as one value.
QChar ChooseSeparator(const QString& commandLine) {
    for (const QChar c : QStringLiteral(";,!@#$%&^*?")) {
        if (commandLine.contains(c)) return c;
    }
    return QLatin1Char(',');
}

// The first field of a comma-delimited text: a double-quoted field may hold commas.
QString FirstField(const QString& text) {
    QString line = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    int start = 0;
    while (start < line.size() && (line.at(start) == QLatin1Char(' ') || line.at(start) == QLatin1Char('\t')))
        ++start;
    line = line.mid(start);
    if (line.startsWith(QLatin1Char('"'))) return line.mid(1).section(QLatin1Char('"'), 0, 0);
    return line.section(QLatin1Char(','), 0, 0).trimmed();
}

void ReadUserFile(Runtime& runtime) {
    if (LocateFile(runtime, QStringLiteral("user")).isEmpty()) return;
    const QString field = FirstField(ReadWholeFile(runtime, QStringLiteral("user")));
    const int ampersand = field.indexOf(QLatin1Char('&'));
    if (ampersand < 0) return;
    runtime.state().Var(Variable::User) = field.left(ampersand);
    runtime.state().Var(Variable::UserPw) = field.mid(ampersand + 1);
    Trace::SetSecrets({runtime.state().Var(Variable::UserPw)});
}

void ReadEnvironment(Runtime& runtime) {
    Platform& platform = runtime.platform();
    RuntimeState& state = runtime.state();
    auto first = [&platform](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const QString value = platform.Environment(QLatin1String(name));
            if (!value.isEmpty()) return value;
        }
        return QString();
    };
    QString user = first({"USERNAME", "USER"});
    if (!user.isEmpty()) user[0] = user.at(0).toUpper();
    state.Var(Variable::UserName) = user;
    state.Var(Variable::UserProfile) = first({"USERPROFILE", "HOME"});
    state.Var(Variable::UserDomain) = first({"USERDOMAIN"});
    QString computer = first({"COMPUTERNAME"});
    if (computer.isEmpty()) computer = QSysInfo::machineHostName();
    state.Var(Variable::ComputerName) = computer;
    QString os = first({"OS"});
    state.Var(Variable::Os) = os.isEmpty() ? QStringLiteral("Linux") : os;
    QString temp = first({"temp", "TMPDIR"});
    state.Var(Variable::Temp) = temp.isEmpty() ? QStringLiteral("/tmp") : temp;
}

bool PictureAccepted(const Runtime& runtime, const QString& value) {
    const int dot = value.indexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    const QString extension = value.mid(dot + 1).toLower();
    if (!QStringLiteral(" jpg gif wmf emf ico").contains(extension)) return false;
    return !LocateFile(runtime, value).isEmpty();
}

// A table name as the SQL needs it: plain and already-quoted names as written, any other text
// quoted as one identifier so that it cannot add SQL of its own.
QString TableForSql(const QString& table) {
    static const QRegularExpression plain(
        QStringLiteral(R"(^(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\]]+\]|"[^"]+"|`[^`]+`)$)"));
    if (plain.match(table).hasMatch()) return table;
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A file name in the current folder, with no folder of its own.
bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':'));
}

// "~DB~" data set "~" table "~" name: the process body named name, fetched into the file name in
// the current folder. Returns that file's path, or nothing when the program has to end.
std::optional<QString> FetchProcessFromDataSet(Runtime& runtime, const QString& item) {
    RuntimeState& state = runtime.state();
    if (SplitQuoted(state, item.mid(4), QLatin1Char('~')) < 3) return std::nullopt;
    const QString dataSet = state.itemList.at(1);
    const QString table = state.itemList.at(2);
    const QString name = state.itemList.at(3);
    if (!IsPlainFileName(name)) return std::nullopt;
    QString pattern = name;
    pattern.replace(QLatin1Char('\''), QLatin1String("''"));
    const QString located = LocateFile(runtime, dataSet);
    if (located.isEmpty()) return std::nullopt;
    state.sqlText = QStringLiteral("SELECT body FROM ") + TableForSql(table) +
                    QStringLiteral(" WHERE name like '") + pattern + QStringLiteral("';");
    state.currentDataSet = located;
    runtime.RunSql(located);
    const QString target = QDir::current().filePath(name);
    QFile::remove(target);
    QString result = MapPath(QStringLiteral("XQLrun.txt"));
    if (!QFileInfo(result).isFile()) result = MapPath(InProgramFolder(runtime, QStringLiteral("XQLrun.txt")));
    QFile::rename(result, target);
    // The file is opened where it was written, even when the current folder is not the program folder.
    return target;
}

// Writes without following a link someone may have put in the name's place.
bool WriteMarker(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) break;
        done += n;
    }
    ::close(fd);
    return done == bytes.size();
}

}  // namespace

void InitRuntimeDefaults(RuntimeState& state) {
    state.dosWordList = QStringLiteral(" dir type echo prompt date mem path find sort ") +
                        QStringLiteral(" for ver lfnfor lock break goto") +
                        QStringLiteral(" cd mkdir rd rmdir md chdir copy cls ") +
                        QStringLiteral(" tty date del erase ren rename ") +
                        QStringLiteral(" set time verify vol call if shift") +
                        QStringLiteral(" lock unlock loadhigh lh color start") +
                        QStringLiteral(" pushd popd setlocal endlocal assoc ftype");
}

void ReadInitFile(Runtime& runtime, const QString& file) {
    QFile input(MapPath(file));
    if (!input.open(QIODevice::ReadOnly)) return;
    ViewerSettings& viewer = runtime.state().viewer;
    for (QString line : DecodeFileText(input.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 1) continue;
        const QString key = line.left(equals + 1).toLower();
        const QString value = line.mid(equals + 1);
        if (key == QLatin1String("browser=")) {
            viewer.browser = value;
        } else if (key == QLatin1String("hbrowser=")) {
            viewer.hbrowser = value;
        } else if (key == QLatin1String("pbrowser=")) {
            viewer.pbrowser = value;
        } else if (key == QLatin1String("allback=")) {
            if (PictureAccepted(runtime, value)) viewer.allback = value;
        } else if (key == QLatin1String("kovback=")) {
            if (PictureAccepted(runtime, value)) viewer.kovback = value;
        }
    }
}

void WritePathMarkers(Runtime& runtime) {
    // The Windows system folder has no counterpart here; [temp] and the current folder remain.
    const QByteArray line = (runtime.ProgramFolder() + QLatin1String("\r\n")).toUtf8();
    const QString inTemp = MapPath(runtime.state().Var(Variable::Temp) + QLatin1String("/_kovpath.dat"));
    const QString inCurrent = QDir::current().filePath(QStringLiteral("_kovpath.dat"));
    if (!inTemp.isEmpty()) WriteMarker(inTemp, line);
    if (inCurrent != inTemp) WriteMarker(inCurrent, line);
}

StartResult StartRuntime(Runtime& runtime, const QString& commandLine) {
    RuntimeState& state = runtime.state();
    ReadUserFile(runtime);
    InitRuntimeDefaults(state);
    state.lineBreak = QStringLiteral("\r\n");
    ReadEnvironment(runtime);
    const QString initFile = LocateFile(runtime, QStringLiteral("kovinit.txt"));
    if (!initFile.isEmpty()) ReadInitFile(runtime, initFile);

    state.commandLine = commandLine;
    KOV_TRACE(QStringLiteral("command line: ") + commandLine);
    if (commandLine == QLatin1String("?")) {
        ShowAbout(runtime);
        return StartResult::Ended;
    }

    QStringList items;
    int count = SplitList(commandLine, items, QString(ChooseSeparator(commandLine)));
    // More items than the list holds: no item counts and the whole line is the name.
    if (count > kListCapacity) count = 0;

    QString name;
    if (count > 0)
        name = items.at(1);
    else if (commandLine.size() < 2)
        name = InProgramFolder(runtime, QStringLiteral("prcs\\main.prc"));
    else
        name = commandLine;

    if (name.toUpper().contains(QLatin1String("~DB~"))) {
        const std::optional<QString> fetched = FetchProcessFromDataSet(runtime, name);
        if (!fetched) return StartResult::Failed;
        name = *fetched;
    }

    if (name.startsWith(QLatin1Char('"'))) name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"'))) name.chop(1);
    state.processNameAsWritten = name;
    if (!IsRootedName(name)) name = InProgramFolder(runtime, name);
    // The short form of a path is the path itself here.
    state.processName = name;

    WritePathMarkers(runtime);

    if (count > 1) {
        for (int i = 0; i < 10; ++i) state.Mem(i) = i + 1 <= count ? items.at(i + 1).trimmed() : QString();
    }

    try {
        if (!runtime.screen().ScreenFileOpen(name)) return StartResult::Failed;
    } catch (const std::exception& error) {
        KOV_TRACE(QStringLiteral("opening the process failed: ") + QString::fromLocal8Bit(error.what()));
        return StartResult::Failed;
    } catch (...) {
        return StartResult::Failed;
    }
    return StartResult::Running;
}

void QuitRuntime(Runtime& runtime) {
    RuntimeState& state = runtime.state();
    // Taken out first, so that a quit= inside a post list does not run them again.
    const QStringList postLists = std::exchange(state.postTable, QStringList());
    for (const QString& list : postLists) {
        // A quit= inside a post list ends that list only; the other post lists still run.
        state.quitting = false;
        if (!list.isEmpty()) runtime.RunCommandList(list);
    }
    // A wait that is still running (timeout=) ends instead of holding the program open.
    state.quitting = true;
    state.deleteWorkFiles = true;
    runtime.DeleteWorkFiles();
    runtime.platform().Exit(0);
}

QString AboutText(const QDateTime& today) {
    const QString first = QString(29, QLatin1Char(' ')) + QStringLiteral("KOV Runtime Module Pre-Release V") +
                          QString::number(KOV_VERSION_MAJOR) + QLatin1Char('.') +
                          QString::number(KOV_VERSION_MINOR) + QLatin1Char('.') +
                          QString::number(KOV_VERSION_PATCH) + QLatin1Char(' ') +
                          today.toString(QStringLiteral("MMddyy"));
    return first + QStringLiteral(
                       "\nRuns process files: screens of objects and the command strings they run."
                       "\nData sets are reached through the SQLite command-line shell."
                       "\nThe documents in the docs folder of the program folder describe the suite.");
}

void ShowAbout(Runtime& runtime) {
    runtime.platform().AboutBox(AboutText(runtime.platform().Now()), QStringLiteral("About KOV"));
}

}  // namespace kov
