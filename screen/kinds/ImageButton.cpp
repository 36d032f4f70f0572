// Image buttons ("imgspec="): a picture stretched to the object; releases run fields 7 and 1, a
// double click field 8 (from the kind table). The release after a right-click is skipped.
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "screen/ObjectFields.h"
#include "screen/Pictures.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

// Image buttons are windowless: the picture itself never sees the mouse.
using ImageWidget = RoutedWidget<QLabel, kRouteMouse | kRouteMouseOnly>;

QWidget* MakeImageButton(ScreenGen& screen, int n, QWidget* parent) {
    auto* image = new ImageWidget(screen, ObjectKind::Image, n, parent);
    image->setScaledContents(true);
    image->setMouseTracking(true);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

void ApplyImageButton(ScreenGen& screen, int n) {
    auto* image = static_cast<QLabel*>(screen.Object(ObjectKind::Image, n));
    SpecRecord* record = screen.Record(ObjectKind::Image, n);
    if (!image || !record) return;
    SpecRecord& r = *record;
    const QString field = FieldAt(r, 9);
    const PictureSource source = ResolvePicture(screen, field);
    if (r.size() >= 9) r[8] = StoredPictureField(field, source);
    ApplyPlace(screen, image, r, ObjectKind::Image);
    // The picture is drawn once the button has its size, so an icon is rendered at that size
    // rather than stretched.
    if (const QPixmap pixmap = LoadPicture(source, image->size()); !pixmap.isNull()) image->setPixmap(pixmap);
}

// A right release sets the skip switch, and the next release of either button only clears it.
void ReleaseImageButton(EventRouter& router, int n, QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    if (!left && !right) return;
    if (router.skipImageRelease()) {
        router.SetSkipImageRelease(false);
        return;
    }
    if (right) router.SetSkipImageRelease(true);
    router.TableRelease(ObjectKind::Image, n, event);
}

void SelectImageButton(ScreenGen& screen, const Command& command) {
    if (const int n = ExistingNumber(screen, ObjectKind::Image, command.argument)) screen.currentImage = n;
}

// The image button created last is the current one.
void ImageButtonCreated(ScreenGen& screen, int n) {
    screen.currentImage = n;
}

constexpr ScreenCommandEntry kImageCommands[] = {
    {"imageon=", ShowObject<ObjectKind::Image>},
    {"imageoff=", HideObject<ObjectKind::Image>},
    {"imagepop=", ToggleObject<ObjectKind::Image>},
    {"selimg=", SelectImageButton},
};

}  // namespace

const KindModule kImageButtonModule{
    .kind = ObjectKind::Image,
    .make = MakeImageButton,
    .apply = ApplyImageButton,
    .created = ImageButtonCreated,
    .release = ReleaseImageButton,
    .commands = kImageCommands,
};

}  // namespace kov::screen
