// Combo boxes ("combspec="): choosing an item or "=" runs field 1, Enter runs field 12.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/Kinds.h"

namespace kov::screen {

namespace {

class ComboWidget : public QComboBox {
public:
    ComboWidget(ScreenGen& screen, int n, QWidget* parent) : QComboBox(parent), screen_(screen), n_(n) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        connect(this, &QComboBox::activated, this, [this](int) { screen_.router().ComboChosen(n_); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (screen_.router().KeyPress(Kind::Combo, n_, event)) return;
        QComboBox::keyPressEvent(event);
        // Function keys pressed in a combo box run nothing, not even on the picture beneath.
        if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12) event->accept();
    }

private:
    ScreenGen& screen_;
    const int n_;
};

}  // namespace

QWidget* MakeComboBox(ScreenGen& screen, int n, QWidget* parent) {
    return new ComboWidget(screen, n, parent);
}

void ApplyComboBox(ScreenGen& screen, int n) {
    auto* combo = static_cast<QComboBox*>(screen.Object(Kind::Combo, n));
    const SpecRecord* record = screen.Record(Kind::Combo, n);
    if (!combo || !record) return;
    const SpecRecord& r = *record;
    SetContainer(screen, combo, FieldAt(r, 14));
    SetColor(combo, FieldAt(r, 2), {QPalette::Base, QPalette::Button});
    SetColor(combo, FieldAt(r, 3), {QPalette::Text, QPalette::ButtonText});
    SetFontName(screen, combo, FieldAt(r, 4));
    SetFontSize(combo, FieldAt(r, 5));
    SetBold(combo, FieldAt(r, 6));
    SetItalic(combo, FieldAt(r, 7));
    // Field 8 (height) is kept only: a combo box is as high as its font makes it.
    combo->resize(combo->width(), combo->sizeHint().height());
    SetLeft(combo, FieldAt(r, 9));
    SetTop(combo, FieldAt(r, 10));
    SetWidth(combo, FieldAt(r, 11));
    SetTip(combo, FieldAt(r, 13));
}

void FinishNewComboBox(ScreenGen& screen, int n) {
    auto* combo = static_cast<QComboBox*>(screen.Object(Kind::Combo, n));
    if (!combo) return;
    combo->insertItem(0, QStringLiteral("KOV"));
    combo->insertItem(0, QStringLiteral("Combo") + QString::number(n));
    combo->setCurrentIndex(-1);
    combo->raise();
}

}  // namespace kov::screen
