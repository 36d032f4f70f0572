// A desk written on Windows: every program of the suite takes the file names such a desk gives it
// (backslashes, any letter case of folders and files, blanks, the program folder) and reads its text
// files in Windows-1252, with the real programs and the real sqlite3.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"
#include "tests/support/http_server.h"

namespace kov::test {
namespace {

// Each test gets a fresh temporary root with prog/ as the program folder and work/ as the current
// folder. Names are then given to the programs as a Windows desk would write them.
class WindowsPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* sub : {"prog", "work"}) ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
    }
    QString Path(const QString& name) const { return QDir(root.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(Path(name), bytes); }
    // Runs a program with the program folder prog/ from the folder work/.
    int Run(const QString& program, const QStringList& arguments) {
        // Each run waits up to 120 seconds. KOV_PRINT_WAIT_MS is set to 0, and the program's error
        // text is collected into errors.
        return RunSuiteProgram(program, arguments, Path(QStringLiteral("prog")), Path(QStringLiteral("work")),
                               &errors, 120000, {{QStringLiteral("KOV_PRINT_WAIT_MS"), QStringLiteral("0")}});
    }
    // What sqlite3 prints for sql on a data set; the data set is made when missing.
    QByteArray Sql(const QString& dataSet, const QString& sql) const {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {Path(dataSet), sql});
        EXPECT_TRUE(sqlite.waitForFinished(60000));
        // Standard error is appended, so a failing statement shows up in the compared bytes rather
        // than as an empty string.
        return sqlite.readAllStandardOutput() + sqlite.readAllStandardError();
    }
    // A character such as ä becomes one byte, so the written file is not UTF-8. The programs must
    // therefore decode it themselves to match the UTF-8 values stored by sqlite3.
    static QByteArray Windows1252(const QString& text) {
        QStringEncoder encoder("Windows-1252");
        return encoder.encode(text);
    }

    QTemporaryDir root;
    QString errors;
};

// The two words are joined again with a blank and matched regardless of letter case against
// "export files/clients.csv". The data set is made beside the source under the name it has on
// disk.
TEST_F(WindowsPathsTest, KovimportFindsTheSourceByAWindowsPathWithBlanksHereOrInTheProgramFolder) {
    Write(QStringLiteral("work/export files/clients.csv"), "name,city\r\nAnn,Oslo\r\n");
    // kov hands the program line over split at its blanks.
    EXPECT_EQ(Run(QStringLiteral("kovimport"), {QStringLiteral("Export"), QStringLiteral("Files\\Clients.csv")}), 0)
        << errors.toStdString();
    // The leading 1 is a column the import adds to each row ahead of the CSV's two fields.
    EXPECT_EQ(Sql(QStringLiteral("work/export files/clients.db3"), QStringLiteral("select * from clients;")),
              "1|Ann|Oslo\n");

    // work/ has no Daten folder, so DATEN\lager.csv can only be found in the program folder. The
    // data set and table then take the on-disk case, Lager.
    Write(QStringLiteral("prog/Daten/Lager.CSV"), "item\r\nBolt\r\n");
    EXPECT_EQ(Run(QStringLiteral("kovimport"), {QStringLiteral("DATEN\\lager.csv")}), 0) << errors.toStdString();
    EXPECT_EQ(Sql(QStringLiteral("prog/Daten/Lager.db3"), QStringLiteral("select * from Lager;")), "1|Bolt\n");

    // A folder that does not exist: the name as given, nothing written.
    EXPECT_EQ(Run(QStringLiteral("kovimport"), {QStringLiteral("Nowhere\\Clients.csv")}), 1);
    // The message repeats the name exactly as given, with its backslash, and the run ends with
    // status 1.
    EXPECT_TRUE(errors.contains(QStringLiteral("The file Nowhere\\Clients.csv cannot be found, aborting.")))
        << errors.toStdString();
}

TEST_F(WindowsPathsTest, KovprintTakesItsReportAndDataSetByWindowsPaths) {
    ASSERT_TRUE(QDir(Path(QStringLiteral("prog"))).mkpath(QStringLiteral("daten")));
    // The folder is lower case on disk while the report's pagespec names Daten\UMSATZ.db3, so the
    // data set is also found regardless of case.
    Sql(QStringLiteral("prog/daten/umsatz.db3"),
        QStringLiteral("create table umsatz(gruppe, betrag); insert into umsatz values('Getränke', 12), "
                       "('Brot', 3);"));
    // Written on Windows: Windows-1252 with CR LF.
    Write(QStringLiteral("prog/reports/umsatz.rpt"),
          Windows1252(QStringLiteral("Umsatz\r\n"
                                     "queryspec=.headers on\\n select gruppe, betrag from umsatz where gruppe = 'Getränke';\r\n"
                                     "pagespec=umsatz,Daten\\UMSATZ.db3,,1,0,0,0,50,0,1,1,2,1,1\r\n"
                                     "detailspec=1,1,\r\ndetailspec=2,20,\r\n")));
    EXPECT_EQ(Run(QStringLiteral("kovprint"), {QStringLiteral("Reports\\Umsatz.rpt")}), 0) << errors.toStdString();
    // The report is written beside the .rpt file, under the folder and file case on disk. Finding
    // Getränke shows the Windows-1252 where clause was decoded and matched the stored value; the
    // missing Brot shows the filter applied.
    const QString report = QString::fromUtf8(ReadFileBytes(Path(QStringLiteral("prog/reports/umsatz.txt"))));
    EXPECT_TRUE(report.contains(QStringLiteral("Getränke"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Brot"))) << report.toStdString();

    // Only a nonzero status is required here, unlike kovimport's exact 1; the message must name
    // the path as given.
    EXPECT_NE(Run(QStringLiteral("kovprint"), {QStringLiteral("Nowhere\\Umsatz.rpt")}), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("Nowhere\\Umsatz.rpt"))) << errors.toStdString();
}

// The query file lives in the program folder, while its first line names a data set that exists
// only under work/, the current folder. The output "Saft" is written beside the query file.
TEST_F(WindowsPathsTest, KovqueryReadsAWindows1252QueryFileByAWindowsPath) {
    ASSERT_TRUE(QDir(Path(QStringLiteral("work"))).mkpath(QStringLiteral("daten")));
    Sql(QStringLiteral("work/daten/lager.db3"),
        QStringLiteral("create table artikel(name, gruppe); insert into artikel values('Saft', 'Getränke'), "
                       "('Brot', 'Backwaren');"));
    Write(QStringLiteral("prog/abfragen/liste.xql"),
          Windows1252(QStringLiteral("daten/lager.db3\r\nselect name from artikel where gruppe = 'Getränke';\r\n")));
    EXPECT_EQ(Run(QStringLiteral("kovquery"), {QStringLiteral("Abfragen\\Liste.XQL")}), 0) << errors.toStdString();
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("prog/abfragen/liste.txt"))), "Saft\n");
}

