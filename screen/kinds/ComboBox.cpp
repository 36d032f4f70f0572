// Combo boxes ("combspec="): choosing an item or "=" runs field 1, Enter runs field 12.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <QFile>
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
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

namespace {

QComboBox* ComboAt(ScreenGen& screen, int n) {
    return static_cast<QComboBox*>(screen.Object(Kind::Combo, n));
}

// The lines of a file, each inserted at the top and made the text: the last line ends up first.
void FillComboFromFile(ScreenGen& screen, const QString& name) {
    const QString found = LocateFile(screen.runtime(), name.trimmed());
    QComboBox* combo = ComboAt(screen, screen.runtime().state().currentCombo);
    if (found.isEmpty() || !combo) return;
    QFile file(MapPath(found));
    if (!file.open(QIODevice::ReadOnly)) return;
    QStringList lines = DecodeFileText(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    combo->clear();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        combo->insertItem(0, line);
        combo->setEditText(line);
    }
}

}  // namespace

void RegisterComboCommands(Dispatcher& dispatcher, ScreenGen& screen) {
    RegisterVisibility(dispatcher, screen, Kind::Combo, "comb");
    RegisterOn(dispatcher, screen, "selcomb=", [](ScreenGen& s, const Command& c) {
        if (const int n = ExistingNumber(s, Kind::Combo, c.argument)) s.runtime().state().currentCombo = n;
    });
    RegisterOn(dispatcher, screen, "combclr=", [](ScreenGen& s, const Command& c) {
        const int n = ExistingNumber(s, Kind::Combo, c.argument);
        if (!n) return;
        s.runtime().state().currentCombo = n;
        ComboAt(s, n)->clear();
        ComboAt(s, n)->setEditText(QString());
    });
    RegisterOn(dispatcher, screen, "comb2=", [](ScreenGen& s, const Command& c) {
        const int semicolon = int(c.argument.indexOf(QLatin1Char(';')));
        const int n = ExistingNumber(s, Kind::Combo, semicolon < 0 ? c.argument : c.argument.left(semicolon));
        if (!n) return;
        const QString text = ComboAt(s, n)->currentText();
        if (semicolon < 0) {
            s.runtime().state().Mem(0) = text;
        } else if (const int k = ExistingNumber(s, Kind::Text, c.argument.mid(semicolon + 1))) {
            s.SetTextBoxText(k, text);
        }
    });
    RegisterOn(dispatcher, screen, "combfrom=", [](ScreenGen& s, const Command& c) {
        const int semicolon = int(c.argument.indexOf(QLatin1Char(';')));
        const int n = ExistingNumber(s, Kind::Combo, semicolon < 0 ? c.argument : c.argument.left(semicolon));
        if (!n) return;
        if (semicolon < 0) {
            ComboAt(s, n)->insertItem(0, s.runtime().state().Mem(0));
        } else if (const int k = ExistingNumber(s, Kind::Text, c.argument.mid(semicolon + 1))) {
            ComboAt(s, n)->insertItem(0, s.TextBoxText(k));
        }
    });
    RegisterOn(dispatcher, screen, "combin=", [](ScreenGen& s, const Command& c) {
        const int semicolon = int(c.argument.indexOf(QLatin1Char(';')));
        const int n = ExistingNumber(s, Kind::Combo, semicolon < 0 ? c.argument : c.argument.left(semicolon));
        if (!n) return;
        s.runtime().state().currentCombo = n;
        QString source = semicolon < 0 ? c.argument : c.argument.mid(semicolon + 1);
        if (source.contains(QLatin1String("open"), Qt::CaseInsensitive)) {
            const QString filter = QStringLiteral("Graphic files|*.bmp;*.jpg;*.gif;*.wmf;|All files|*.*");
            s.runtime().state().Var(Variable::Prompt) = filter;
            source = s.platform().OpenFileDialog(QStringLiteral("Open"), filter, s.runtime().ProgramFolder());
            if (source.isEmpty()) return;
        }
        if (source.startsWith(QLatin1String("@@"))) source.remove(0, 2);
        FillComboFromFile(s, source);
    });
}

}  // namespace kov::screen
