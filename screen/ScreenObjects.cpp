// What the command language reads and changes in the screen's objects through ScreenAccess, and the
// removal of objects (delobj=).
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "core/runtime/Runtime.h"
#include "screen/ScreenGen.h"

#include "screen/ObjectFields.h"
#include "screen/ScreenWindow.h"
#include "screen/kinds/Kinds.h"

namespace kov {

using namespace screen;

namespace {

constexpr QLatin1String kDeletedMark("||||");

// The spec-record list of a kind word, for kinds with or without a control here; nullptr for the
// password box and for words that are no kind.
const KindInfo* RecordKind(const QString& kindWord) {
    for (int k = 0; k < kObjectKindCount; ++k) {
        const KindInfo& info = KindOf(ObjectKind(k));
        if (kindWord == QLatin1String(info.word)) return &info;
    }
    return nullptr;
}

}  // namespace

bool ScreenGen::HasTextBox(int n) const {
    return Exists(Kind::Text, n);
}

QString ScreenGen::TextBoxText(int n) const {
    return HasTextBox(n) ? ObjectTextOf(Object(Kind::Text, n)) : QString();
}

void ScreenGen::SetTextBoxText(int n, const QString& text) {
    if (HasTextBox(n)) SetObjectText(Object(Kind::Text, n), text);
}

int ScreenGen::TextBoxCursor(int n) const {
    const auto* box = qobject_cast<const QPlainTextEdit*>(HasTextBox(n) ? Object(Kind::Text, n) : nullptr);
    if (!box) return 0;
    // The box holds bare line feeds; the texts commands see have CR LF.
    const int position = box->textCursor().position();
    return position + int(box->toPlainText().left(position).count(QLatin1Char('\n')));
}

void ScreenGen::SetTextBoxRememberedText(int n, const QString& text) {
    SpecRecord* record = HasTextBox(n) ? Record(Kind::Text, n) : nullptr;
    if (record && record->size() >= 22) (*record)[21] = text;
}

void ScreenGen::RestoreTextBoxLook(int n) {
    QWidget* box = HasTextBox(n) ? Object(Kind::Text, n) : nullptr;
    const SpecRecord* record = box ? Record(Kind::Text, n) : nullptr;
    if (!record) return;
    SetFontSize(box, FieldAt(*record, 6));
    SetFontName(*this, box, FieldAt(*record, 5));
    SetColor(box, FieldAt(*record, 4), {QPalette::Text});
}

void ScreenGen::SetLabelRememberedCaption(int n, const QString& caption) {
    SpecRecord* record = HasLabel(n) ? Record(Kind::Label, n) : nullptr;
    if (record && record->size() >= 2) (*record)[1] = caption;
}

void ScreenGen::InsertIntoTextBox(int n, const QString& text) {
    auto* box = qobject_cast<QPlainTextEdit*>(HasTextBox(n) ? Object(Kind::Text, n) : nullptr);
    if (!box) return;
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor = box->textCursor();
    cursor.insertText(plain);
    box->setTextCursor(cursor);
}

bool ScreenGen::HasLabel(int n) const {
    return Exists(Kind::Label, n);
}

bool ScreenGen::HasComboBox(int n) const {
    return Exists(Kind::Combo, n);
}

void ScreenGen::ClearCombo(int n) {
    auto* combo = qobject_cast<QComboBox*>(HasComboBox(n) ? Object(Kind::Combo, n) : nullptr);
    if (!combo) return;
    combo->clear();
    combo->setEditText(QString());
}

void ScreenGen::AddComboItem(int n, const QString& text, int position) {
    auto* combo = qobject_cast<QComboBox*>(HasComboBox(n) ? Object(Kind::Combo, n) : nullptr);
    if (!combo) return;
    // Adding never changes what the box shows.
    const QString shown = combo->currentText();
    combo->insertItem(position < 0 || position > combo->count() ? combo->count() : position, text);
    combo->setEditText(shown);
}

void ScreenGen::SetComboText(int n, const QString& text) {
    if (HasComboBox(n)) SetObjectText(Object(Kind::Combo, n), text);
}

QString ScreenGen::ComboText(int n) const {
    return HasComboBox(n) ? ObjectTextOf(Object(Kind::Combo, n)) : QString();
}

void ScreenGen::SetPasswordBoxText(const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(Object(Kind::Password, 1))) box->setText(text);
}

void ScreenGen::Repaint() {
    window_->repaint();
}

int ScreenGen::KnownCount(const QString& kindWord) {
    Kind kind;
    if (KindFromWord(kindWord, &kind)) return Count(kind);
    const KindInfo* info = RecordKind(kindWord);
    return info ? int(spec_.Objects(info->kind).size()) : 0;
}

void ScreenGen::DeleteObject(int n, const QString& kindWord) {
    runtime_.state().Mem(0).clear();
    Kind kind;
    if (KindFromWord(kindWord, &kind)) {
        // The password box is never deleted.
        if (kind == Kind::Password || !Exists(kind, n)) return;
        QWidget* object = Object(kind, n);
        objects_[size_t(kind)][size_t(n)] = nullptr;
        object->hide();
        // The object's own event may be running this command: the control goes once it returns.
        object->deleteLater();
        SpecRecord* record = Record(kind, n);
        if (record && !record->isEmpty()) (*record)[0] = kDeletedMark;
        return;
    }
    // Kinds without a control here: their records are all there is to delete. Data controls are
    // never deleted.
    const KindInfo* info = RecordKind(kindWord);
    if (!info || info->kind == ObjectKind::DataControl) return;
    QList<SpecRecord>& records = spec_.Objects(info->kind);
    if (n < 1 || n > records.size()) return;
    SpecRecord& record = records[n - 1];
    if (record.isEmpty()) record.append(QString());
    record[0] = kDeletedMark;
}

}  // namespace kov
