// savescreen= writes the screen as it runs: the switches that are on now and the command table and
// post-list as they stand, whether the file or a command put them there.
#include <QFile>

#include "core/commands/CoreCommands.h"
#include "core/process/ProcessReader.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

const QStringList kSwitchKeys{QStringLiteral("postshow="), QStringLiteral("poson="), QStringLiteral("scrollon="),
                              QStringLiteral("stayontop="), QStringLiteral("dateon="),
                              QStringLiteral("delwork=")};

// One screen of its own per run: reopening a screen keeps the objects made before.
struct SavedScreen {
    QTemporaryDir folder;
    ScriptedPlatform platform;
    Runtime runtime{platform};
    ScreenGen screen{runtime};

    SavedScreen() {
        runtime.SetProgramFolder(folder.path());
        runtime.SetScreen(&screen);
        RegisterCoreCommands(runtime.dispatcher());
        RegisterScreenCommands(runtime.dispatcher(), screen);
        runtime.dispatcher().RegisterExtraCommand(QStringLiteral("note="), [](Runtime&, const Command&) {});
    }
    ~SavedScreen() { runtime.SetScreen(nullptr); }

    bool Open(const QString& text) {
        QFile file(folder.filePath(QStringLiteral("screen.prc")));
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(text.toUtf8());
        file.close();
        return screen.ScreenFileOpen(file.fileName());
    }

    // savescreen= into a new file; its text.
    QString Save() {
        const QString path = folder.filePath(QStringLiteral("saved%1.prc").arg(++saves));
        platform.Answer(path);
        runtime.RunCommand(QStringLiteral("savescreen="));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    int saves = 0;
};

QString Lines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The switch lines a saved text starts with.
QStringList SwitchLinesOf(const QString& saved) {
    QStringList found;
    for (const QString& line : saved.split(QStringLiteral("\r\n"))) {
        if (kSwitchKeys.contains(line)) found << line;
    }
    return found;
}

const QStringList kBody{kTestWindow, QStringLiteral("frmspec=,,,,,,,,,,"), QString(), kTestButton,
                        QString()};

TEST(ScreenSave, AScreenSavedWithoutCommandsIsTheFileItWasReadFrom) {
    const QString text = Lines(kSwitchKeys + kBody +
                               QStringList{QStringLiteral("cmdspec=go|note=go"), QStringLiteral("cmdspec=two|note=2"),
                                           QString(), QStringLiteral("postspec=note=bye"), QString(),
                                           QStringLiteral("//endspec")});
    SavedScreen screen;
    ASSERT_TRUE(screen.Open(text));
    EXPECT_EQ(screen.Save(), text);
    EXPECT_EQ(screen.Save(), text);  // saving changes nothing it writes
}

TEST(ScreenSave, EachSwitchIsSavedWhenItIsOnNow) {
    struct Case {
        const char* key;
        const char* on;   // the command that turns it on at run time, if any
        const char* off;  // and off again
    };
    const Case cases[] = {
        {"delwork=", "delwork=", "delwork="},         {"scrollon=", "scrollon=", "scrolloff="},
        {"stayontop=", "stayontop=", "stayontop="}, {"dateon=", nullptr, nullptr},
        {"poson=", nullptr, nullptr},                 {"postshow=", nullptr, nullptr},
    };
    const QString plain = Lines(kBody + QStringList{QStringLiteral("//endspec")});
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        {
            // Read from the file: saved while on, gone once a command turns it off.
            SavedScreen screen;
            ASSERT_TRUE(screen.Open(Lines({key}) + plain));
            EXPECT_EQ(SwitchLinesOf(screen.Save()), QStringList{key});
            if (c.off) {
                screen.runtime.RunCommand(QString::fromLatin1(c.off));
                EXPECT_EQ(screen.Save(), plain) << c.off;
            }
        }
        if (!c.on) continue;
        // Turned on by a command: saved, and read back on.
        SavedScreen screen;
        ASSERT_TRUE(screen.Open(plain));
        EXPECT_EQ(screen.Save(), plain);
        screen.runtime.RunCommand(QString::fromLatin1(c.on));
        const QString saved = screen.Save();
        EXPECT_EQ(saved, Lines({key}) + plain) << c.on;
        SavedScreen again;
        ASSERT_TRUE(again.Open(saved));
        EXPECT_EQ(again.Save(), saved) << c.on;
    }
}

TEST(ScreenSave, TheSwitchesTogetherKeepTheirOrder) {
    SavedScreen screen;
    ASSERT_TRUE(screen.Open(Lines({QStringLiteral("dateon="), QStringLiteral("poson=")}) +
                            Lines(kBody + QStringList{QStringLiteral("//endspec")})));
    for (const char* command : {"delwork=", "stayontop=", "scrollon="})
        screen.runtime.RunCommand(QString::fromLatin1(command));
    EXPECT_EQ(SwitchLinesOf(screen.Save()), kSwitchKeys.mid(1));
}

TEST(ScreenSave, CommandTableAndPostListEntriesAddedAtRunTimeAreSaved) {
    SavedScreen screen;
    ASSERT_TRUE(screen.Open(Lines(kBody + QStringList{QStringLiteral("cmdspec=go|note=go"), QString(),
                                                      QStringLiteral("//endspec")})));
    screen.runtime.RunCommand(QStringLiteral("cmdspec=  late|note=late  "));
    screen.runtime.RunCommand(QStringLiteral("postspec=note=bye"));
    screen.runtime.RunCommand(QStringLiteral("postspec=note=again"));
    const QString expected = Lines(kBody + QStringList{QStringLiteral("cmdspec=go|note=go"),
                                                       QStringLiteral("cmdspec=late|note=late"), QString(),
                                                       QStringLiteral("postspec=note=bye"),
                                                       QStringLiteral("postspec=note=again"), QString(),
                                                       QStringLiteral("//endspec")});
    const QString saved = screen.Save();
    EXPECT_EQ(saved, expected);

    // Read back, the entries are the runtime's again and run by number.
    SavedScreen again;
    ASSERT_TRUE(again.Open(saved));
    EXPECT_EQ(again.runtime.state().commandTable,
              QStringList({QStringLiteral("go|note=go"), QStringLiteral("late|note=late")}));
    EXPECT_EQ(again.runtime.state().postTable,
              QStringList({QStringLiteral("note=bye"), QStringLiteral("note=again")}));
    EXPECT_EQ(again.Save(), expected);
}

}  // namespace
}  // namespace kov::test