// KOV_HOME makes prog/ the program folder, where MAIL\Senden.txt is found. The attachment
// Anlagen\Liste.TXT exists only under work/anlagen, and --dry-run prints the message instead of
// sending it.
TEST_F(WindowsPathsTest, EmailFindsItsSettingsFileAndAttachmentByWindowsPaths) {
    Write(QStringLiteral("prog/mail/senden.txt"),
          Windows1252(QStringLiteral("to=ann@example.com\r\nsubject=Betreff\r\nfromname=Kov\r\nfromemail=kov@example.org\r\n"
                                     "msg=Grüße\r\nserver=mail.example.org\r\nport=587\r\nusername=u\r\n"
                                     "password=pw9\r\nattach=Anlagen\\Liste.TXT\r\n")));
    Write(QStringLiteral("work/anlagen/liste.txt"), "12345");
    QProcess email;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOV_HOME"), Path(QStringLiteral("prog")));
    env.insert(QStringLiteral("KOV_BATCH"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    email.setProcessEnvironment(env);
    email.setWorkingDirectory(Path(QStringLiteral("work")));
    email.start(QStringLiteral(KOV_BIN_DIR "/email"), {QStringLiteral("--dry-run"), QStringLiteral("MAIL\\Senden.txt")});
    ASSERT_TRUE(email.waitForFinished(30000));
    const QString out = QString::fromUtf8(email.readAllStandardOutput());
    EXPECT_EQ(email.exitCode(), 0) << email.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Envelope to: ann@example.com"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Grüße"))) << out.toStdString();
    // The attachment keeps its on-disk name, and its 5 bytes are the "12345" written above.
    EXPECT_TRUE(out.contains(QStringLiteral("[attachment liste.txt, 5 bytes]"))) << out.toStdString();
}

// The server's /data/300 path answers with a body whose size the test expects to be 300 bytes. It
// must land in the existing lower-case ablage folder under the file name as given.
TEST_F(WindowsPathsTest, DownloadWritesToAWindowsOutputName) {
    HttpTestServer server{QStringLiteral(KOV_TEST_FIXTURES "/../support/http_server.py"),
                          {QStringLiteral("--idle"), QStringLiteral("60")}};
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(QDir(Path(QStringLiteral("work"))).mkpath(QStringLiteral("ablage")));
    EXPECT_EQ(Run(QStringLiteral("download"), {server.Url(QStringLiteral("/data/300")), QStringLiteral("Ablage\\Datei.bin")}),
              0)
        << errors.toStdString();
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("work/ablage/Datei.bin"))).size(), 300);
}

// Only the on-disk files' existence matters, not their content. The check passes when kov's
// --check output names no picture as missing in either of the two phrasings tested below.
TEST_F(WindowsPathsTest, KovCheckFindsPicturesAsKovWouldForAFileInAnotherFolder) {
    Write(QStringLiteral("prog/grafics/logo.bmp"), "BM");
    Write(QStringLiteral("work/desk/back.bmp"), "BM");
    // Pictures of the program folder in another letter case, one of the current folder (".\"), and
    // built-in icons.
    Write(QStringLiteral("work/desk/main.prc"),
          "winspec=,&H00F8F3EC&,&H00303030&,Tahoma,9,0,9700,600,900,9600,Grafics\\LOGO.BMP\r\n"
          "picspec=,&H00FFFFFF&,&H00202020&,Tahoma,9,0,0,0,1300,5100,3720,4100,GRAFICS\\logo.bmp,,,tip,\r\n"
          "picspec=,&H00FFFFFF&,&H00202020&,Tahoma,9,0,0,0,1300,5100,3720,4100,Image,,,tip,\r\n"
          "picspec=,&H00FFFFFF&,&H00202020&,Tahoma,9,0,0,0,1300,5100,3720,4100,.\\Desk\\BACK.bmp,,,tip,\r\n");
    QProcess kov;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOV_HOME"), Path(QStringLiteral("prog")));
    kov.setProcessEnvironment(env);
    kov.setWorkingDirectory(Path(QStringLiteral("work")));
    kov.start(QStringLiteral(KOV_BIN_DIR "/kov"), {QStringLiteral("--check"), Path(QStringLiteral("work/desk/main.prc"))});
    ASSERT_TRUE(kov.waitForFinished(30000));
    const QString out = QString::fromUtf8(kov.readAllStandardOutput());
    EXPECT_FALSE(out.contains(QStringLiteral("not found"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("neither a file"))) << out.toStdString();
}

}  // namespace
}  // namespace kov::test
