/*
 * Tests the timed message box in two layers: the helpers that clamp a rectangle onto a desktop and
 * turn a type number into buttons and an icon, and live boxes from OpenTimedMessage. Those boxes
 * close by themselves when their time runs out, stay inside the desktop when given a position, and
 * centre on an owner when given none. The last test runs zmsgbox= through the screen fixture,
 * where each run waits for its box to close. A timer queued beforehand opens a second box during
 * that wait, and a watch timer checks that the first is gone while the second is open. OpenBox
 * finds a box among the top-level widgets by its prompt.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "screen/TimedMessage.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using screen::OpenTimedMessage;
using screen::TimedBox;

// The open timed box whose prompt is this text, or null.
TimedBox* OpenBox(const QString& prompt) {
    // Top-level widgets are searched, so boxes opened without a parent are found; a hidden box
    // with the same prompt is skipped.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<TimedBox*>(widget);
        if (box && box->isVisible() && box->text() == prompt) return box;
    }
    return nullptr;
}

QRect Desktop() {
    // virtualGeometry spans all the screens of the primary screen's virtual desktop, so "on the
    // desktop" means inside that union rather than the primary screen alone.
    return QGuiApplication::primaryScreen()->virtualGeometry();
}

TEST(TimedMessage, ClampsOntoTheDesktop) {
    // A fixed 1000x800 desktop makes each expected corner easy to work out: 900 + 200 passes 1000
    // by 100, so x moves to 800; 750 + 100 passes 800 by 50, so y moves to 700.
    const QRect desktop(0, 0, 1000, 800);
    const std::pair<QRect, QPoint> cases[] = {
        {QRect(100, 100, 200, 100), QPoint(100, 100)},  // inside: stays
        {QRect(900, 750, 200, 100), QPoint(800, 700)},  // right and below: left and up
        {QRect(-50, -20, 200, 100), QPoint(0, 0)},      // left and above: right and down
        {QRect(500, -5, 2000, 100), QPoint(0, 0)},      // too wide: the left edge wins
    };
    for (const auto& [box, topLeft] : cases)
        EXPECT_EQ(screen::ClampToDesktop(box, desktop).topLeft(), topLeft) << box.x() << "," << box.y();
}

TEST(TimedMessage, TypeBitsChooseButtonsAndIcon) {
    using B = QMessageBox;
    // Each type is a button value below 16 plus an icon value of 16, 32, 48 or 64; for example, 4
    // + 32 gives Yes/No with a question mark. 15 matches none of the listed button values and
    // gives plain OK with no icon.
    const std::tuple<int, QMessageBox::StandardButtons, QMessageBox::Icon> cases[] = {
        {0, B::Ok, B::NoIcon},
        {1 + 16, B::Ok | B::Cancel, B::Critical},
        {4 + 32, B::Yes | B::No, B::Question},
        {3 + 48, B::Yes | B::No | B::Cancel, B::Warning},
        {5 + 64, B::Retry | B::Cancel, B::Information},
        {15, B::Ok, B::NoIcon},
    };
    for (const auto& [type, buttons, icon] : cases) {
        // A fresh box for each case, so buttons or an icon from an earlier type cannot carry over.
        QMessageBox box;
        screen::ApplyMessageStyle(box, type);
        EXPECT_EQ(box.standardButtons(), buttons) << type;
        EXPECT_EQ(box.icon(), icon) << type;
    }
}

TEST(TimedMessage, ABoxClosesByItselfEvenWhileASecondIsOpen) {
    // Yes/No has no close button; its time runs out all the same.
    QPointer<TimedBox> first =
        OpenTimedMessage(QStringLiteral("first"), 4, QStringLiteral("t"), 1000, nullptr);
    // The spy is attached before the second box opens, so the first box's finished signal cannot
    // be missed.
    QSignalSpy closed(first.data(), &QDialog::finished);
    QPointer<TimedBox> second =
        OpenTimedMessage(QStringLiteral("second"), 0, QStringLiteral("t"), 0, nullptr);
    ASSERT_TRUE(first->isVisible());
    ASSERT_TRUE(second->isVisible());
    EXPECT_TRUE(closed.wait(5000));
    // The QPointer goes null if the box is deleted on closing, so either a deleted box or a hidden
    // one counts as closed.
    EXPECT_TRUE(!first || !first->isVisible());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());  // a time-out of 0 leaves it open
    second->close();
    // Polls while running events until the box is gone, which gives a deferred delete time to
    // clear the QPointer.
    QTRY_VERIFY_WITH_TIMEOUT(!second, 5000);
}

TEST(TimedMessage, PlacedBoxesStayOnTheDesktopAndCentredOnesSitOnTheirOwner) {
    // Far past the bottom right, far past the top left, and just inside the right edge, where the
    // box's own width would spill over; each must end up wholly inside the desktop.
    for (const QPoint asked :
         {QPoint(100000, 100000), QPoint(-5000, -5000), QPoint(Desktop().right() - 5, 10)}) {
        QPointer<TimedBox> box = OpenTimedMessage(QStringLiteral("far"), 0, QString(), 0, nullptr, asked);
        EXPECT_TRUE(Desktop().contains(box->frameGeometry())) << asked.x() << "," << asked.y();
        box->close();
    }
    QWidget owner;
    owner.setGeometry(200, 150, 600, 400);
    owner.show();
    QPointer<TimedBox> box = OpenTimedMessage(QStringLiteral("centred"), 0, QString(), 0, &owner);
    EXPECT_LE((box->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
    box->close();
}

// zmsgbox= keeps its command string waiting until the box closes; the first box's timer still
// closes it while a box opened meanwhile is open.
TEST_F(ScreenTest, ZmsgboxWaitsForItsBoxWhichClosesOnTimeUnderASecondBox) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton}));
    bool firstGoneWhileSecondOpen = false;
    bool rescued = false;
    // Whatever happens, nothing stays open past this.
    QTimer rescue;
    rescue.setSingleShot(true);
    // If the first box never closed, the first zmsgbox= run below would wait forever; after 15
    // seconds this closes every timed box so the test ends and reports the rescue instead of
    // hanging.
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        rescued = true;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<TimedBox*>(widget)) box->done(0);
    });
    rescue.start(15000);
    QTimer watch;
    // Every 50 ms: once the second box is up and the first is gone, notes it and closes the
    // second, which lets both waiting runs return.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        TimedBox* second = OpenBox(QStringLiteral("second"));
        if (second && !OpenBox(QStringLiteral("first"))) {
            firstGoneWhileSecondOpen = true;
            second->close();
        }
    });
    // Fires from the event loop that the waiting first zmsgbox= keeps running, so the second box
    // opens while the first run is still blocked.
    QTimer::singleShot(200, [&] {
        watch.start(50);
        runtime.RunCommand(QStringLiteral("zmsgbox=second;0;Two;0;0;0;"));
    });
    // Returns only after the first box has closed, by which time the watch has also closed the
    // second.
    runtime.RunCommand(QStringLiteral("zmsgbox=first;0;One;1;0;0;"));
    EXPECT_TRUE(firstGoneWhileSecondOpen);
    EXPECT_FALSE(rescued);
    EXPECT_EQ(OpenBox(QStringLiteral("first")), nullptr);
    EXPECT_EQ(OpenBox(QStringLiteral("second")), nullptr);
}

}  // namespace
}  // namespace kov::test
