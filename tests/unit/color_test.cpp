/*
 * Tests the colour table, the parsing of colour and font specs, and the tablergb and tablefont
 * commands. The parsing tests call ColorFromSpec, FindNamedColor, ColorToHexText and FontFromSpec
 * directly, with fixed case tables. The command tests run commands through a Runtime whose screen
 * is FakeLabels, which records each caption, back colour and font set per label number. The
 * TableCommands fixture seeds mem 0 and mem 22 with "before", so a test can tell an untouched
 * memory from one that was overwritten or cleared.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include "core/color/ColorSpec.h"
#include "core/color/ColorTable.h"
#include "core/color/FontSpec.h"
#include "core/commands/CoreCommands.h"
#include "core/runtime/Runtime.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

TEST(ColorTable, HoldsItsFixedEntries) {
    InitColorTable();
    const QList<ColorEntry>& table = ColorTable();
    ASSERT_EQ(table.size(), kColorTableLast + 1);
    const QRegularExpression form(QStringLiteral("^&H[0-9A-F]{8}&$"));
    for (int i = 0; i <= kColorTableLast; ++i) {
        // Entry 3 is left out of the eight-digit form check because its value has nine hex digits
        // (see below).
        if (i != 3) {
            EXPECT_TRUE(form.match(table[i].value).hasMatch()) << i;
        }
        // Every entry's numeric value must fit in 24 bits, from 0 to 0xFFFFFF.
        EXPECT_GE(ColorTableValue(i), 0) << i;
        EXPECT_LE(ColorTableValue(i), 0xFFFFFF) << i;
    }
    EXPECT_EQ(table[3].name, QStringLiteral("steel blue"));
    EXPECT_EQ(table[3].value, QStringLiteral("&H000FF8080&"));
    // The nine-digit text "&H000FF8080&" still reads as 0xFF8080.
    EXPECT_EQ(ColorTableValue(3), 0xFF8080);
    EXPECT_EQ(table[17].name, QStringLiteral("MetallicGreen"));
    EXPECT_EQ(table[20].name, QStringLiteral("darkolive Drab"));
    EXPECT_EQ(table[94].value, QStringLiteral("&H0082004B&"));
    EXPECT_EQ(table[104].value, QStringLiteral("&H00D2FAFA&"));
    EXPECT_EQ(table[146].name, QStringLiteral("britishracinggreen"));
}

// Zero, negative and unknown specs all fall back to 0xDFDFDF. "0.4" gives 0 because it is positive
// before rounding, whereas "0" falls back. Leading numbers win over trailing junk (" 12abc" gives
// 12). Names match ignoring case and spaces.
TEST(ColorFromSpec, NumbersNamesAndFallback) {
    struct Case {
        const char* text;
        qint32 color;
    } cases[] = {
        {"black", 0},
        {"0", 0xDFDFDF},
        {"", 0xDFDFDF},
        {"   ", 0xDFDFDF},
        {"&H00000000&", 0xDFDFDF},
        {"-5", 0xDFDFDF},
        {"&H80000005&", 0xDFDFDF},  // system colours are negative
        {"255", 255},
        {"&HFF&", 255},
        {"&H000000FF&", 255},
        {" 12abc", 12},
        {"16744576.4", 16744576},
        {"0.4", 0},            // positive before rounding
        {"&HFFFF", 0xDFDFDF},  // reads as -1, then as an unknown name
        {"&H0000FFFF&", 0xFFFF},
        {"&H000FF8080&", 0xFF8080},
        {"&HDFDFDF", 0xDFDFDF},
        {"&H00C0FFFF&", 0xC0FFFF},
        {"Steel Blue", 0xFF8080},
        {"steelblue", 0xFF8080},
        {"  STEEL BLUE  ", 0xFF8080},
        {"s t e e l b l u e", 0xFF8080},
        {"darkolivedrab", 0x004040},
        {"metallicgreen", 0x00FF80},
        {"lightgoldenrod", 0xC0FFFF},  // index 15, never 104
        {"indigo", 0x400040},          // index 40, never 94
        {"brg", 0x004000},
        {"British Racing Green", 0x004000},
        {"SkyBlue", 0xEBCE87},
        {"notacolour", 0xDFDFDF},
        {"red;", 0xDFDFDF},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorFromSpec(QString::fromLatin1(c.text)), c.color) << c.text;
}

// Where a name appears twice in the table, the lowest index is returned: lightgoldenrod is at both
// 15 and 104, and 15 wins. An empty or unknown name gives -1.
TEST(ColorFromSpec, LookupTakesTheLowestIndex) {
    EXPECT_EQ(FindNamedColor(QStringLiteral("lightyellow")), 10);
    EXPECT_EQ(FindNamedColor(QStringLiteral("gray")), 50);
    EXPECT_EQ(FindNamedColor(QStringLiteral("lightgoldenrod")), 15);
    EXPECT_EQ(FindNamedColor(QStringLiteral("indigo")), 40);
    EXPECT_EQ(FindNamedColor(QStringLiteral("antiquewhite")), 53);
    EXPECT_EQ(FindNamedColor(QStringLiteral("nothing")), -1);
    EXPECT_EQ(FindNamedColor(QString()), -1);
}

TEST(ColorToHexText, ReadsBackAsTheSameColour) {
    // The hex text is "&H", eight uppercase hex digits and "&"; each sample colour must parse back
    // to itself.
    EXPECT_EQ(ColorToHexText(0xFF8080), QStringLiteral("&H00FF8080&"));
    for (qint32 color : {0x0000FF, 0x00FFFF, 0x123456, 0xFFFFFF, 0x000001})
        EXPECT_EQ(ColorFromSpec(ColorToHexText(color)), color) << color;
}

TEST(FontFromSpec, InstalledNamesOnly) {
    // The match is case-insensitive on the whole trimmed name, and the text is returned as
    // written. "Courier" does not match "Courier New", so the current font is kept, also trimmed.
    ScriptedPlatform platform;  // Arial, Courier New, Tahoma, Times New Roman
    struct Case {
        const char* text;
        const char* current;
        const char* font;
    } cases[] = {
        {"arial", "Tahoma", "arial"},  // as written in the process file, not as installed
        {"  COURIER NEW ", "Tahoma", "COURIER NEW"},
        {"Wingdings", "Tahoma", "Tahoma"},
        {"", " Tahoma ", "Tahoma"},
        {"Courier", "Arial", "Arial"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontFromSpec(platform, QString::fromLatin1(c.text), QString::fromLatin1(c.current)),
                  QString::fromLatin1(c.font))
            << c.text;
}

// Labels 1..labelCount, recording what the table commands do to them.
class FakeLabels : public ScreenAccess {
public:
    int labelCount = 3;
    QMap<int, QString> captions;
    QMap<int, qint32> backColors;
    QMap<int, QString> fonts;

    // With labelCount 3, label 9 in the tests below counts as missing.
    bool HasLabel(int n) const override { return n >= 1 && n <= labelCount; }
    void SetLabelCaption(int n, const QString& caption) override { captions[n] = caption; }
    void SetLabelBackColor(int n, qint32 color) override { backColors[n] = color; }
    void SetLabelFont(int n, const QString& fontName) override { fonts[n] = fontName; }
};

class TableCommands : public ::testing::Test {
protected:
    TableCommands() {
        RegisterCoreCommands(runtime.dispatcher());
        runtime.SetScreen(&screen);
        runtime.state().Mem(0) = QStringLiteral("before");
        runtime.state().Mem(22) = QStringLiteral("before");
    }
    QString Mem(int n) { return runtime.state().Mem(n); }

    ScriptedPlatform platform;
    Runtime runtime{platform};
    FakeLabels screen;
};

TEST_F(TableCommands, TableRgbShowsOneEntry) {
    // The arguments are index;captionLabel;colourLabel. The caption gets the table name "steel
    // blue", while mem 0 and mem 22 get it without spaces. For index 104 the colour comes from the
    // table entry itself (0xD2FAFA), not from a name lookup, which would give index 15's 0xC0FFFF.
    runtime.RunCommand(QStringLiteral("tablergb=3;1;2"));
    EXPECT_EQ(screen.captions.value(1), QStringLiteral("steel blue"));
    EXPECT_EQ(screen.backColors.value(2), 0xFF8080);
    EXPECT_EQ(Mem(0), QStringLiteral("steelblue"));
    EXPECT_EQ(Mem(22), QStringLiteral("steelblue"));

    runtime.RunCommand(QStringLiteral("tablergb=104;2;3"));
    EXPECT_EQ(screen.captions.value(2), QStringLiteral("lightgoldenrod"));
    EXPECT_EQ(screen.backColors.value(3), 0xD2FAFA);
}

TEST_F(TableCommands, TableRgbOutsideTheTableGivesEmptyText) {
    // 0 and 147 are both rejected, as is -1. The result is an empty mem 0 and no label change.
    for (const char* argument : {"147;1;2", "0;1;2", "-1;1;2"}) {
        runtime.state().Mem(0) = QStringLiteral("before");
        runtime.RunCommand(QStringLiteral("tablergb=") + QString::fromLatin1(argument));
        EXPECT_EQ(Mem(0), QString()) << argument;
        EXPECT_TRUE(screen.captions.isEmpty()) << argument;
        EXPECT_TRUE(screen.backColors.isEmpty()) << argument;
    }
}

// A missing field or label leaves both memories untouched. Failing on the colour label keeps the
// caption that was already set.
TEST_F(TableCommands, MissingLabelsOrFieldsLeaveNoResult) {
    runtime.RunCommand(QStringLiteral("tablergb=3;1"));
    runtime.RunCommand(QStringLiteral("tablergb=3;9;2"));
    EXPECT_TRUE(screen.captions.isEmpty());
    runtime.RunCommand(QStringLiteral("tablergb=3;1;9"));  // fails after the caption
    EXPECT_EQ(screen.captions.value(1), QStringLiteral("steel blue"));
    EXPECT_TRUE(screen.backColors.isEmpty());
    runtime.RunCommand(QStringLiteral("tablefont=1"));
    runtime.RunCommand(QStringLiteral("tablefont=1;9"));
    EXPECT_TRUE(screen.fonts.isEmpty());
    EXPECT_EQ(Mem(0), QStringLiteral("before"));
    EXPECT_EQ(Mem(22), QStringLiteral("before"));
}

TEST_F(TableCommands, TableFontPagesThroughInstalledFonts) {
    // Index 2 counts from 1 through the installed fonts, so it selects Tahoma from Arial, Courier
    // New, Tahoma, Times New Roman.
    runtime.RunCommand(QStringLiteral("tablefont=2;3"));
    EXPECT_EQ(screen.fonts.value(3), QStringLiteral("Tahoma"));
    EXPECT_EQ(screen.captions.value(3), QStringLiteral("Tahoma"));
    EXPECT_EQ(Mem(0), QStringLiteral("Tahoma"));
    EXPECT_EQ(Mem(22), QStringLiteral("Tahoma"));

    for (const char* argument : {"0;1", "4;1", "-2;1"}) {  // font 0 and the font count are out of range
        runtime.state().Mem(0) = QStringLiteral("before");
        runtime.RunCommand(QStringLiteral("tablefont=") + QString::fromLatin1(argument));
        EXPECT_EQ(Mem(0), QString()) << argument;
    }
    // Only the first tablefont call set a font; the rejected indices set none.
    EXPECT_EQ(screen.fonts.size(), 1);
}

}  // namespace
}  // namespace kov::test
