// email's carrier window: the carrier list, and Enter putting the gateway domain on the clipboard.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "apps/email/CarrierWindow.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

// The data file the program ships, from the source tree.
QString ShippedCarriers() { return email::CarrierList(QStringLiteral(KOV_TEST_FIXTURES "/../../assets")); }

// Each test gets a window over the carrier file from the source tree, with the combo box and ID
// box found by object name.
class CarrierWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<email::CarrierWindow>(platform, ShippedCarriers());
        window->show();
        window->activateWindow();
        // Waits for activation, not just exposure, because focus, and so the key clicks, need the
        // window to be the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        combo = window->findChild<QComboBox*>(QStringLiteral("cmbProviders"));
        id = window->findChild<QLineEdit*>(QStringLiteral("txtID"));
        // Both widgets are dereferenced later without further checks.
        ASSERT_TRUE(combo && id);
    }
    // Keys go where the window system sends them: to the focus widget.
    QWidget* Focused() {
        combo->setFocus();
        // Returns the widget that really holds focus, which need not be the combo itself, so the
        // key goes where a user's key would go.
        return QApplication::focusWidget();
    }
    void Enter(const QString& text) {
        // Sets the text as if it had been chosen or typed; pressing Return then makes the window
        // read it.
        combo->setEditText(text);
        QTest::keyClick(Focused(), Qt::Key_Return);
    }

    ScriptedPlatform platform;
    std::unique_ptr<email::CarrierWindow> window;
    // Null until SetUp finds the widgets.
    QComboBox* combo = nullptr;
    QLineEdit* id = nullptr;
};

TEST_F(CarrierWindowTest, OpensWithTheEighteenCarriers) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOV Email"));
    EXPECT_EQ(window->objectName(), QStringLiteral("frmEmail"));
    ASSERT_EQ(combo->count(), 18);
    const QStringList names = {QStringLiteral("alltel"),        QStringLiteral("AT& T(Cingular)"),
                               QStringLiteral("Bell South"),    QStringLiteral("Boost Mobile"),
                               QStringLiteral("Cellular 1 East"), QStringLiteral("centurytel"),
                               QStringLiteral("Cingular Wireless"), QStringLiteral("Cingular"),
                               QStringLiteral("Metro PCS"),     QStringLiteral("Nextel"),
                               QStringLiteral("Powertel"),      QStringLiteral("Sprint Nextel"),
                               QStringLiteral("suncom"),        QStringLiteral("T -Mobile"),
                               QStringLiteral("TSR Wireless"),  QStringLiteral("US Cellular"),
                               QStringLiteral("Verizon"),       QStringLiteral("Virgin Mobile")};
    for (int i = 0; i < combo->count(); ++i) {
        const QString line = combo->itemText(i);
        // Each item is "name, domain": the part before the first comma, trimmed, must match the
        // names in order, and the rest must contain a dot.
        EXPECT_EQ(line.section(QLatin1Char(','), 0, 0).trimmed(), names[i]);
        EXPECT_TRUE(line.section(QLatin1Char(','), 1).trimmed().contains(QLatin1Char('.'))) << line.toStdString();
    }
    EXPECT_FALSE(combo->itemText(4).contains(QLatin1String(" ,")));  // Cellular 1 East: no blank before
    // The edit text starts as a bare domain, not as a whole "name, domain" line.
    EXPECT_EQ(combo->currentText(), QStringLiteral("vmobl.com"));
    EXPECT_EQ(id->text(), QStringLiteral("Provider ID"));
    // Read-only, so the box changes only when Enter fills it.
    EXPECT_TRUE(id->isReadOnly());
    EXPECT_EQ(id->toolTip(), QStringLiteral("The Provider ID has been copied to the clipboard for your convienience."));
    EXPECT_EQ(combo->toolTip(),
              QStringLiteral("Select a provider and press the Enter key to display the provider ID in the box above."));
}

