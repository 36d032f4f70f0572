// kov's windows on a real X server (Xvfb): every window with a name has it in WM_NAME as well as in
// _NET_WM_NAME, so that tools reading either find it, also for the screen window whose caption is
// empty.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

namespace kov::test {
namespace {

// Runs an X tool on the given display and returns only its standard output. A tool still running
// after 10 seconds is killed, so the caller may get partial or empty text.
QString Output(const QString& program, const QStringList& arguments, const QString& display) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The value xprop prints for a text property, nullopt when the window has none.
std::optional<QString> Property(const QString& xprop, const char* name) {
    // Matches an xprop line such as _NET_WM_NAME(UTF8_STRING) = "kov", capturing everything after
    // the equals sign. A line with no parenthesized type after the name does not match and yields
    // nullopt.
    const QRegularExpression line(
        QLatin1String("^") + QLatin1String(name) + QLatin1String(R"(\([A-Z0-9_]+\) = ?(.*)$)"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(xprop);
    if (!match.hasMatch()) return std::nullopt;
    QString value = match.captured(1);
    // Quotes are stripped only when both ends have one and there are at least two characters: a
    // value "" gives an empty name, while a lone " is kept as it is.
    if (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')) && value.size() >= 2)
        value = value.mid(1, value.size() - 2);
    return value;
}

// An X server of our own; ended with the test.
class Xvfb {
public:
    // With -displayfd 1, Xvfb writes its display number and a newline to standard output. The loop
    // reads until that newline, and a number such as 5 becomes ":5". On a failed start or an empty
    // read, display_ stays empty, which the test asserts against.
    Xvfb() {
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
        if (!server_.waitForStarted(10000)) return;
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(10000))
            number += server_.readAllStandardOutput();
        if (number.trimmed().isEmpty()) return;
        display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    }
    // The server is asked to end first and is killed only if it is still running after 5 seconds.
    ~Xvfb() {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }
    const QString& display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

TEST(X11WindowNames, TheScreenWindowHasItsNameInWmNameToo) {
    Xvfb x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
    QTemporaryDir folder;
    QFile process(QDir(folder.path()).filePath(QStringLiteral("names.prc")));
    ASSERT_TRUE(process.open(QIODevice::WriteOnly));
    process.write(
        "winspec=,white,black,arial,9,0,4000,0,0,6000,\r\nbutnspec=b,,B,green,arial,9,0,300,100,100,600,,,"
        "\r\n");
    process.close();

    QProcess kov;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KOV_HOME"), folder.path());
    environment.insert(QStringLiteral("TMPDIR"), folder.path());
    // Answers and batch mode are removed, so kov keeps its windows open for the polling below.
    environment.remove(QStringLiteral("KOV_ANSWERS"));
    environment.remove(QStringLiteral("KOV_BATCH"));  // a batch run ends once its lists have run
    kov.setProcessEnvironment(environment);
    kov.setWorkingDirectory(folder.path());
    kov.start(QStringLiteral(KOV_BIN_DIR "/kov"), {process.fileName()});
    ASSERT_TRUE(kov.waitForStarted(10000));

    // The top windows that carry a name, once the screen window (named after the program) is there.
    QMap<QString, QString> named;  // window id -> xprop's text
    // Matches each indented child line of xwininfo -root -children and captures its hexadecimal
    // window id.
    const QRegularExpression child(QStringLiteral(R"(^\s+(0x[0-9a-f]+) )"),
                                   QRegularExpression::MultilineOption);
    // Up to 200 rounds, each rebuilding the map from scratch. Polling stops once a window's
    // _NET_WM_NAME is "kov", or once kov has exited, which the 50 millisecond wait also checks.
    for (int round = 0; round < 200; ++round) {
        named.clear();
        bool screen = false;
        const QString children = Output(QStringLiteral("xwininfo"),
                                        {QStringLiteral("-root"), QStringLiteral("-children")}, x.display());
        for (auto it = child.globalMatch(children); it.hasNext();) {
            const QString id = it.next().captured(1);
            const QString xprop =
                Output(QStringLiteral("xprop"),
                       {QStringLiteral("-id"), id, QStringLiteral("WM_NAME"), QStringLiteral("_NET_WM_NAME")},
                       x.display());
            const auto net = Property(xprop, "_NET_WM_NAME");
            // Windows without _NET_WM_NAME are left out of the comparison altogether.
            if (!net) continue;
            named.insert(id, xprop);
            screen = screen || *net == QLatin1String("kov");
        }
        if (screen || kov.waitForFinished(50)) break;
    }
    // kov is ended before the assertions, so a failing assertion cannot leave it running.
    kov.terminate();
    if (!kov.waitForFinished(10000)) {
        kov.kill();
        kov.waitForFinished();
    }

    ASSERT_FALSE(named.isEmpty()) << "no kov window appeared on " << x.display().toStdString() << ": "
                                  << kov.readAllStandardError().toStdString();
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString() + "\n" + it.value().toStdString());
        // A missing WM_NAME gives nullopt, which never equals the present _NET_WM_NAME, so the
        // window fails. Otherwise the two decoded texts must match exactly.
        EXPECT_EQ(Property(it.value(), "WM_NAME"), Property(it.value(), "_NET_WM_NAME"));
    }
}

}  // namespace
}  // namespace kov::test
