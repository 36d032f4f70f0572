// Changes commands make to the window itself: position, size, state, picture, and the hidden link
// text box. Position, size and picture go into the window spec, so that saving keeps them.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenGen.h"
#include "screen/ScreenWindow.h"
#include "screen/Units.h"

namespace kov {

using namespace screen;

namespace {

// Window spec fields (from 0): picture, height, left, top, width.
constexpr int kPictureField = 0;
constexpr int kHeightField = 6;
constexpr int kLeftField = 7;
constexpr int kTopField = 8;
constexpr int kWidthField = 9;

// The window is hidden while it changes and shown again once pending events have run.
class HiddenWhileChanging {
public:
    HiddenWhileChanging(QWidget* window, Platform& platform)
        : window_(window), platform_(platform), visible_(window->isVisible()) {
        window_->hide();
    }
    ~HiddenWhileChanging() {
        platform_.ProcessEvents();
        if (visible_) window_->show();
    }

private:
    QWidget* window_;
    Platform& platform_;
    bool visible_;
};

}  // namespace

void ScreenGen::MoveWindow(const QString& left, const QString& top) {
    QWidget* window = window_.get();
    const HiddenWhileChanging hidden(window, platform());
    QStringList& f = spec_.window.fields;
    if (!left.isEmpty()) {
        const int twips = ReadInteger(left);
        window->move(ToPixels(twips), window->y());
        f[kLeftField] = QString::number(twips);
    }
    if (!top.isEmpty()) {
        const int twips = ReadInteger(top);
        window->move(window->x(), ToPixels(twips));
        f[kTopField] = QString::number(twips);
    }
}

void ScreenGen::SizeWindow(const QString& height, const QString& width) {
    QWidget* window = window_.get();
    const HiddenWhileChanging hidden(window, platform());
    resizing_ = true;
    QStringList& f = spec_.window.fields;
    // A size far beyond the display would only cost memory for the backing store.
    const QRect display = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                           : QRect(0, 0, 1024, 768);
    const auto pixels = [](const QString& text, int current, int largest, QString& field) {
        if (text.isEmpty()) return current;
        const int twips = ReadInteger(text);
        if (twips < 0) return current;
        field = QString::number(twips);
        return std::clamp(ToPixels(twips), 1, largest);
    };
    const int pixelsHigh =
        pixels(height, window->height(), std::max(2 * display.height(), 2048), f[kHeightField]);
    const int pixelsWide =
        pixels(width, window->width(), std::max(2 * display.width(), 2048), f[kWidthField]);
    window->setFixedSize(pixelsWide, pixelsHigh);
    outer_->setGeometry(0, 0, pixelsWide, pixelsHigh);
    // The inner picture keeps room for every object, so that scrolling still reaches them.
    inner_->setGeometry(0, 0, std::max(pixelsWide, ToPixels(innerWidth_)),
                        std::max(pixelsHigh, ToPixels(innerHeight_)));
    PlaceFurniture();
    SetUpScrolling();
    resizing_ = false;
}

void ScreenGen::MinimiseWindow() {
    window_->setWindowTitle(QStringLiteral("KOV ") + runtime_.state().Var(Variable::CurrentProc));
    window_->showMinimized();
}

void ScreenGen::MaximiseWindow() {
    window_->setWindowTitle(runtime_.state().Var(Variable::CurrentProc));
    // The screen keeps a fixed size; maximising lifts it until winnorm=.
    if (!windowState_.normalSize.isValid()) windowState_.normalSize = window_->size();
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->showMaximized();
}

void ScreenGen::NormalWindow() {
    window_->setWindowTitle(runtime_.state().Var(Variable::CurrentProc));
    window_->showNormal();
    if (windowState_.normalSize.isValid()) {
        window_->setFixedSize(windowState_.normalSize);
        windowState_.normalSize = QSize();
    }
}

bool ScreenGen::SetWindowPicture(const QString& path) {
    const QPixmap picture = Picture(MapPath(path));
    if (picture.isNull()) return false;
    static_cast<PictureSurface*>(outer_)->SetPicture(picture);
    inner_->SetPicture(picture);
    window_->update();
    spec_.window.fields[kPictureField] = path;
    return true;
}

// The link box is never shown, so its text is kept as it came: a widget would lay out every poke.
void ScreenGen::SetLinkText(const QString& text) { linkText_ = text; }

QString ScreenGen::LinkText() const { return linkText_; }

}  // namespace kov
