// The password box ("passspec="): one masked line, re-specified by every line; never saved.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>

#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

// The masking character comes from the style.
class MaskStyle : public QProxyStyle {
public:
    // The character every masked letter is drawn with; SetMask replaces it and styleHint hands it
    // out only for the password-character hint, leaving every other hint to the base style.
    QChar mask = QChar(0x25CF);
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

class PasswordWidget : public RoutedWidget<QLineEdit, kRouteMouse | kRouteKeys> {
public:
    PasswordWidget(ScreenGen& screen, int n, QWidget* parent)
        : RoutedWidget(screen, ObjectKind::Password, n, parent) {
        setEchoMode(QLineEdit::Password);
        setContextMenuPolicy(Qt::NoContextMenu);
        setMouseTracking(true);
        // The style is parented to the box so it is deleted with it, since setStyle does not take
        // ownership.
        style_ = new MaskStyle;
        style_->setParent(this);
        setStyle(style_);
        // Each text change, typed or set by ApplyPasswordBox, is reported to the router with this
        // box's kind and number.
        connect(this, &QLineEdit::textChanged, this, [this] { router().Changed(ObjectKind::Password, n_); });
    }

    void SetMask(QChar mask) {
        style_->mask = mask;
        // Repaints at once so the text already shown takes the new character.
        update();
    }

private:
    MaskStyle* style_;
};

QWidget* MakePasswordBox(ScreenGen& screen, int n, QWidget* parent) {
    return new PasswordWidget(screen, n, parent);
}

void ApplyPasswordBox(ScreenGen& screen, int n) {
    // The cast holds only because every Password object is made by MakePasswordBox.
    auto* box = static_cast<PasswordWidget*>(screen.Object(ObjectKind::Password, n));
    const SpecRecord* record = screen.Record(ObjectKind::Password, n);
    if (!box || !record) return;
    const SpecRecord& r = *record;
    // Only a field of exactly one character changes the mask: "*" gives '*', while an empty field
    // or "ab" keeps the current one.
    const QString mask = FieldAt(r, 12).trimmed();
    if (mask.size() == 1) box->SetMask(mask.at(0));
    SetFontSize(box, FieldAt(r, 6));
    SetFontName(screen, box, FieldAt(r, 5));
    SetColor(box, FieldAt(r, 3), {QPalette::Base});
    SetColor(box, FieldAt(r, 4), {QPalette::Text});
    // setText emits textChanged, so applying the record also reports a change.
    box->setText(FieldAt(r, 14));
    ApplyPlace(screen, box, r, ObjectKind::Password);
    box->raise();
}

// Every press puts the text into mem0 and [password]; a right press acts at once as the release,
// with the box disabled meanwhile.
void PressPasswordBox(EventRouter& router, int n, QMouseEvent* event) {
    router.SetPassword(n);
    if (event->button() != Qt::RightButton) return;
    // Running field 1 may take the box away; the guarded pointer becomes null then, so it is never
    // re-enabled after deletion.
    QPointer<QWidget> box = router.screen().Object(ObjectKind::Password, n);
    if (box) box->setEnabled(false);
    router.RunField(ObjectKind::Password, n, 1);
    // Stored again so the saved text follows anything field 1 did to the box.
    router.SetPassword(n);
    if (box) box->setEnabled(true);
}

// Ctrl with the left button does what the right press does.
void ReleasePasswordBox(EventRouter& router, int n, QMouseEvent* event) {
    // A plain left release does nothing here.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        router.RunField(ObjectKind::Password, n, 1);
        router.SetPassword(n);
    }
}

void DoubleClickPasswordBox(EventRouter& router, int n) {
    router.SetPassword(n);
    router.TableDoubleClick(ObjectKind::Password, n);
}

bool PasswordBoxKey(EventRouter& router, int n, QKeyEvent* event) {
    router.SetPassword(n);
    // A true result stops QLineEdit from seeing the key.
    return router.TableKeyPress(ObjectKind::Password, n, event);
}

void PasswordBoxChanged(EventRouter& router, int n) {
    router.SetPassword(n);
}

void FocusPasswordBox(ScreenGen& screen, const Command&) {
    // Always box 1, whatever the argument says.
    if (QWidget* box = screen.Object(ObjectKind::Password, 1)) box->setFocus(Qt::OtherFocusReason);
}

// passfoc= ignores its argument; the other three act on the box named there.
constexpr ScreenCommandEntry kPasswordCommands[] = {
    {"passon=", ShowObject<ObjectKind::Password>},
    {"passoff=", HideObject<ObjectKind::Password>},
    {"passpop=", ToggleObject<ObjectKind::Password>},
    {"passfoc=", FocusPasswordBox},
};

}  // namespace

const KindModule kPasswordBoxModule{
    .kind = ObjectKind::Password,
    .make = MakePasswordBox,
    .apply = ApplyPasswordBox,
    .press = PressPasswordBox,
    .release = ReleasePasswordBox,
    .doubleClick = DoubleClickPasswordBox,
    .keyPress = PasswordBoxKey,
    .changed = PasswordBoxChanged,
    .commands = kPasswordCommands,
};

}  // namespace kov::screen
