#include "core/process/ScreenSpec.h"

#include "core/process/ProcessText.h"
#include "core/text/Number.h"

namespace kov {

namespace {

constexpr KindInfo kKinds[kObjectKindCount] = {
    {ObjectKind::Button, "butn", "butnspec=", 14, 399},
    {ObjectKind::Label, "labl", "lblspec=", 16, 399},
    {ObjectKind::Text, "text", "txtspec=", 24, 399},
    {ObjectKind::Image, "imag", "imgspec=", 11, 399},
    {ObjectKind::Combo, "comb", "combspec=", 14, 399},
    {ObjectKind::ListBox, "list", "listbspec=", 19, 399},
    {ObjectKind::Grid, "grid", "gridspec=", 23, 399},
    {ObjectKind::Tree, "tree", "treespec=", 20, 399},
    {ObjectKind::Picture, "pict", "picspec=", 17, 399},
    {ObjectKind::Check, "chec", "checkspec=", 21, 399},
    {ObjectKind::Option, "optn", "optionspec=", 21, 399},
    {ObjectKind::Slider, "slid", "slidespec=", 14, 399},
    {ObjectKind::Web, "webo", "webspec=", 26, 99},
    {ObjectKind::DataControl, "tdat", "tdatspec=", 12, 399},
};

}  // namespace

const KindInfo& KindOf(ObjectKind kind) {
    return kKinds[int(kind)];
}

const KindInfo* KindByKey(const QString& key) {
    for (const KindInfo& info : kKinds) {
        if (key == QLatin1String(info.key)) return &info;
    }
    // Older writers named grids by these keys.
    if (key == QLatin1String("makegrid=") || key == QLatin1String("listvspec="))
        return &kKinds[int(ObjectKind::Grid)];
    return nullptr;
}

SpecRecord SplitSpecFields(const QString& textAfterKey, int fieldCount) {
    SpecRecord record;
    record.reserve(fieldCount);
    qsizetype start = 0;
    while (record.size() < fieldCount) {
        const qsizetype comma = textAfterKey.indexOf(QLatin1Char(','), start);
        if (comma < 0) {
            record.append(textAfterKey.mid(start));
            break;
        }
        record.append(textAfterKey.mid(start, comma - start));
        start = comma + 1;
    }
    while (record.size() < fieldCount) record.append(QString());
    return record;
}

SpecRecord RecordFromSpecLine(ObjectKind kind, const QString& line) {
    const QString trimmed = process::TrimBlanks(line);
    const QLatin1String key(KindOf(kind).key);
    const qsizetype at = trimmed.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    return SplitSpecFields(trimmed.mid(at + key.size()), KindOf(kind).fieldCount);
}

int WindowDimension(const QString& field, int displayTwips) {
    QString text = field.toLower();
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1String("screen"), QString::number(qint64(displayTwips) + 300));
    return ReadInteger(text);
}

bool IsDeletedRecord(const SpecRecord& record) {
    return !record.isEmpty() && record.first().contains(QLatin1String("||||"));
}

bool IsScreen(const ScreenSpec& spec) {
    return !spec.preList.isEmpty() || !spec.Objects(ObjectKind::Text).isEmpty() ||
           !spec.Objects(ObjectKind::Image).isEmpty() || !spec.Objects(ObjectKind::Label).isEmpty() ||
           !spec.Objects(ObjectKind::Button).isEmpty();
}

}  // namespace kov
