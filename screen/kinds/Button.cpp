// Buttons ("butnspec="): a release does the work, the left one runs field 12, the right one field 1
// (both from the kind table).
#include <QIcon>
#include <algorithm>
#include <QPixmap>
#include <QPushButton>

#include "screen/ObjectFields.h"
#include "screen/Pictures.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

using ButtonWidget = RoutedWidget<QPushButton, kRouteMouse | kRouteKeys>;

QWidget* MakeButton(ScreenGen& screen, int n, QWidget* parent) {
    auto* button = new ButtonWidget(screen, ObjectKind::Button, n, parent);
    button->setMouseTracking(true);
    button->setAutoDefault(false);
    return button;
}

// A file's picture at its own size; an icon drawn to fit inside the button, which is sized by now.
void SetButtonPicture(QPushButton* button, const PictureSource& source) {
    if (source.Empty()) return;
    constexpr int kMargin = 8;
    const int side = std::max(kMargin, std::min(button->width(), button->height()) - kMargin);
    const QPixmap pixmap = LoadPicture(source, source.IsIcon() ? QSize(side, side) : QSize());
    if (pixmap.isNull()) return;
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
}

void ApplyButton(ScreenGen& screen, int n) {
    auto* button = static_cast<QPushButton*>(screen.Object(ObjectKind::Button, n));
    const SpecRecord* record = screen.Record(ObjectKind::Button, n);
    if (!button || !record) return;
    const SpecRecord& r = *record;
    const PictureSource picture = ResolvePicture(screen, FieldAt(r, 13));
    button->setText(FieldAt(r, 3));
    SetColor(button, FieldAt(r, 4), {QPalette::Button});
    SetFontName(screen, button, FieldAt(r, 5));
    SetFontSize(button, FieldAt(r, 6));
    SetBold(button, FieldAt(r, 7));
    ApplyPlace(screen, button, r, ObjectKind::Button);
    SetButtonPicture(button, picture);
    if (n > 0) button->setVisible(true);
    // A big picture is shown no larger than the button.
    if (!button->icon().isNull())
        button->setIconSize(button->iconSize().boundedTo(button->size() - QSize(6, 6)));
}

constexpr ScreenCommandEntry kButtonCommands[] = {
    {"butnon=", ShowObject<ObjectKind::Button>},
    {"butnoff=", HideObject<ObjectKind::Button>},
    {"butnpop=", ToggleObject<ObjectKind::Button>},
};

}  // namespace

const KindModule kButtonModule{
    .kind = ObjectKind::Button,
    .make = MakeButton,
    .apply = ApplyButton,
    .commands = kButtonCommands,
};

}  // namespace kov::screen
