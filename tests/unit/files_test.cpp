/*
 * Tests the runtime's file helpers (LocateFile, FileExists, MapPath, ReadWholeFile, SplitPath)
 * against two temporary folders: one is set on the Runtime as its program folder, and the other
 * becomes the process's working directory for the length of each test. Both folders hold a file
 * named a.jpg with different contents, so each result shows which folder a helper searched.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

// Creates any missing parent folders first. ASSERT_TRUE in a void helper records the failure but
// returns only from this helper, so the calling test keeps running.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Turns a native path into drive-letter form, e.g. "/tmp/x/pics/a.jpg" becomes
// "c:\tmp\x\pics\a.jpg", so the tests can check that the drive and backslashes are mapped back.
QString Windows(QString path) {
    return QStringLiteral("c:") + path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

class FilesTest : public ::testing::Test {
protected:
    // The working directory is switched before any lookup, so ".\a.jpg" resolves into the current
    // folder. "Docs/ReadMe.TXT" is stored in mixed case to exercise case-blind matching, and
    // "folder" is an empty directory used to show that directories are not accepted as files.
    void SetUp() override {
        ASSERT_TRUE(program.isValid() && current.isValid());
        savedCurrent = QDir::currentPath();
        QDir::setCurrent(current.path());
        runtime.SetProgramFolder(program.path());
        WriteBytes(program.filePath(QStringLiteral("pics/a.jpg")), "picture");
        WriteBytes(program.filePath(QStringLiteral("Docs/ReadMe.TXT")), "readme");
        WriteBytes(current.filePath(QStringLiteral("a.jpg")), "here");
        QDir(program.path()).mkdir(QStringLiteral("folder"));
    }
    // Restores the saved working directory; otherwise later tests would run inside a folder that
    // QTemporaryDir deletes when the fixture is destroyed.
    void TearDown() override { QDir::setCurrent(savedCurrent); }

    QTemporaryDir program, current;
    QString savedCurrent;
    ScriptedPlatform platform;
    // Declared after platform because members are built in declaration order, so the platform
    // exists before the Runtime takes it by reference.
    Runtime runtime{platform};
};

// Relative names are matched against the program folder after trimming and ignoring case, and only
// a leading "." switches to the current folder. A bare "a.jpg" therefore finds nothing even though
// the current folder has one. Directories, blanks and absent files all give a null string.
TEST_F(FilesTest, LocateFileResolvesAgainstTheProgramFolder) {
    const QString inProgram = program.filePath(QStringLiteral("pics/a.jpg"));
    const QString readme = program.filePath(QStringLiteral("Docs/ReadMe.TXT"));
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("pics\\a.jpg"), inProgram},
        {QStringLiteral("  pics\\a.jpg  "), inProgram},
        {QStringLiteral("PICS\\A.JPG"), inProgram},  // case differs from the file system
        {QStringLiteral("docs\\readme.txt"), readme},
        {QStringLiteral(".\\a.jpg"), current.filePath(QStringLiteral("a.jpg"))},
        {QStringLiteral("./a.jpg"), current.filePath(QStringLiteral("a.jpg"))},
        {Windows(inProgram), inProgram},
        {inProgram, inProgram},
        {QStringLiteral("a.jpg"), QString()},  // not in the program folder
        {QStringLiteral("folder"), QString()},
        {QStringLiteral("missing.txt"), QString()},
        {QStringLiteral("   "), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(LocateFile(runtime, c.name), c.expected) << c.name.toStdString();
}

// Unlike LocateFile, a bare name here is looked up in the current folder, still without regard to
// case.
TEST_F(FilesTest, FileExistsOnlyForFiles) {
    EXPECT_TRUE(FileExists(program.filePath(QStringLiteral("pics/a.jpg"))));
    EXPECT_TRUE(FileExists(QStringLiteral("A.JPG")));  // current folder, any case
    EXPECT_FALSE(FileExists(program.filePath(QStringLiteral("folder"))));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(QStringLiteral("c:\\no\\such\\file")));
}

// A drive prefix is dropped and the rest becomes an absolute path. Relative names resolve against
// the current folder. Existing folders take their on-disk case ("PICS" becomes "pics"), while a
// file that does not exist keeps its name as written.
TEST_F(FilesTest, MapPathTurnsDrivesAndBackslashesIntoPaths) {
    EXPECT_EQ(MapPath(QStringLiteral("c:\\no such\\file.txt")), QStringLiteral("/no such/file.txt"));
    EXPECT_EQ(MapPath(QStringLiteral("sub\\x.txt")), current.filePath(QStringLiteral("sub/x.txt")));
    EXPECT_EQ(MapPath(Windows(program.filePath(QStringLiteral("PICS\\new.jpg")))),
              program.filePath(QStringLiteral("pics/new.jpg")));
}

// Text that is valid UTF-8 is decoded as UTF-8, and anything else as Windows-1252. Only a trailing
// "\r\n\r\n" is removed: "a\r\n\r\n\r\n" keeps one CRLF, and bare LFs are never touched.
TEST_F(FilesTest, ReadWholeFileDecodesAndDropsOneFinalBlankLine) {
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"caf\xc3\xa9\r\n", QStringLiteral("caf\u00e9\r\n")},                    // UTF-8
        {"caf\xe9 \x80\x93\r\n", QStringLiteral("caf\u00e9 \u20ac\u201c\r\n")},  // Windows-1252
        {"a\r\nb\r\n\r\n", QStringLiteral("a\r\nb")},
        {"a\r\n\r\n\r\n", QStringLiteral("a\r\n")},  // exactly one pair goes
        {"a\n\n", QStringLiteral("a\n\n")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same file in the program folder, which is also where
        // ReadWholeFile resolves the relative name.
        WriteBytes(program.filePath(QStringLiteral("t.txt")), c.bytes);
        EXPECT_EQ(ReadWholeFile(runtime, QStringLiteral("t.txt")), c.expected) << c.bytes.toStdString();
    }
    // A missing file and a directory both read as an empty string.
    EXPECT_EQ(ReadWholeFile(runtime, QStringLiteral("missing.txt")), QString());
    EXPECT_EQ(ReadWholeFile(runtime, QStringLiteral("folder")), QString());
}

// Root is the text before the first dot and Extent everything after it, so "file.tar.gz" splits
// into "file" and "tar.gz". A name with no dot, or one that starts with a dot, leaves both empty.
// The folder keeps its leading separator but loses the trailing one.
TEST_F(FilesTest, SplitPathSetsThePathVariables) {
    const struct {
        QString path, drive, folder, name, root, extent;
    } cases[] = {
        {QStringLiteral("C:\\dir\\sub\\file.tar.gz"), QStringLiteral("C:"), QStringLiteral("\\dir\\sub"),
         QStringLiteral("file.tar.gz"), QStringLiteral("file"), QStringLiteral("tar.gz")},
        {QStringLiteral("prcs\\main.prc"),
         {},
         QStringLiteral("prcs"),
         QStringLiteral("main.prc"),
         QStringLiteral("main"),
         QStringLiteral("prc")},
        {QStringLiteral("C:\\readme"), QStringLiteral("C:"), {}, QStringLiteral("readme"), {}, {}},
        {QStringLiteral(".profile"), {}, {}, QStringLiteral(".profile"), {}, {}},
        {QStringLiteral(" d:\\a b\\c.txt "), QStringLiteral("d:"), QStringLiteral("\\a b"),
         QStringLiteral("c.txt"), QStringLiteral("c"), QStringLiteral("txt")},
        {QStringLiteral("/home/u/notes.txt"),
         {},
         QStringLiteral("/home/u"),
         QStringLiteral("notes.txt"),
         QStringLiteral("notes"),
         QStringLiteral("txt")},
        {QString(), {}, {}, {}, {}, {}},
    };
    RuntimeState& state = runtime.state();
    for (const auto& c : cases) {
        // Extent is seeded with a leftover value before every call, proving that SplitPath clears
        // it instead of leaving it when the new path has no extension.
        state.Var(Variable::Extent) = QStringLiteral("stale");
        SplitPath(runtime, c.path);
        EXPECT_EQ(state.Var(Variable::Drive), c.drive) << c.path.toStdString();
        EXPECT_EQ(state.Var(Variable::Path), c.folder) << c.path.toStdString();
        EXPECT_EQ(state.Var(Variable::Name), c.name) << c.path.toStdString();
        EXPECT_EQ(state.Var(Variable::Root), c.root) << c.path.toStdString();
        EXPECT_EQ(state.Var(Variable::Extent), c.extent) << c.path.toStdString();
    }
}

}  // namespace
}  // namespace kov::test
