// Batch mode's answers file on the commands that open an asking dialog, with the headless platform.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/color/ColorSpec.h"
#include "core/commands/CoreCommands.h"
#include "core/platform/BatchDialogs.h"
#include "core/platform/SystemPlatform.h"
#include "core/runtime/Runtime.h"
#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

class BatchAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        savedCurrent = QDir::currentPath();
        QDir::setCurrent(folder.path());
        qputenv("KOV_ANSWERS", folder.filePath(QStringLiteral("answers.txt")).toUtf8());
        runtime.SetProgramFolder(folder.path());
        RegisterCoreCommands(runtime.dispatcher());
    }
    void TearDown() override {
        qunsetenv("KOV_ANSWERS");
        BatchDialogs::Reset();
        QDir::setCurrent(savedCurrent);
    }
    void Answers(const QByteArray& bytes) {
        WriteFileBytes(folder.filePath(QStringLiteral("answers.txt")), bytes);
        BatchDialogs::Reset();
    }
    // mem0 after the command, from "before", with the answers file holding bytes.
    QString Mem0After(const QString& command, const QByteArray& bytes) {
        Answers(bytes);
        runtime.state().Mem(0) = QStringLiteral("before");
        // As one item of a list: a cancelled printer dialog ends its command with an error.
        runtime.RunItem(command);
        return runtime.state().Mem(0);
    }

    QTemporaryDir folder;
    QString savedCurrent;
    SystemPlatform platform;
    Runtime runtime{platform};
};

// open and save file, data set, colour, font and printer dialogs.
const char* const kAskingCommands[] = {"open=", "db3make=", "mvarout=0;save", "colors=", "fonts=", "printers="};

TEST_F(BatchAnswersTest, CancelAndEmptyLinesCancelEveryAskingDialog) {
    for (const char* command : kAskingCommands) {
        // No answer left: the dialog's cancel.
        const QString cancelled = Mem0After(QLatin1String(command), QByteArray());
        for (const QByteArray& answer : {QByteArray("cancel\n"), QByteArray("CANCEL\r\n"), QByteArray(" Cancel \n"),
                                         QByteArray("\n"), QByteArray("\r\n"), QByteArray("yes\n"),
                                         QByteArray("Ok\n"), QByteArray("no")}) {
            EXPECT_EQ(Mem0After(QLatin1String(command), answer), cancelled)
                << command << " answered " << answer.toStdString();
        }
    }
}

TEST_F(BatchAnswersTest, OtherLinesAreTheChoice) {
    const struct {
        const char* command;
        QByteArray answer;
        QString mem0;
    } cases[] = {
        {"open=", "./cancel\n", QStringLiteral("./cancel")},
        {"open=", "/tmp/a b.txt\r\n", QStringLiteral("/tmp/a b.txt")},
        {"mvarout=0;save", "./yes\n", QStringLiteral("./yes")},
        {"colors=", "255\n", ColorToHexText(255)},
        {"fonts=", "Arial;12;0;0\r\n", QStringLiteral("Arial")},
        {"printers=", "Laser 2\n", QStringLiteral("Laser 2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mem0After(QLatin1String(c.command), c.answer), c.mem0) << c.command;
}

// CR LF lines, blank lines and unknown words each use one answer, in order.
TEST_F(BatchAnswersTest, EachLineAnswersOneDialog) {
    Answers("cancel\r\n\r\nmaybe\r\n./cancel\r\n\r\n");
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        runtime.state().Mem(0) = QStringLiteral("before");
        runtime.RunCommand(QStringLiteral("open="));
        seen << runtime.state().Mem(0);
    }
    EXPECT_EQ(seen, (QStringList{"before", "before", "maybe", "./cancel", "before"}));
}

}  // namespace
}  // namespace kov::test
