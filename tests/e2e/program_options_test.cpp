/*
 * Checks the suite's programs when no display is reachable. A shared helper runs a program from
 * the build's bin folder with every display and kov variable removed, and collects its end state
 * and both outputs into a ProgramRun. The tests check that --help and --version of each program
 * print to standard output, exit 0 and leave standard error empty. They also check that kov's help
 * names its environment variables and exit codes, and that a dashed name given as a path is
 * treated as a process file. Finally, kov --icons must write 126 PNGs and an index, and must fail
 * when its folder cannot be made.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace kov::test {
namespace {

// If the program never starts, finished stays false and exitCode stays -1.
struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs a program of build/bin with no display at all: no window system, no Qt platform, no batch.
ProgramRun RunWithoutDisplay(const QString& program, const QStringList& arguments) {
    // The temporary folder serves as the working folder and is removed when the helper returns.
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these leaves Qt no window system to reach and kov no batch mode or home folder.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KOV_BATCH", "KOV_HOME"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(KOV_BIN_DIR "/") + program, arguments);
    ProgramRun run;
    // If the program does not start within 10 s, the empty ProgramRun goes back and the caller's
    // ASSERT on finished stops the test.
    if (!process.waitForStarted(10000)) return run;
    run.finished = process.waitForFinished(30000);
    // A program still running after 30 s is killed so it cannot outlive the test. Its output is
    // read either way.
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    // A killed or crashed program counts as -1, not as its exit code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(ProgramOptions, HelpAndVersionNeedNoDisplay) {
    const struct {
        const char* program;
        const char* option;
        const char* expected;  // a piece of standard output
    } cases[] = {
        {"kov", "--help", "Usage: kov "},
        {"kov", "--version", "kov 1."},
        {"kovquery", "--help", "Usage: kovquery "},
        {"kovquery", "--version", "kovquery 1."},
        {"kovprint", "--help", "Usage: kovprint "},
        {"kovprint", "--version", "kovprint 1."},
        {"kovimport", "--help", "Usage: kovimport "},
        {"kovimport", "--version", "kovimport 1."},
        {"kovreckon", "--help", "Usage: kovreckon"},
        {"kovreckon", "--version", "kovreckon 1."},
        {"download", "--help", "Usage: download "},
        {"download", "--version", "download 1."},
        {"email", "--help", "Usage: email"},
        {"email", "--version", "email 1."},
        {"kovdays", "--help", "Usage: kovdays"},
        {"kovdays", "--version", "kovdays 1."},
        {"kovorbs", "--help", "Usage: kovorbs "},
        {"kovorbs", "--version", "kovorbs 1."},
        {"kovlite", "--help", "Usage: kovlite "},
        {"kovlite", "--version", "kovlite 1."},
        {"kovschema", "--help", "Usage: kovschema "},
        {"kovschema", "--version", "kovschema 1."},
    };
    for (const auto& c : cases) {
        // Puts the program and option into every failure message from this pass of the loop.
        SCOPED_TRACE(std::string(c.program) + " " + c.option);
        const ProgramRun run = RunWithoutDisplay(QLatin1String(c.program), {QLatin1String(c.option)});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.output.startsWith(QLatin1String(c.expected))) << run.output.toStdString();
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    }
}

TEST(ProgramOptions, HelpNamesTheEnvironmentAndExitCodes) {
    const ProgramRun run = RunWithoutDisplay(QStringLiteral("kov"), {QStringLiteral("--help")});
    ASSERT_TRUE(run.finished);
    for (const char* piece :
         {"--version", "KOV_HOME", "KOV_TRACE", "KOV_BATCH", "KOV_ANSWERS", "Exit codes:"})
        EXPECT_TRUE(run.output.contains(QLatin1String(piece))) << piece;
}

// A process file called "--help" is reached by its path; without a display kov says so and fails.
TEST(ProgramOptions, DashedFileNameIsAProcessFile) {
    // The leading "./" keeps "--help" from being taken as an option. kov then needs a display,
    // says there is none and exits 2.
    const ProgramRun run = RunWithoutDisplay(QStringLiteral("kov"), {QStringLiteral("./--help")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.output.contains(QLatin1String("Usage:"))) << run.output.toStdString();
    EXPECT_TRUE(run.errors.startsWith(QLatin1String("kov: no display"))) << run.errors.toStdString();
}

// kov --icons FOLDER draws the whole set without a display; a folder it cannot write is an error.
TEST(ProgramOptions, IconsOptionWritesEveryIconAndAnIndex) {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("icons"));
    const ProgramRun run = RunWithoutDisplay(QStringLiteral("kov"), {QStringLiteral("--icons"), out});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList pngs = QDir(out).entryList({QStringLiteral("*.png")}, QDir::Files);
    // The full set is 126 icons, one of them XTABLE.
    EXPECT_EQ(pngs.size(), 126);
    EXPECT_TRUE(pngs.contains(QStringLiteral("XTABLE.png")));
    // A PNG's header holds its width and height as 32-bit big-endian numbers from byte 16.
    QFile png(QDir(out).filePath(QStringLiteral("BUTGREEN.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // Bytes 16 to 23 read 0x40 and 0x40, so the icon is 64 by 64 pixels.
    EXPECT_EQ(png.read(24).mid(16).toHex(), QByteArray("0000004000000040"));
    QFile index(QDir(out).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_TRUE(index.readAll().contains("<img src=\"TFIRSTB.png\""));

    // Below a plain file no folder can be made.
    QFile plain(folder.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const ProgramRun failed =
        RunWithoutDisplay(QStringLiteral("kov"), {QStringLiteral("--icons"), plain.fileName() + QStringLiteral("/x")});
    ASSERT_TRUE(failed.finished);
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_TRUE(failed.errors.contains(QLatin1String("kov: cannot"))) << failed.errors.toStdString();
}

}  // namespace
}  // namespace kov::test
