/*
 * Turns a key string into a list of strokes, each with its key and the Shift, Ctrl and Alt state
 * it is typed with. Modifiers for the next key live in next and are cleared after every key; a "("
 * moves them into group, which holds until ")". Braces name keys through the key-name set and the
 * alias table, with an optional repeat count.
 */
#include "core/platform/KeyStrokes.h"

#include <QHash>
#include <QSet>

namespace kov {

namespace {

const QSet<QString>& KeyNames() {
    static const QSet<QString> names = [] {
        QSet<QString> set{QStringLiteral("ENTER"),  QStringLiteral("TAB"),    QStringLiteral("ESC"),
                          QStringLiteral("BACKSPACE"), QStringLiteral("DELETE"), QStringLiteral("INSERT"),
                          QStringLiteral("HOME"),   QStringLiteral("END"),    QStringLiteral("PGUP"),
                          QStringLiteral("PGDN"),   QStringLiteral("UP"),     QStringLiteral("DOWN"),
                          QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),  QStringLiteral("SPACE")};
        // F1 to F12 join the 15 fixed names.
        for (int n = 1; n <= 12; ++n) set << QStringLiteral("F%1").arg(n);
        return set;
    }();
    return names;
}

// Older spellings of the same keys.
QString CanonicalName(const QString& name) {
    static const QHash<QString, QString> aliases{
        {QStringLiteral("ESCAPE"), QStringLiteral("ESC")},   {QStringLiteral("BS"), QStringLiteral("BACKSPACE")},
        {QStringLiteral("BKSP"), QStringLiteral("BACKSPACE")}, {QStringLiteral("DEL"), QStringLiteral("DELETE")},
        {QStringLiteral("INS"), QStringLiteral("INSERT")},   {QStringLiteral("RETURN"), QStringLiteral("ENTER")},
    };
    // Looked up after upper-casing, so "{escape}" and "{Esc}" both become ESC.
    return aliases.value(name, name);
}

struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
};

void Add(QList<KeyStroke>& out, const QString& key, Modifiers held, int times = 1) {
    for (int i = 0; i < times; ++i) out.append({key, held.shift, held.ctrl, held.alt});
}

}  // namespace

QList<KeyStroke> ParseKeyStrokes(const QString& keys) {
    QList<KeyStroke> out;
    Modifiers next;           // for the next key only
    Modifiers group;          // held through a "(...)" group
    bool inGroup = false;
    const auto held = [&] {
        return Modifiers{next.shift || group.shift, next.ctrl || group.ctrl, next.alt || group.alt};
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == QLatin1Char('+')) { next.shift = true; continue; }
        if (c == QLatin1Char('^')) { next.ctrl = true; continue; }
        if (c == QLatin1Char('%')) { next.alt = true; continue; }
        // One group level only: a "(" inside a group and a ")" outside one are typed as
        // characters.
        if (c == QLatin1Char('(') && !inGroup) {
            group = next;
            next = {};
            inGroup = true;
            continue;
        }
        if (c == QLatin1Char(')') && inGroup) {
            group = {};
            inGroup = false;
            continue;
        }
        if (c == QLatin1Char('~')) {
            Add(out, QStringLiteral("ENTER"), held());
        } else if (c == QLatin1Char('{')) {
            // "{}}" is a closing brace: the name is at least one character.
            const qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
            // Without a closing brace the "{" is typed alone and the text after it is read
            // normally.
            if (close < 0) {
                Add(out, QString(c), held());
            } else {
                const QString inner = keys.mid(i + 1, close - i - 1);
                const qsizetype blank = inner.lastIndexOf(QLatin1Char(' '));
                bool counted = false;
                // The count is what follows the last blank: "{LEFT 3}" gives LEFT three times.
                // blank > 0 keeps "{ 3}" from counting, and a tail that is not a number leaves the
                // whole inner text as the name.
                const int times = blank > 0 ? inner.mid(blank + 1).toInt(&counted) : 1;
                const QString name = counted ? inner.left(blank) : inner;
                const QString upper = CanonicalName(name.toUpper());
                // A single character is typed as written, in its own case and without aliases, so
                // "{+}" gives "+" and "{a 2}" gives "aa"; counts are held to 0..1000, and 0 types
                // nothing.
                if (name.size() == 1)
                    Add(out, name, held(), counted ? qBound(0, times, 1000) : 1);
                else if (KeyNames().contains(upper))
                    Add(out, upper, held(), counted ? qBound(0, times, 1000) : 1);
                else
                    for (const QChar ch : keys.mid(i, close - i + 1)) Add(out, QString(ch), held());
                // Skips past the "}" whether the name was a key, a character or typed brace by
                // brace.
                i = close;
            }
        } else {
            Add(out, QString(c), held());
        }
        // Reached after every typed key but not after a modifier or bracket, which continue above;
        // a trailing modifier with no key adds no stroke.
        next = {};
    }
    return out;
}

}  // namespace kov