// The gateway is everything after the first comma, untrimmed: "Verizon, vtext.com" gives "
// vtext.com" with its leading blank, and "Odd,one,two" gives "one,two". A line without a comma
// changes neither the clipboard nor the box.
TEST_F(CarrierWindowTest, EnterPutsTheTextAfterTheFirstCommaOnTheClipboard) {
    const struct {
        const char* text;
        const char* gateway;  // nullptr: Enter does nothing
    } cases[] = {
        {"Verizon, vtext.com", " vtext.com"},
        {"alltel , message.alltel.com", " message.alltel.com"},
        {"Odd,one,two", "one,two"},
        {"no comma here", nullptr},
    };
    // Seeded so that the no-comma case can show that the clipboard kept its old text.
    platform.SetClipboardText(QStringLiteral("before"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Snapshots are taken per case, because earlier cases change both values.
        const QString before = platform.ClipboardText();
        const QString idBefore = id->text();
        Enter(QLatin1String(c.text));
        if (c.gateway) {
            EXPECT_EQ(platform.ClipboardText(), QLatin1String(c.gateway));
            EXPECT_EQ(window->Gateway(), QLatin1String(c.gateway));
            EXPECT_EQ(id->text(), QLatin1String(c.gateway));
        } else {
            EXPECT_EQ(platform.ClipboardText(), before);
            EXPECT_EQ(id->text(), idBefore);
        }
    }
    // Picking a carrier from the list and pressing Enter.
    combo->setCurrentIndex(16);
    // Index 16 is Verizon in the list checked above; the keypad Enter key is accepted as well as
    // Return.
    QTest::keyClick(Focused(), Qt::Key_Enter);
    EXPECT_EQ(platform.ClipboardText(), QStringLiteral(" vtext.com"));
    // An editable combo box may insert typed text as a new item on Enter; the count staying 18
    // shows that none was inserted.
    EXPECT_EQ(combo->count(), 18);  // Enter adds no item

    // A line typed over the text.
    combo->lineEdit()->selectAll();
    // Typing over the selection replaces the whole edit text.
    QTest::keyClicks(Focused(), QStringLiteral("Test carrier, sms.example.test"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Test carrier, sms.example.test"));
    QTest::keyClick(Focused(), Qt::Key_Return);
    EXPECT_EQ(platform.ClipboardText(), QStringLiteral(" sms.example.test"));
    EXPECT_EQ(id->text(), QStringLiteral(" sms.example.test"));
}

// A program folder without the carrier file still lists the carriers (the built-in copy), starts at
// the last one's domain, and its list opens from the keyboard and the arrow.
TEST(CarrierWindow, AFolderWithoutTheCarrierFileStillListsTheCarriers) {
    // A folder with no files in it, so CarrierList cannot find the carrier file there.
    QTemporaryDir empty;
    ScriptedPlatform platform;
    email::CarrierWindow window(platform, email::CarrierList(empty.path()));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("cmbProviders"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 18);
    EXPECT_EQ(combo->currentText(), QStringLiteral("vmobl.com"));
    // The fallback list's first item equals the first line of the shipped file.
    EXPECT_EQ(combo->itemText(0), email::CarrierList(QStringLiteral(KOV_TEST_FIXTURES "/../../assets")).split(QLatin1Char('\n'))[0]);

    // Runs the action, notes whether the popup view appeared, and closes it so the next attempt
    // starts from a closed list.
    const auto opens = [&](const std::function<void()>& ask) {
        ask();
        const bool shown = combo->view()->isVisible();
        combo->hidePopup();
        return shown;
    };
    combo->setFocus();
    EXPECT_TRUE(opens([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier); }));
    EXPECT_TRUE(opens([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }));
    // Clicks 4 pixels in from the right edge at mid-height, where the drop-down arrow is drawn.
    EXPECT_TRUE(opens([&] { QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2)); }));
}

}  // namespace
}  // namespace kov::test
