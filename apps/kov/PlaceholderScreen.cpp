/*
 * Implements the screen interface with one plain window per opened process file: ScreenFileOpen
 * checks that the mapped path is a file, builds a window that shows that path, makes it the
 * platform's owner window and shows it. Closing that window calls QuitRuntime, and in batch mode
 * so does a timer that fires once the event loop runs. The destructor clears the owner window so
 * the platform keeps no pointer to the window that window_ is about to delete.
 */
#include "apps/kov/PlaceholderScreen.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "core/runtime/Trace.h"
#include "ui/QtPlatform.h"

namespace kov {

namespace {

// Closing the screen window ends the runtime in the orderly way.
class PlaceholderWindow : public QWidget {
public:
    explicit PlaceholderWindow(std::function<void()> onClose) : onClose_(std::move(onClose)) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (onClose_) onClose_();
    }

private:
    std::function<void()> onClose_;
};

}  // namespace

PlaceholderScreen::PlaceholderScreen(Runtime& runtime, QtPlatform& platform, bool batch)
    : runtime_(runtime), platform_(platform), batch_(batch) {}

PlaceholderScreen::~PlaceholderScreen() {
    platform_.SetOwnerWindow(nullptr);
}

bool PlaceholderScreen::ScreenFileOpen(const QString& processFile) {
    const QString path = MapPath(processFile);
    // A missing file gives an error box and false, and no window is made, so any earlier window
    // stays.
    if (!QFileInfo(path).isFile()) {
        platform_.MessageBox(
            QStringLiteral("The process file ") + processFile + QStringLiteral(" was not found."),
            QStringLiteral("kov"), MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    KOV_TRACE(QStringLiteral("screen: ") + path);
    auto* window = new PlaceholderWindow([this] { QuitRuntime(runtime_); });
    // A second open replaces the earlier window, and the unique_ptr deletes it.
    window_.reset(window);
    window->setWindowTitle(QFileInfo(path).fileName());
    auto* layout = new QVBoxLayout(window);
    auto* pathLabel = new QLabel(path, window);
    pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(pathLabel);
    layout->addWidget(new QLabel(QStringLiteral("Process screens are coming: this window stands in for the "
                                                "screen of the process file."),
                                 window));
    platform_.SetOwnerWindow(window);
    window->show();
    // A zero-delay timer fires only once the event loop runs, so the window is shown before the
    // runtime ends; tied to the window, it does not fire if that window is deleted first.
    if (batch_) QTimer::singleShot(0, window, [this] { QuitRuntime(runtime_); });
    return true;
}

}  // namespace kov
