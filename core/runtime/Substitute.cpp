#include <array>

#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"

namespace kov {

namespace {

// Stand-ins that keep the command names mem0in= and mem0out= out of the memory passes. Eight letters,
// no "mem", no bracket: nothing a process file writes.
const QLatin1String kMem0In("mem0in");
const QLatin1String kMem0Out("mem0out");
const QLatin1String kMarkerIn("qzjxkvwi");
const QLatin1String kMarkerOut("qzjxkvwo");

// In their replacement order, matching enum Variable.
const std::array<QLatin1String, kVariableCount> kVariableNames = {
    QLatin1String("[table]"),      QLatin1String("[currobj]"),      QLatin1String("[currindex]"),
    QLatin1String("[password]"),   QLatin1String("[user]"),         QLatin1String("[userpw]"),
    QLatin1String("[webindex]"),   QLatin1String("[webno]"),        QLatin1String("[currentproc]"),
    QLatin1String("[prompt]"),     QLatin1String("[username]"),     QLatin1String("[userprofile]"),
    QLatin1String("[userdomain]"), QLatin1String("[computername]"), QLatin1String("[temp]"),
    QLatin1String("[os]"),         QLatin1String("[path]"),         QLatin1String("[drive]"),
    QLatin1String("[root]"),       QLatin1String("[name]"),         QLatin1String("[extent]")};

const std::array<QLatin1String, kMemoryCount> kMemoryNames = {
    QLatin1String("mem0"),  QLatin1String("mem1"),  QLatin1String("mem2"),  QLatin1String("mem3"),
    QLatin1String("mem4"),  QLatin1String("mem5"),  QLatin1String("mem6"),  QLatin1String("mem7"),
    QLatin1String("mem8"),  QLatin1String("mem9"),  QLatin1String("mem10"), QLatin1String("mem11"),
    QLatin1String("mem12"), QLatin1String("mem13"), QLatin1String("mem14"), QLatin1String("mem15"),
    QLatin1String("mem16"), QLatin1String("mem17"), QLatin1String("mem18"), QLatin1String("mem19"),
    QLatin1String("mem20"), QLatin1String("mem21"), QLatin1String("mem22")};

// The search order of the memory passes: two-digit names before mem1 and mem2 so that "mem12" is
// never taken for mem1 followed by "2".
constexpr std::array<int, kMemoryCount> kPassOrder = {0,  22, 21, 20, 19, 18, 17, 16, 15, 13, 14, 12,
                                                      11, 10, 1,  2,  3,  4,  5,  6,  7,  8,  9};

// A memory text that names its own memory more than once multiplies with every pass; past this length
// the passes stop instead of exhausting memory.
constexpr qsizetype kMaxSubstitutedLength = qsizetype(1) << 24;

bool IsLetter(char16_t c, char lower) {
    return (c | 0x20) == lower;
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// One bit per memory whose name occurs: mem0 in lower case only, the others in any letter case.
quint32 MemoryNamesPresent(const QString& text) {
    quint32 present = 0;
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i + 3 < size; ++i) {
        if (!IsLetter(data[i], 'm') || !IsLetter(data[i + 1], 'e') || !IsLetter(data[i + 2], 'm')) continue;
        if (!IsDigit(data[i + 3])) continue;
        const int first = data[i + 3] - u'0';
        if (first == 0) {
            if (data[i] == u'm' && data[i + 1] == u'e' && data[i + 2] == u'm') present |= 1u;
            continue;
        }
        present |= 1u << first;
        if (i + 4 < size && IsDigit(data[i + 4])) {
            const int both = first * 10 + (data[i + 4] - u'0');
            if (both < kMemoryCount) present |= 1u << both;
        }
    }
    return present;
}

// One bit per variable whose bracketed name occurs.
quint32 VariableNamesPresent(const QString& text) {
    quint32 present = 0;
    for (qsizetype i = text.indexOf(QLatin1Char('[')); i >= 0; i = text.indexOf(QLatin1Char('['), i + 1)) {
        const QStringView rest = QStringView(text).sliced(i);
        for (int v = 0; v < kVariableCount; ++v) {
            if (rest.startsWith(kVariableNames[size_t(v)])) present |= 1u << v;
        }
    }
    return present;
}

// Whether the text holds a bracket or "mem" in any letter case; without either nothing is replaced.
void ScanForNames(const QString& text, bool* bracket, bool* mem) {
    *bracket = false;
    *mem = false;
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == u'[') {
            *bracket = true;
        } else if (i + 2 < size && IsLetter(data[i], 'm') && IsLetter(data[i + 1], 'e') &&
                   IsLetter(data[i + 2], 'm')) {
            *mem = true;
        }
        if (*bracket && *mem) return;
    }
}

}  // namespace

QString Runtime::Substitute(const QString& text) const {
    bool bracket = false, mem = false;
    ScanForNames(text, &bracket, &mem);
    if (!bracket && !mem) return text;

    QString out = text;
    if (mem) {
        if (out.contains(kMem0In)) out.replace(kMem0In, kMarkerIn);
        if (out.contains(kMem0Out)) out.replace(kMem0Out, kMarkerOut);
    }

    if (bracket) {
        // A variable this runtime does not know stays in the text as written.
        const quint32 known = dispatcher_.Table().variables;
        quint32 present = VariableNamesPresent(out) & known;
        for (int v = 0; v < kVariableCount && present != 0; ++v) {
            if (!(present & (1u << v))) continue;
            out.replace(kVariableNames[size_t(v)], state_.variables[size_t(v)]);
            // The value, and the text it joins, are seen by the variables after it.
            present = VariableNamesPresent(out) & known & ~((2u << v) - 1);
        }
    }

    // A variable's value may bring memory names with it, so look again.
    for (int pass = 0; pass < kMemoryCount; ++pass) {
        const quint32 present = MemoryNamesPresent(out);
        if (present == 0) break;
        int found = -1;
        for (int n : kPassOrder) {
            if (present & (1u << n)) {
                found = n;
                break;
            }
        }
        // A name found only with a capital letter is not replaced; the text stays as it is, so every
        // remaining pass would find the same name again.
        const QLatin1String name = kMemoryNames[size_t(found)];
        if (!out.contains(name)) break;
        const QString& value = state_.memory[size_t(found)];
        if (value.size() > name.size() &&
            out.size() + out.count(name) * (value.size() - name.size()) > kMaxSubstitutedLength) {
            KOV_TRACE(QStringLiteral("substitution stopped: text longer than %1 characters")
                          .arg(kMaxSubstitutedLength));
            break;
        }
        out.replace(name, value);
    }

    if (out.contains(kMarkerIn)) out.replace(kMarkerIn, kMem0In);
    if (out.contains(kMarkerOut)) out.replace(kMarkerOut, kMem0Out);
    return out;
}

}  // namespace kov
