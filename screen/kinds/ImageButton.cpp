// Image buttons ("imgspec="): a picture stretched to the object; releases run fields 7 and 1, a
// double click field 8.
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/Kinds.h"

namespace kov::screen {

namespace {

class ImageWidget : public QLabel {
public:
    ImageWidget(ScreenGen& screen, int n, QWidget* parent) : QLabel(parent), screen_(screen), n_(n) {
        setScaledContents(true);
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        screen_.router().Press(Kind::Image, n_, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        screen_.router().Release(Kind::Image, n_, event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        event->accept();
        screen_.router().DoubleClick(Kind::Image, n_);
    }
    void mouseMoveEvent(QMouseEvent* event) override { screen_.router().Move(Kind::Image, n_, event); }

private:
    ScreenGen& screen_;
    const int n_;
};

}  // namespace

QWidget* MakeImageButton(ScreenGen& screen, int n, QWidget* parent) {
    return new ImageWidget(screen, n, parent);
}

void ApplyImageButton(ScreenGen& screen, int n) {
    auto* image = static_cast<QLabel*>(screen.Object(Kind::Image, n));
    const SpecRecord* record = screen.Record(Kind::Image, n);
    if (!image || !record) return;
    const SpecRecord& r = *record;
    SetContainer(screen, image, FieldAt(r, 11));
    const QString picture = screen.LocatePicture(FieldAt(r, 9));
    if (!picture.isEmpty()) {
        const QPixmap pixmap(picture);
        if (!pixmap.isNull()) image->setPixmap(pixmap);
    }
    SetHeight(image, FieldAt(r, 3));
    SetLeft(image, FieldAt(r, 4));
    SetTop(image, FieldAt(r, 5));
    SetWidth(image, FieldAt(r, 6));
    SetTip(image, FieldAt(r, 2));
}

void RegisterImageCommands(Dispatcher& dispatcher, ScreenGen& screen) {
    RegisterVisibility(dispatcher, screen, Kind::Image, "image");
    RegisterOn(dispatcher, screen, "selimg=", [](ScreenGen& s, const Command& c) {
        if (const int n = ExistingNumber(s, Kind::Image, c.argument)) s.currentImage = n;
    });
}

}  // namespace kov::screen
