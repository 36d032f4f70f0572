// What the command language reads and changes in the screen's objects through ScreenAccess.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "core/runtime/Runtime.h"
#include "screen/ScreenGen.h"

#include "screen/ObjectFields.h"
#include "screen/ScreenWindow.h"
#include "screen/kinds/KindModule.h"

namespace kov {

using namespace screen;

// Every accessor below checks Exists before calling Object or Record, so a number that names no
// text box yields an empty string, zero or no change.
bool ScreenGen::HasTextBox(int n) const {
    return Exists(ObjectKind::Text, n);
}

QString ScreenGen::TextBoxText(int n) const {
    return HasTextBox(n) ? ObjectTextOf(Object(ObjectKind::Text, n)) : QString();
}

void ScreenGen::SetTextBoxText(int n, const QString& text) {
    if (HasTextBox(n)) SetObjectText(Object(ObjectKind::Text, n), text);
}

int ScreenGen::TextBoxCursor(int n) const {
    const auto* box =
        qobject_cast<const QPlainTextEdit*>(HasTextBox(n) ? Object(ObjectKind::Text, n) : nullptr);
    // A text box that is not a QPlainTextEdit also reports 0.
    if (!box) return 0;
    // The box holds bare line feeds; the texts commands see have CR LF.
    const int position = box->textCursor().position();
    // Each line feed before the cursor adds one for its CR. Example: box text "ab\ncd" with the
    // cursor after 'c' is at 4; "ab\nc" holds one '\n', so 5 comes back, the place after 'c' in
    // "ab\r\ncd".
    return position + int(box->toPlainText().left(position).count(QLatin1Char('\n')));
}

void ScreenGen::SetTextBoxRememberedText(int n, const QString& text) {
    SpecRecord* record = HasTextBox(n) ? Record(ObjectKind::Text, n) : nullptr;
    // Only a record of at least 22 fields takes the text in field 21; a shorter record stays as it
    // is.
    if (record && record->size() >= 22) (*record)[21] = text;
}

void ScreenGen::RestoreTextBoxLook(int n) {
    QWidget* box = HasTextBox(n) ? Object(ObjectKind::Text, n) : nullptr;
    const SpecRecord* record = box ? Record(ObjectKind::Text, n) : nullptr;
    if (!record) return;
    // The record's fields 6, 5 and 4 give the font size, font name and text colour.
    SetFontSize(box, FieldAt(*record, 6));
    SetFontName(*this, box, FieldAt(*record, 5));
    SetColor(box, FieldAt(*record, 4), {QPalette::Text});
}

void ScreenGen::SetLabelRememberedCaption(int n, const QString& caption) {
    SpecRecord* record = HasLabel(n) ? Record(ObjectKind::Label, n) : nullptr;
    // The caption goes in field 1 only when the record has at least two fields.
    if (record && record->size() >= 2) (*record)[1] = caption;
}

void ScreenGen::InsertIntoTextBox(int n, const QString& text) {
    auto* box = qobject_cast<QPlainTextEdit*>(HasTextBox(n) ? Object(ObjectKind::Text, n) : nullptr);
    if (!box) return;
    QString plain = text;
    // CR LF is replaced before lone CR; the other order would turn each CR LF into two line feeds.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor = box->textCursor();
    cursor.insertText(plain);
    // textCursor returns a copy, so the moved cursor is written back to leave the caret after the
    // inserted text.
    box->setTextCursor(cursor);
}

bool ScreenGen::HasLabel(int n) const {
    return Exists(ObjectKind::Label, n);
}

bool ScreenGen::HasComboBox(int n) const {
    return Exists(ObjectKind::Combo, n);
}

void ScreenGen::ClearCombo(int n) {
    auto* combo = qobject_cast<QComboBox*>(HasComboBox(n) ? Object(ObjectKind::Combo, n) : nullptr);
    if (!combo) return;
    combo->clear();
    // clear() drops the items; setEditText also empties the editable line.
    combo->setEditText(QString());
}

void ScreenGen::AddComboItem(int n, const QString& text, int position) {
    AddComboItems(n, QStringList{text}, position);
}

void ScreenGen::AddComboItems(int n, const QStringList& items, int position) {
    if (HasComboBox(n)) screen::AddComboItems(Object(ObjectKind::Combo, n), items, position);
}

bool ScreenGen::HasGrid(int n) const {
    return objects_.Exists(ObjectKind::Grid, n);
}

void ScreenGen::FillGridFromText(int grid, const QString& text) {
    screen::FillGridFromText(*this, grid, text);
}

void ScreenGen::LoadGridFromFile(const QString& file, int grid) {
    screen::FillGridFromFile(*this, grid, file);
}

void ScreenGen::SetComboText(int n, const QString& text) {
    if (HasComboBox(n)) SetObjectText(Object(ObjectKind::Combo, n), text);
}

QString ScreenGen::ComboText(int n) const {
    return HasComboBox(n) ? ObjectTextOf(Object(ObjectKind::Combo, n)) : QString();
}

void ScreenGen::SetPasswordBoxText(const QString& text) {
    // Only password object 1 is addressed, and the text goes in only when that object is a
    // QLineEdit.
    if (auto* box = qobject_cast<QLineEdit*>(Object(ObjectKind::Password, 1))) box->setText(text);
}

void ScreenGen::Repaint() {
    window_->repaint();
}

}  // namespace kov
