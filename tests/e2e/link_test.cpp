// Two real kov processes linked over the user's local sockets, and remote programs started and
// ended by id.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace kov::test {
namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

void Write(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// kov in batch mode on a process file of its own folder; the link sockets in runtimeDir.
struct Kov {
    Kov(const QString& folder, const QString& process, const QString& runtimeDir) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(Q("KOV_BATCH"), Q("1"));
        environment.insert(Q("QT_QPA_PLATFORM"), Q("offscreen"));
        environment.insert(Q("KOV_HOME"), folder);
        environment.insert(Q("XDG_RUNTIME_DIR"), runtimeDir);
        environment.remove(Q("KOV_ANSWERS"));
        kov.setProcessEnvironment(environment);
        kov.setWorkingDirectory(folder);
        kov.start(Q(KOV_BIN_DIR "/kov"), {QDir(folder).filePath(process)});
    }
    // Waits for the end (killing it after the time) and returns standard error.
    QString Finish(int ms) {
        if (!kov.waitForFinished(ms)) {
            kov.kill();
            kov.waitForFinished(5000);
            return Q("(killed)") + QString::fromUtf8(kov.readAllStandardError());
        }
        return QString::fromUtf8(kov.readAllStandardError());
    }
    QProcess kov;
};

QString Lines(const QStringList& lines) { return lines.join(Q("\r\n")) + Q("\r\n"); }

TEST(Link, TwoKovProcessesLinkedRunPokesInOrder) {
    QTemporaryDir runtimeDir, serverDir, clientDir;
    // The client keeps what the user copied, takes two pokes and ends on the last one.
    Write(clientDir.filePath(Q("client.prc")),
          Lines({Q("txtspec=,,&H00FFFFFF&,&H00202020&,Tahoma,10,,,,330,1400,900,2600,0,0,,,,,,,,,"),
                 Q("prespec=mvarin=5;@@user text|mvarout=5;clip"),
                 Q("prespec=linktopic=e2e topic/1|linkcliset=|mem0in=mem9=sneaky|linksend=|timeout=0.3;quit=")}));
    Write(serverDir.filePath(Q("poke1.txt")), Lines({Q("mvarin=1;@@one"), Q("mvarin=2;@@mem1 two"), Q("mvarout=2;out.txt")}));
    Write(serverDir.filePath(Q("off.txt")), Lines({Q("mvarout=5;off.txt")}));
    Write(serverDir.filePath(Q("poke2.txt")),
          Lines({Q("clip2text=1"), Q("textout=1;clip.txt"), Q("quit=")}));
    // The server waits 10 s for the announcement, then sets up and sends; off.txt goes while off.
    Write(serverDir.filePath(Q("server.prc")),
          Lines({Q("prespec=linkserset=|timeout=0.01;linksetup=/mem0in=poke1.txt/linksend=/linkremote=off/"
                   "mem0in=off.txt/linksend=/linkremote=on/mem0in=poke2.txt/linksend=")}));

    Kov client(clientDir.path(), Q("client.prc"), runtimeDir.path());
    ASSERT_TRUE(client.kov.waitForStarted(10000));
    Kov server(serverDir.path(), Q("server.prc"), runtimeDir.path());
    const QString serverErrors = server.Finish(60000);
    const QString clientErrors = client.Finish(60000);

    EXPECT_TRUE(clientErrors.contains(Q("kov: message: Client LinkTopic: e2e topic/1 is the new LinkTopic.")))
        << clientErrors.toStdString();
    EXPECT_TRUE(clientErrors.contains(Q("kov: message: Client ID: kov|e2e topic/1 is set as client.")))
        << clientErrors.toStdString();
    EXPECT_TRUE(serverErrors.contains(Q("kov: message: Server ID: kov|server is set as server.")))
        << serverErrors.toStdString();
    EXPECT_EQ(Read(clientDir.filePath(Q("out.txt"))).trimmed(), Q("one two"));
    EXPECT_FALSE(QFile::exists(clientDir.filePath(Q("off.txt"))));
    // Text box 1 holds its own text too; the clipboard's text was put in at its caret.
    EXPECT_TRUE(Read(clientDir.filePath(Q("clip.txt"))).contains(Q("user text")))
        << Read(clientDir.filePath(Q("clip.txt"))).toStdString() << "|" << clientErrors.toStdString();
    EXPECT_EQ(client.kov.exitCode(), 0);
}

// The ids of running processes whose command line is exactly these words, the program's folder
// left out (remotex= starts the program it found on the search path by its full path).
QList<qint64> ProcessesRunning(const QByteArray& commandLine) {
    QList<qint64> found;
    for (const QString& entry : QDir(Q("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 id = entry.toLongLong(&ok);
        if (!ok) continue;
        QFile cmdline(Q("/proc/%1/cmdline").arg(id));
        QFile stat(Q("/proc/%1/stat").arg(id));
        if (!cmdline.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray state = stat.readAll();
        QByteArray words = cmdline.readAll();
        const int programEnd = words.indexOf('\0');
        const int folderEnd = programEnd < 0 ? -1 : words.lastIndexOf('/', programEnd);
        if (folderEnd >= 0) words.remove(0, folderEnd + 1);
        if (words == commandLine && !state.mid(state.lastIndexOf(')') + 2).startsWith('Z')) found << id;
    }
    return found;
}

TEST(Link, RemoteProgramMissingSaysSoAndStartedEndsById) {
    QTemporaryDir runtimeDir, dir;
    // remotek= ends the sleep it started; the second sleep is left running to show the first
    // would have been too.
    Write(dir.filePath(Q("remote.prc")),
          Lines({Q("prespec=remotex=no-such-program-here|remotex=sleep 971|pause=1|remotek=|remotex=sleep 972")}));
    Kov kov(dir.path(), Q("remote.prc"), runtimeDir.path());
    const QString errors = kov.Finish(30000);
    EXPECT_TRUE(errors.contains(Q("kov: message: No File: no-such-program-here doesn't exist, aborting.")))
        << errors.toStdString();
    QThread::msleep(300);
    EXPECT_TRUE(ProcessesRunning(QByteArray("sleep\0" "971\0", 10)).isEmpty());
    const QList<qint64> left = ProcessesRunning(QByteArray("sleep\0" "972\0", 10));
    EXPECT_EQ(left.size(), 1);
    for (qint64 id : left) QProcess::execute(Q("kill"), {QString::number(id)});
}

}  // namespace
}  // namespace kov::test
