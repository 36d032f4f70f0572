/*
 * Checks the process-text linter through LintProcessText. Most cases add their lines after a fixed
 * title label, lint them as a screen with options that know one built-in icon, and compare the
 * findings' count, line, severity and part of the message. A table drives the one-fault cases.
 * Separate tests cover the per-kind object limit, a screen that must give no finding, a generated
 * fixture that may give warnings only, the file kind chosen from a path, and junk or huge input.
 * Describe and FormatFinding only turn findings into text, for failure output and for the one
 * full-format check.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/runtime/Lint.h"

namespace kov::test {
namespace {

// A screen needs one of its own objects; every case below adds its lines to this one.
constexpr const char* kScreen = "lblspec=,Title,trans,Tahoma,9,0,black,0,0,300,100,100,2000\r\n";

// Only "butblue" counts as a built-in icon, compared after trimming and lower-casing, so " BUTBLUE
// " passes and "BUTBLUUE" in the icon case does not. The folder becomes the program folder where
// picture files are looked up; callers that pass none leave it empty.
LintOptions Options(const QString& folder = QString()) {
    LintOptions options;
    options.programFolder = folder;
    options.isIconName = [](const QString& name) { return name.trimmed().toLower() == QLatin1String("butblue"); };
    return options;
}

QList<LintFinding> Lint(const QByteArray& lines, LintFileKind kind = LintFileKind::Screen,
                        const QString& folder = QString()) {
    return LintProcessText(QByteArray(kind == LintFileKind::Screen ? kScreen : "") + lines, kind,
                           Options(folder));
}

// Formats each finding under the file name "f", one per line, for the text printed when an
// assertion fails.
QString Describe(const QList<LintFinding>& findings) {
    QString text;
    for (const LintFinding& f : findings) text += FormatFinding(QStringLiteral("f"), f) + QLatin1Char('\n');
    return text;
}

// A row must give exactly one finding, and that finding's message must contain the message part;
// any other finding makes the row fail.
struct FindingCase {
    const char* name;
    const char* lines;  // after the title label, so the first of them is line 2
    int line;
    LintSeverity severity;
    const char* message;  // a part of the one finding's message
};

// One row per kind of finding: each text holds exactly one fault.
const FindingCase kFindings[] = {
    {"unknown key", "butnspek=,tip,Go\r\n", 2, LintSeverity::Error, "unknown line key \"butnspek=\""},
    {"blank before key", " butnspec=,tip,Go\r\n", 2, LintSeverity::Error, "blank before the line key"},
    {"switched-off key", "cmdxxxspec=GRIDQRY|gridclr=1|\r\n", 2, LintSeverity::Warning, "switched off"},
    {"too many fields", "imgspec=a,tip,200,0,0,200,,,BUTBLUE,,0,extra\r\n", 2, LintSeverity::Error,
     "12 fields; imgspec= takes 11"},
    {"number that does not read", "butnspec=,tip,Go,red,Tahoma,9,-1,O400,0,0,900\r\n", 2, LintSeverity::Error,
     "field 8 \"O400\" is not a number"},
    {"true and false read as 0", "lblspec=Tag,x,trans,Small Fonts,5, true ,gray\r\n", 2, LintSeverity::Warning,
     "field 6 \"true\" reads as 0"},
    {"unknown command word", "butnspec=,tip,Go,red,Tahoma,9,-1,400,0,0,900,msgbx=hi|\r\n", 2,
     LintSeverity::Error, "unknown command word \"msgbx=\""},
    {"unknown word of a family", "prespec=gridfrobnicate=1\r\n", 2, LintSeverity::Error,
     "unknown command word \"gridfrobnicate=\""},
    {"command behind a tool tip", "butnspec=,Go::msgbx=hi|,Go\r\n", 2, LintSeverity::Error, "\"msgbx=\""},
    {"command of a menu item", "menuspec=2\r\nitemspec=nosuch=1|,Hi,0,2,1\r\nitemspec=endmenu\r\n", 3,
     LintSeverity::Error, "\"nosuch=\""},
    {"gridclr= does nothing", "cmdspec=Q|gridclr=1|\r\nprespec=cmd=Q|\r\n", 2, LintSeverity::Warning,
     "\"gridclr=\" does nothing"},
    {"cmd= label not defined", "cmdspec=HELP|msgbox=hi|\r\nprespec=cmd=SHOWMSG|\r\n", 3, LintSeverity::Error,
     "cmd=SHOWMSG: no cmdspec= line defines it"},
    {"cmd= number past the table", "cmdspec=SHOW|msgbox=hi|\r\nprespec=cmd=2\r\n", 3, LintSeverity::Error,
     "cmd=2: no cmdspec="},
    {"too long a command list", "prespec=", 2, LintSeverity::Error, "command list of 121 items"},
    {"icon that is no icon", "imgspec=a,tip,200,0,0,200,,,BUTBLUUE,,\r\n", 2, LintSeverity::Error,
     "picture \"BUTBLUUE\" is neither a file nor a built-in icon"},
    {"picture file missing", "imgspec=a,tip,200,0,0,200,,,grafics\\nothere.png,,\r\n", 2,
     LintSeverity::Warning, "picture file \"grafics\\nothere.png\" not found"},
    {"container beyond the pictures", "picspec=p,gray,red,Tahoma,9,0,0,0,600,0,0,900\r\nbutnspec=,t,Go,,,,,,,,,,,2\r\n",
     3, LintSeverity::Error, "container 2 names no picture; the screen has 1"},
    {"block without endmenu", "menuspec=2\r\nitemspec=calc.exe|,Calc,0,2,1\r\nmenuspec=2\r\nitemspec=endmenu\r\n", 2,
     LintSeverity::Error, "menu block without itemspec=endmenu"},
    {"item outside a block", "itemspec=calc.exe|,Calc,0,2,1\r\n", 2, LintSeverity::Error,
     "itemspec= outside a menu block"},
    {"menu number below 1", "smenuspec=0,File\r\n", 2, LintSeverity::Error, "menu number \"0\" is below 1"},
    {"second window line", "winspec=,white\r\nwinspec=,black\r\n", 3, LintSeverity::Warning,
     "a second winspec= replaces the one on line 2"},
};

// ASSERT_EQ ends the whole test at the first row that gives no finding or several, printing that
// row's name and all its findings; the later checks also name the row.
TEST(Lint, FindsEachKindOfFaultOnItsLine) {
    for (const FindingCase& c : kFindings) {
        QByteArray lines(c.lines);
        // The row's own text is only "prespec=", so its 120 items are added here; the row expects
        // a message naming 121 items, one more than were added.
        if (QByteArray(c.name) == "too long a command list") lines += QByteArray("msgbox=x|").repeated(120) + "\r\n";
        const QList<LintFinding> findings = Lint(lines);
        ASSERT_EQ(findings.size(), 1) << c.name << "\n" << Describe(findings).toStdString();
        EXPECT_EQ(findings[0].line, c.line) << c.name;
        EXPECT_EQ(findings[0].severity, c.severity) << c.name;
        EXPECT_TRUE(findings[0].message.contains(QLatin1String(c.message)))
            << c.name << ": " << findings[0].message.toStdString();
    }
}

TEST(Lint, TooManyObjectsAreFoundFromTheFirstSkippedLine) {
    QByteArray lines;
    for (int i = 0; i < 401; ++i) lines += "butnspec=,tip,Go\r\n";
    const QList<LintFinding> findings = Lint(lines);
    ASSERT_EQ(findings.size(), 2) << Describe(findings).toStdString();
    EXPECT_EQ(findings[0].line, 2 + 399);
    EXPECT_TRUE(findings[0].message.contains(QLatin1String("more than 399 objects of kind butn")));
    EXPECT_EQ(findings[1].line, 2 + 400);
}

TEST(Lint, WellFormedLinesGiveNoFinding) {
    // Labels found by case, memory-built words, shortcuts, object lines as commands, stored spec
    // lines, empty labels and pictures that exist: all as the runtime takes them.
    QTemporaryDir folder;
    // The file is named Back.PNG while winspec= asks for grafics\back.png, so the lookup must
    // match it across letter case and the backslash; an empty file is enough here.
    QDir(folder.path()).mkpath(QStringLiteral("grafics"));
    QFile picture(folder.path() + QStringLiteral("/grafics/Back.PNG"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    const QByteArray lines =
        "// a comment with = in it\r\n"
        "winspec=grafics\\back.png,white,black,Tahoma,9,0,screen,0,0, Screen ,butblue\r\n"
        "postshow=\r\n"
        "butnspec=1|popscreen=button;2;2|,Menu ,M,lightgray,verdana,9,-1,300,700,-100,1200,popscreen=button;2;1|,\r\n"
        "imgspec=a|notepad.exe x.prc|,tip,200,0,0,200,cmd=gridqry|mem1out=x|[table]x=1|,,butblue,,\r\n"
        "txtspec=t,tip,White,black,Tahoma,10,0,0,0,260,0,0,1400,0,0,0,0,,######,datctrl=1;dbfind;2;|,1,x\r\n"
        "prespec=butnspec=,made,Later\r\n"
        "prespec=butn=\r\n"
        "prespec=funckey=6;start scr\\protect.scr /s|\r\n"
        "cmdspec=GRIDQRY|query2=grid1;.headers on \\n select * from t;|\r\n"
        "cmdspec=ADDBTN|butnspec=,added,Added\r\n"
        "prespec=cmd=ADDBTN|cmd=1|cmd=100|\r\n"
        "menuspec=2\r\nitemspec=explorer.exe|,Explorer,  0, 1, 1\r\nitemspec=ENDMENU\r\n"
        "smenuspec=1,File\r\nsitemspec=quit=|,Exit\r\nsitemspec=endmenu\r\n";
    // The temporary folder is the program folder, so the picture written above is found there.
    const QList<LintFinding> findings = Lint(lines, LintFileKind::Screen, folder.path());
    EXPECT_TRUE(findings.isEmpty()) << Describe(findings).toStdString();
}

TEST(Lint, AGeneratedBrowseScreenHasWarningsOnly) {
    // What the generators write on purpose: true/false switches, gridclr=, switched-off keys, a
    // number as a button picture, pictures that the program folder may lack.
    QFile file(QStringLiteral(KOV_TEST_FIXTURES "/process/generated_customersMK.prc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LintOptions options = Options();
    // This icon set replaces the single "butblue" of Options; names are trimmed and upper-cased,
    // so the fixture may write them in any case.
    options.isIconName = [](const QString& name) {
        return QStringList{"AAA", "BUTBLUE", "BUTGREEN", "BUTORANGE", "BUTRED", "FTF", "TFIRSTB", "TPRIOR", "TADD"}
            .contains(name.trimmed().toUpper());
    };
    const QList<LintFinding> findings = LintProcessText(file.readAll(), LintFileKind::Screen, options);
    QStringList messages;
    // Every finding must be a warning, and a failing one is printed in full.
    for (const LintFinding& f : findings) {
        EXPECT_EQ(f.severity, LintSeverity::Warning) << FormatFinding(QStringLiteral("f"), f).toStdString();
        messages << f.message;
    }
    const QString all = messages.join(QLatin1Char('\n'));
    // Only these five message parts are required; other warnings may appear any number of times.
    for (const char* expected : {"\"gridclr=\" does nothing", "\"cmdxxxspec=\" is switched off",
                                 "\"prexxspec=\" is switched off", "\"lblxxxspec=\" is switched off",
                                 "field 6 \"False\" reads as 0"})
        EXPECT_TRUE(all.contains(QLatin1String(expected))) << expected;
}

// The same menu text gives one finding as a screen, because it holds no object, and none as menu
// blocks. The path checks show that an upper-case .POP name selects menu blocks, while a .mnu name
// stays a screen.
TEST(Lint, ScreensNeedAnObjectButMenuFilesDoNot) {
    const QByteArray menu = "menuspec=2\r\nitemspec=calc.exe|,Calc,0,2,1\r\nitemspec=endmenu\r\n";
    const QList<LintFinding> asScreen = LintProcessText(menu, LintFileKind::Screen, Options());
    ASSERT_EQ(asScreen.size(), 1) << Describe(asScreen).toStdString();
    EXPECT_TRUE(asScreen[0].message.contains(QLatin1String("not a screen")));
    EXPECT_TRUE(LintProcessText(menu, LintFileKind::MenuBlocks, Options()).isEmpty());
    EXPECT_EQ(LintKindOfPath(QStringLiteral("x/DEMO.POP")), LintFileKind::MenuBlocks);
    EXPECT_EQ(LintKindOfPath(QStringLiteral("x/menu.mnu")), LintFileKind::Screen);
}

TEST(Lint, HostileInputEndsWithFindingsOnly) {
    QByteArray binary;
    // 7919 is odd, so i * 7919 modulo 256 runs through every byte value in each 256 steps; zero
    // bytes, carriage returns and line feeds fall among the other bytes.
    for (int i = 0; i < 70000; ++i) binary += char((i * 7919) % 256);
    // A field list of 100000 commas, a 100000-letter command word followed by 100000 empty items,
    // and a cmdspec= label with no "|".
    const QByteArray longLine = "butnspec=" + QByteArray(100000, ',') + "\r\n" + "prespec=" +
                                QByteArray(100000, 'x') + "=|" + QByteArray(100000, '|') + "\r\n" +
                                "cmdspec=" + QByteArray(100000, 'y') + "\r\n";
    for (const QByteArray& text : {QByteArray(), binary, longLine, QByteArray("=\r\n=\r\n")}) {
        const QList<LintFinding> findings = LintProcessText(text, LintFileKind::Screen, Options());
        for (const LintFinding& f : findings) EXPECT_GE(f.line, 1);
    }
    const QList<LintFinding> empty = LintProcessText(QByteArray(), LintFileKind::Screen, Options());
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(FormatFinding(QStringLiteral("e.prc"), empty[0]),
              QStringLiteral("e.prc:1: error: no button, label, text box, image button or prespec= line: not "
                             "a screen, kov ends at once"));
}

}  // namespace
}  // namespace kov::test
