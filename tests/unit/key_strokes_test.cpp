#include <gtest/gtest.h>

#include "core/platform/KeyStrokes.h"

namespace kov::test {
namespace {

// Written as key names with their held modifiers: "^a" is Ctrl+a, "+%F4" Shift+Alt+F4.
QString Written(const QList<KeyStroke>& strokes) {
    QStringList out;
    for (const KeyStroke& s : strokes)
        out << QString::fromLatin1(s.shift ? "+" : "") + QString::fromLatin1(s.ctrl ? "^" : "") +
                   QString::fromLatin1(s.alt ? "%" : "") + s.key;
    return out.join(QLatin1Char(' '));
}

TEST(KeyStrokes, UsualNotation) {
    const std::pair<const char*, const char*> cases[] = {
        {"ab", "a b"},
        {"^s{ENTER}", "^s ENTER"},
        {"%{F4}", "%F4"},
        {"+(ab)c", "+a +b c"},            // a group holds the modifier; c is plain again
        {"{+}{^}{%}{~}{{}{}}", "+ ^ % ~ { }"},  // braced specials type themselves
        {"~{TAB 3}", "ENTER TAB TAB TAB"},
        {"{enter}{Esc}{del}", "ENTER ESC DELETE"},  // any case, older spellings
        {"{x 2}", "x x"},
        {"{NOSUCH}{", "{ N O S U C H } {"},  // typed as it stands
        {"", ""},
    };
    for (const auto& [keys, expected] : cases)
        EXPECT_EQ(Written(ParseKeyStrokes(QString::fromLatin1(keys))), QString::fromLatin1(expected)) << keys;
}

}  // namespace
}  // namespace kov::test
