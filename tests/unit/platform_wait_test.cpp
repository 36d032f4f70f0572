// The platform's waits with events (timeout= waits through them).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "core/platform/SystemPlatform.h"

namespace kov::test {
namespace {

// Work that goes in steps, each posting the next, as the browser engine's message pump does.
class Stepper : public QObject {
public:
    int left = 0;
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        if (--left > 0) QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }
};

TEST(PlatformWait, WorkThatPostsItselfGoesOnUntilDoneDuringAWait) {
    int argc = 1;
    char name[] = "unit_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    SystemPlatform platform;

    Stepper stepper;
    stepper.left = 5000;
    QCoreApplication::postEvent(&stepper, new QEvent(QEvent::User));
    bool timerRan = false;
    QTimer::singleShot(0, &app, [&timerRan] { timerRan = true; });
    platform.RunEventsFor(2000);
    EXPECT_EQ(stepper.left, 0);
    EXPECT_TRUE(timerRan);

    // One pass, by contrast, takes one step only.
    stepper.left = 3;
    QCoreApplication::postEvent(&stepper, new QEvent(QEvent::User));
    platform.ProcessEvents();
    EXPECT_EQ(stepper.left, 2);
}

}  // namespace
}  // namespace kov::test
