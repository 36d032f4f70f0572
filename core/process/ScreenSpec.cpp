/*
 * Record helpers for ScreenSpec: cutting spec lines into field lists of a fixed size, reading a
 * window size, and the tests for a deleted record and for a screen.
 */
#include "core/process/ScreenSpec.h"

#include "core/process/ProcessText.h"
#include "core/text/Number.h"

namespace kov {

SpecRecord SplitSpecFields(const QString& textAfterKey, int fieldCount) {
    SpecRecord record;
    record.reserve(fieldCount);
    qsizetype start = 0;
    // With fieldCount 4, "a,b" gives "a", "b", "", "". With fieldCount 2, "a,b,c" gives "a" and
    // "b", and "c" is dropped.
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
    // The key may sit anywhere in the line and in any case; the text before it is ignored.
    const qsizetype at = trimmed.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    return SplitSpecFields(trimmed.mid(at + key.size()), KindOf(kind).fieldCount);
}

int WindowDimension(const QString& field, int displayTwips) {
    QString text = field.toLower();
    text.remove(QLatin1Char(' '));
    // Blanks go first, so "Scr een" also matches. With displayTwips 15000, "screen" becomes
    // "15300"; the qint64 sum keeps a large display size from overflowing int.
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
