/*
 * Drives the calculator window. An equation typed in txtCompute is evaluated by Command1 with memN
 * names taken from the memory boxes, formatted with an optional picture after ';', shown in
 * read-only txtResults and copied to the clipboard. A double-click on a memory box txtMem(n)
 * stores the result there, and the help button looks in the given folder for a document and a
 * program to show it. The fixture uses the C locale and a temporary folder, and waits until the
 * window is active because tests check focus.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "apps/kovreckon/KovreckonWindow.h"
#include "apps/kovreckon/Reckon.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

class Kovreckon : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        // The folder must exist before its path is given to the window, which searches it for help
        // files.
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<KovreckonWindow>(platform, folder.path());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QLineEdit* Box(const QString& name) const { return window->findChild<QLineEdit*>(name); }
    QLineEdit* Memory(int n) const { return Box(QStringLiteral("txtMem(%1)").arg(n)); }
    void Compute(const QString& equation) {
        Box(QStringLiteral("txtCompute"))->setText(equation);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    }
    QString Result() const { return Box(QStringLiteral("txtResults"))->text(); }
    // mkpath creates parent folders such as docs before the empty file is written.
    void Touch(const QString& name) {
        QDir(folder.path()).mkpath(QFileInfo(folder.path() + QLatin1Char('/') + name).path());
        QFile file(folder.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    ScriptedPlatform platform;
    QTemporaryDir folder;
    std::unique_ptr<KovreckonWindow> window;
};

TEST_F(Kovreckon, OpensWithItsTextsAndMemories) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kovreckon"));
    // The window opens with "mem10 + 2 ", trailing space included. Memory 1 holds 15, memory 10
    // holds 45.26 and the others hold 0.00.
    EXPECT_EQ(Box(QStringLiteral("txtCompute"))->text(), QStringLiteral("mem10 + 2 "));
    EXPECT_EQ(Result(), QStringLiteral("0.00"));
    EXPECT_TRUE(Box(QStringLiteral("txtResults"))->isReadOnly());
    for (int n = 1; n <= KovreckonWindow::kMemories; ++n)
        EXPECT_EQ(Memory(n)->text(), n == 1    ? QStringLiteral("15")
                                     : n == 10 ? QStringLiteral("45.26")
                                               : QStringLiteral("0.00"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblMem(11)"))->text(), QStringLiteral("12"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblMem1"))->text(), QStringLiteral("User Memories"));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("Label3"))
                    ->text()
                    .endsWith(QStringLiteral("     Useage: (1 + mem1) /2 + mem2 + (mem4 * 16)")));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Double-click a memory below to load Results contents. Results 2 clipboard"));
}

TEST_F(Kovreckon, ComputeShowsTheResultAndPutsItOnTheClipboard) {
    // The untouched equation gives 45.26 + 2 = 47.26, focus moves to the results box and no
    // message box appears.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(Result(), QStringLiteral("47.26"));
    EXPECT_EQ(platform.clipboard, QStringLiteral("47.26"));
    EXPECT_TRUE(Box(QStringLiteral("txtResults"))->hasFocus());
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
}

TEST_F(Kovreckon, Equations) {
    // (1 + 15) / 2 + 0 + 0 * 16 = 8. The default picture gives two decimals and thousands
    // separators, as in 15,000,000.00. "#.###" drops trailing zeros, giving 2.5. 1/0 shows
    // 999,999.999999 without a message box, and mem12 + mem11 + mem10 is 0 + 0 + 45.26.
    const struct {
        const char* equation;
        const char* result;
    } cases[] = {
        {"(1 + mem1) /2 + mem2 + (mem4 * 16)", "8.00"},
        {"10/4;#.###", "2.5"},
        {"10/4", "2.50"},
        {"10/4;0.0", "2.50"},  // a picture without "#" gives way to the default
        {"mem1 * 1000000", "15,000,000.00"},
        {"1/3", "0.3333333"},
        {"1/0", "999,999.999999"},
        {"mem12+mem11+mem10", "45.26"},
        {"  ", "0.00"},
    };
    for (const auto& c : cases) {
        Compute(QString::fromLatin1(c.equation));
        EXPECT_EQ(Result(), QLatin1String(c.result)) << c.equation;
        EXPECT_EQ(platform.clipboard, QLatin1String(c.result)) << c.equation;
    }
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
}

TEST_F(Kovreckon, DefaultPictureFollowsTheLocale) {
    // Under the German locale, "1234,5" reads as 1234.5. Doubled it is 2469, shown with '.'
    // grouping and a ',' decimal.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Compute(QStringLiteral("1234,5 * 2"));
    EXPECT_EQ(Result(), QStringLiteral("2.469,00"));
}

TEST_F(Kovreckon, UpperCaseMemoryNamesAreNotReplaced) {
    // MEM1 is not replaced, so the evaluator reports one syntax error and the result shows the
    // same 999,999.999999 as 1/0.
    Compute(QStringLiteral("MEM1 + 1"));
    EXPECT_EQ(platform.CallsTo(QStringLiteral("MessageBox")),
              QStringList{QStringLiteral("MessageBox|Eval Error|Error: Wrong syntax!|ok|error")});
    EXPECT_EQ(Result(), QStringLiteral("999,999.999999"));
}

TEST_F(Kovreckon, EmptyEquationDoesNothing) {
    // An empty equation is not evaluated: the result keeps 0.00 and the clipboard stays empty.
    Compute(QString());
    EXPECT_EQ(Result(), QStringLiteral("0.00"));
    EXPECT_TRUE(platform.clipboard.isEmpty());
}

TEST_F(Kovreckon, DoubleClickStoresTheResultInAMemory) {
    Compute(QStringLiteral("mem10 + 2"));
    // The double-click copies 47.26 into memory 3, which the next equation then uses: 47.26 * 2 =
    // 94.52.
    QTest::mouseDClick(Memory(3), Qt::LeftButton);
    EXPECT_EQ(Memory(3)->text(), QStringLiteral("47.26"));
    Compute(QStringLiteral("mem3 * 2"));
    EXPECT_EQ(Result(), QStringLiteral("94.52"));
}

TEST_F(Kovreckon, HelpOpensTheFirstDocumentFound) {
    auto* help = window->findChild<QToolButton*>(QStringLiteral("Command2"));
    // With no document in the folder, the click makes no platform call.
    QTest::mouseClick(help, Qt::LeftButton);  // no document: nothing happens
    EXPECT_TRUE(platform.calls.isEmpty());

    // A lone PDF is handed to OpenDocument.
    Touch(QStringLiteral("docs/kovreckon.pdf"));
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(platform.calls.last(), QStringLiteral("OpenDocument|%1/docs/kovreckon.pdf").arg(folder.path()));

    // Once the .htm file and kovweb exist, kovweb is started with the page in the folder, ahead of
    // the PDF.
    Touch(QStringLiteral("docs/Kovreckon.htm"));
    Touch(QStringLiteral("kovweb"));
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(platform.calls.last(),
              QStringLiteral("StartProgram|%1/kovweb|%1/docs/Kovreckon.htm|normal|%1").arg(folder.path()));

    // With kov and zbrowser.prc present, kov runs zbrowser.prc followed by " ;" and the page,
    // ahead of kovweb.
    Touch(QStringLiteral("zbrowser.prc"));
    Touch(QStringLiteral("kov"));
    Box(QStringLiteral("txtResults"))->setFocus();
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(platform.calls.last(),
              QStringLiteral("StartProgram|%1/kov|zbrowser.prc ;%1/docs/Kovreckon.htm|normal|%1")
                  .arg(folder.path()));
    // After help, focus is on txtCompute even though txtResults held it before the click.
    EXPECT_TRUE(Box(QStringLiteral("txtCompute"))->hasFocus());
}

}  // namespace
}  // namespace kov::test
