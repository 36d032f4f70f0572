// The password box ("passspec="): one masked line, re-specified by every line; never saved.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>

#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/Kinds.h"

namespace kov::screen {

namespace {

// The masking character comes from the style.
class MaskStyle : public QProxyStyle {
public:
    QChar mask = QChar(0x25CF);
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

class PasswordWidget : public QLineEdit {
public:
    PasswordWidget(ScreenGen& screen, int n, QWidget* parent) : QLineEdit(parent), screen_(screen), n_(n) {
        setEchoMode(QLineEdit::Password);
        setContextMenuPolicy(Qt::NoContextMenu);
        setMouseTracking(true);
        style_ = new MaskStyle;
        style_->setParent(this);
        setStyle(style_);
        connect(this, &QLineEdit::textChanged, this,
                [this] { screen_.router().TextChanged(Kind::Password, n_); });
    }

    void SetMask(QChar mask) {
        style_->mask = mask;
        update();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!screen_.router().KeyPress(Kind::Password, n_, event)) QLineEdit::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        QLineEdit::mousePressEvent(event);
        event->accept();
        screen_.router().Press(Kind::Password, n_, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        event->accept();
        screen_.router().Release(Kind::Password, n_, event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QLineEdit::mouseDoubleClickEvent(event);
        screen_.router().DoubleClick(Kind::Password, n_);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QLineEdit::mouseMoveEvent(event);
        screen_.router().Move(Kind::Password, n_, event);
    }

private:
    ScreenGen& screen_;
    const int n_;
    MaskStyle* style_;
};

}  // namespace

QWidget* MakePasswordBox(ScreenGen& screen, int n, QWidget* parent) {
    return new PasswordWidget(screen, n, parent);
}

void ApplyPasswordBox(ScreenGen& screen, int n) {
    auto* box = static_cast<PasswordWidget*>(screen.Object(Kind::Password, n));
    const SpecRecord* record = screen.Record(Kind::Password, n);
    if (!box || !record) return;
    const SpecRecord& r = *record;
    const QString mask = FieldAt(r, 12).trimmed();
    if (mask.size() == 1) box->SetMask(mask.at(0));
    SetContainer(screen, box, FieldAt(r, 15));
    SetFontSize(box, FieldAt(r, 6));
    SetFontName(screen, box, FieldAt(r, 5));
    SetColor(box, FieldAt(r, 3), {QPalette::Base});
    SetColor(box, FieldAt(r, 4), {QPalette::Text});
    box->setText(FieldAt(r, 14));
    SetHeight(box, FieldAt(r, 8));
    SetLeft(box, FieldAt(r, 9));
    SetTop(box, FieldAt(r, 10));
    SetWidth(box, FieldAt(r, 11));
    SetTip(box, FieldAt(r, 2));
    box->raise();
}

void RegisterPasswordCommands(Dispatcher& dispatcher, ScreenGen& screen) {
    RegisterVisibility(dispatcher, screen, Kind::Password, "pass");
    RegisterOn(dispatcher, screen, "passfoc=", [](ScreenGen& s, const Command&) {
        if (QWidget* box = s.Object(Kind::Password, 1)) box->setFocus(Qt::OtherFocusReason);
    });
}

}  // namespace kov::screen
