// Labels ("lblspec="): right release runs the items of field 1, a double click those of field 14.
#include <QLabel>
#include <QMouseEvent>

#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/Kinds.h"

namespace kov::screen {

namespace {

class LabelWidget : public QLabel {
public:
    LabelWidget(ScreenGen& screen, int n, QWidget* parent) : QLabel(parent), screen_(screen), n_(n) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        screen_.router().Press(Kind::Label, n_, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        screen_.router().Release(Kind::Label, n_, event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        event->accept();
        screen_.router().DoubleClick(Kind::Label, n_);
    }

private:
    ScreenGen& screen_;
    const int n_;
};

}  // namespace

QWidget* MakeLabel(ScreenGen& screen, int n, QWidget* parent) {
    return new LabelWidget(screen, n, parent);
}

void ApplyLabel(ScreenGen& screen, int n) {
    auto* label = static_cast<QLabel*>(screen.Object(Kind::Label, n));
    const SpecRecord* record = screen.Record(Kind::Label, n);
    if (!label || !record) return;
    const SpecRecord& r = *record;
    SetContainer(screen, label, FieldAt(r, 16));
    label->setText(FieldAt(r, 2));
    label->setEnabled(true);
    const bool transparent = FieldAt(r, 3).contains(QLatin1String("trans"), Qt::CaseInsensitive);
    label->setAutoFillBackground(!transparent);
    if (!transparent) SetColor(label, FieldAt(r, 3), {QPalette::Window});
    SetColor(label, FieldAt(r, 7), {QPalette::WindowText});
    SetFontName(screen, label, FieldAt(r, 4));
    SetFontSize(label, FieldAt(r, 5));
    SetBold(label, FieldAt(r, 6));
    SetUnderline(label, FieldAt(r, 8));
    SetItalic(label, FieldAt(r, 9));
    SetHeight(label, FieldAt(r, 10));
    SetLeft(label, FieldAt(r, 11));
    SetTop(label, FieldAt(r, 12));
    SetWidth(label, FieldAt(r, 13));
    if (n > 0) label->setVisible(true);
    SetTip(label, FieldAt(r, 15));
    label->update();
}

void RegisterLabelCommands(Dispatcher& dispatcher, ScreenGen& screen) {
    RegisterVisibility(dispatcher, screen, Kind::Label, "label");
    RegisterOn(dispatcher, screen, "banon=", [](ScreenGen& s, const Command& c) {
        const QString argument = c.argument.trimmed();
        const qsizetype semicolon = argument.indexOf(QLatin1Char(';'));
        if (semicolon < 0) return;
        const int n = ExistingNumber(s, Kind::Label, argument.left(semicolon));
        if (!n) return;
        QString source = argument.mid(semicolon + 1);
        if (source.startsWith(QLatin1String("open"), Qt::CaseInsensitive)) {
            const QString filter = QStringLiteral("Text files|*.txt;*.lst;*.ini;*.prc;*.mnu;|All files|*.*");
            s.runtime().state().Var(Variable::Prompt) = filter;
            source = s.platform().OpenFileDialog(QStringLiteral("Open"), filter, s.runtime().ProgramFolder());
            if (source.isEmpty()) return;
        }
        // The clipboard source shows the clipboard's text: a banner of the word "clip" helps nobody.
        if (source.startsWith(QLatin1String("clip"), Qt::CaseInsensitive)) source = s.platform().ClipboardText();
        if (!LocateFile(s.runtime(), source).isEmpty()) {
            source = ReadWholeFile(s.runtime(), source);
            source.replace(QLatin1String("\r\n"), QLatin1String(" "));
            source.replace(QLatin1Char('\n'), QLatin1Char(' '));
            source.replace(QLatin1Char('\t'), QLatin1String("    "));
            source.replace(QString(8, QLatin1Char(' ')), QLatin1String(" "));
        }
        if (source.isEmpty()) return;
        s.StartBanner(static_cast<QLabel*>(s.Object(Kind::Label, n)), source, 160);
    });
    RegisterOn(dispatcher, screen, "banoff=", [](ScreenGen& s, const Command&) { s.StopBanner(); });
}

}  // namespace kov::screen
