/*
 * Checks process files without running them. The lines are cut the way the reader cuts them, and
 * each problem becomes a finding: an error or a warning with its line number. One Linter is used
 * per file. Its Line method sends each line by key to the object, window, menu, pre-list and
 * command checks, which count objects and pictures and track the open menu block. cmd= calls and
 * container numbers are only recorded while reading, because the cmdspec= entry or picture they
 * name may come later in the file. Finish checks them after the last line, and Run then sorts
 * every finding by line. RunCheck and RunCheckOption give this a command-line front that prints
 * the findings and returns an exit status.
 */
#include "core/runtime/Lint.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "core/process/KindTable.h"
#include "core/process/ProcessReader.h"
#include "core/process/ProcessText.h"
#include "core/process/ScreenSpec.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/ProgramSetup.h"
#include "core/runtime/RuntimeState.h"
#include "core/text/CommandText.h"
#include "core/text/Number.h"

namespace kov {

namespace {

// Keys the reader acts on besides the object keys.
const QSet<QString>& OtherKeys() {
    // Built once on first use; every key includes its "=", as Line compares keys.
    static const QSet<QString> keys{
        QStringLiteral("winspec="),   QStringLiteral("frmspec="),   QStringLiteral("datespec="),
        QStringLiteral("passspec="),  QStringLiteral("menuspec="),  QStringLiteral("itemspec="),
        QStringLiteral("smenuspec="), QStringLiteral("sitemspec="), QStringLiteral("cmdspec="),
        QStringLiteral("prespec="),   QStringLiteral("postspec="),  QStringLiteral("postshow="),
        QStringLiteral("poson="),     QStringLiteral("scrollon="),  QStringLiteral("stayontop="),
        QStringLiteral("delwork="),   QStringLiteral("dateon="),    QStringLiteral("moveit="),
        QStringLiteral("iggall="),    QStringLiteral("txt="),       QStringLiteral("img="),
    };
    return keys;
}

bool IsKnownKey(const QString& key) {
    // A key is known when it names an object kind or is one of the other keys above.
    return KindByKey(key) || OtherKeys().contains(key);
}

// Generated files switch a line off by writing x's into its key ("cmdxxxspec=").
bool IsSwitchedOffKey(const QString& key) {
    // Example: "cmdxxxspec=" loses its x's and becomes "cmdspec=", a known key, so it is reported
    // as switched off instead of unknown. At least two x's in a row are required.
    if (!key.contains(QLatin1String("xx"))) return false;
    QString plain = key;
    plain.remove(QLatin1Char('x'));
    return plain != key && IsKnownKey(plain);
}

bool IsCommentKey(const QString& key) {
    // Lines keyed with these markers are treated as comments and draw no finding.
    return key.startsWith(QLatin1String("//")) || key.startsWith(QLatin1String("**")) ||
           key.startsWith(QLatin1Char('\'')) || key.startsWith(QLatin1Char('#')) ||
           key.startsWith(QLatin1Char(';'));
}

// Whether the leading-number rule finds a number at the start of the text (not merely 0 for nothing).
bool ReadsAsNumber(const QString& text) {
    // Examples: " -.5" and "&h1f" read as numbers, while "&hz", "abc" and "+" do not.
    qsizetype pos = 0;
    const qsizetype n = text.size();
    auto blank = [&](qsizetype p) {
        return p < n && (text[p] == QLatin1Char(' ') || text[p] == QLatin1Char('\t') ||
                         text[p] == QLatin1Char('\n'));
    };
    while (blank(pos)) ++pos;
    // A "&h" or "&o" prefix needs its digit right after it; a bare "&h" falls through and fails
    // the digit test at the end.
    if (pos + 2 < n && text[pos] == QLatin1Char('&')) {
        const QChar radix = text[pos + 1].toLower();
        const QChar digit = text[pos + 2].toLower();
        if (radix == QLatin1Char('h'))
            return digit.isDigit() || (digit >= QLatin1Char('a') && digit <= QLatin1Char('f'));
        if (radix == QLatin1Char('o')) return digit >= QLatin1Char('0') && digit <= QLatin1Char('7');
    }
    if (pos < n && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        ++pos;
        while (blank(pos)) ++pos;
    }
    // A single leading dot may stand before the first digit, so ".5" counts.
    if (pos < n && text[pos] == QLatin1Char('.')) ++pos;
    // Only ASCII digits count; other Unicode digits do not start a number.
    return pos < n && text[pos].unicode() < 128 && text[pos].isDigit();
}

bool IsBooleanWord(const QString& text) {
    // Number uses this to turn a non-number into a warning, because such a word silently reads as
    // 0.
    const QString word = process::TrimBlanks(text);
    return word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

bool HoldsMemoryName(const QString& word) {
    // Each occurrence of "mem" is tried. Example: "mem3=" holds a memory name, while "memo=" does
    // not.
    for (qsizetype at = word.indexOf(QLatin1String("mem")); at >= 0;
         at = word.indexOf(QLatin1String("mem"), at + 1)) {
        if (at + 3 < word.size() && word[at + 3].isDigit()) return true;
    }
    return false;
}

QString Shown(const QString& text) {
    // Texts longer than 60 characters are cut to 60 and followed by "..." in messages.
    constexpr int kLongest = 60;
    return QLatin1Char('"') + (text.size() > kLongest ? text.left(kLongest) + QStringLiteral("...") : text) +
           QLatin1Char('"');
}

class Linter {
public:
    Linter(LintFileKind kind, const LintOptions& options, const QString& fileFolder)
        : kind_(kind), options_(options), fileFolder_(fileFolder) {}

    QList<LintFinding> Run(const QString& text);

private:
    // A cmd= call with its trimmed argument, checked against the command table only after every
    // line has been read.
    struct PendingCommand {
        int line;
        QString argument;
    };
    // A container number that must not exceed the number of picture lines in the whole file.
    struct PendingContainer {
        int line;
        int number;
    };

    void Error(int line, const QString& message) { findings_.append({line, LintSeverity::Error, message}); }
    void Warning(int line, const QString& message) {
        findings_.append({line, LintSeverity::Warning, message});
    }

    void Line(int line, const QString& rawLine);
    void ObjectLine(int line, const KindInfo& info, const QString& key, const QString& text);
    void WindowLine(int line, const QString& text);
    void MenuLine(int line, const QString& key, const QString& text);
    void SubMenuLine(int line, const QString& key, const QString& text);
    void PreListEntry(int line, const QString& text);
    void Number(int line, const QString& field, const QString& what);
    void Picture(int line, const QString& field, bool mayBeIcon);
    void Commands(int line, const QString& list);
    void Command(int line, const QString& text);
    bool KnownWord(const QString& word) const;
    bool FileFound(const QString& name) const;
    void CheckCommandLabels();
    void Finish();

    LintFileKind kind_;
    const LintOptions& options_;
    QString fileFolder_;
    QList<LintFinding> findings_;

    // Objects counted so far per kind, indexed by the kind's number; a line over its kind's limit
    // is not counted.
    int counts_[kObjectKindCount] = {};
    int pictures_ = 0;
    int popupMenus_ = 0;
    int openMenuLine_ = 0;  // line of the "menuspec=" whose block is still open; 0: none
    int windowLine_ = 0;
    bool screenContent_ = false;  // a pre-list entry, text box, image button, label or button
    // The trimmed text of every cmdspec= line in file order; entry n of cmd=n is the n-th element.
    QStringList commandTable_;
    QList<PendingCommand> tableCalls_;
    QList<PendingContainer> containers_;
};

QList<LintFinding> Linter::Run(const QString& text) {
    int number = 0;
    // Lines are numbered from 1 in the order SplitProcessLines gives them.
    for (const QString& line : process::SplitProcessLines(text)) Line(++number, line);
    Finish();
    // Finish adds findings for earlier lines after later ones; the stable sort restores line order
    // and keeps the order of findings within one line.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const LintFinding& a, const LintFinding& b) { return a.line < b.line; });
    return findings_;
}

void Linter::Line(int line, const QString& rawLine) {
    // The reader's own cut: no "=" is no line; escapes first, then the key up to the first "=".
    if (!rawLine.contains(QLatin1Char('='))) return;
    const QString expanded = ExpandEscapes(rawLine);
    const qsizetype equals = expanded.indexOf(QLatin1Char('='));
    const QString key = expanded.left(equals + 1).toLower();
    const QString text = expanded.mid(equals + 1);

    if (const KindInfo* info = KindByKey(key)) {
        ObjectLine(line, *info, key, text);
    } else if (key == QLatin1String("passspec=")) {
        // passspec= reaches this branch only when KindByKey has no kind for it; it is then checked
        // as a password object.
        ObjectLine(line, KindOf(ObjectKind::Password), key, text);
    } else if (key == QLatin1String("cmdspec=")) {
        // Stored whole before its commands are checked, so cmd= calls can be matched against it in
        // Finish.
        commandTable_.append(process::TrimBlanks(text));
        Commands(line, text);
    } else if (key == QLatin1String("prespec=")) {
        screenContent_ = true;
        PreListEntry(line, process::TrimBlanks(text));
    } else if (key == QLatin1String("postspec=")) {
        Commands(line, text);
    } else if (key == QLatin1String("menuspec=") || key == QLatin1String("itemspec=")) {
        MenuLine(line, key, text);
    } else if (key == QLatin1String("smenuspec=") || key == QLatin1String("sitemspec=")) {
        SubMenuLine(line, key, text);
    } else if (key == QLatin1String("winspec=")) {
        WindowLine(line, text);
    } else if (IsKnownKey(key) || IsCommentKey(key)) {
        // Switches and the records kept as they are.
    } else if (IsSwitchedOffKey(key)) {
        Warning(line, QStringLiteral("line key %1 is switched off; the line is skipped").arg(Shown(key)));
    } else if (key.startsWith(QLatin1Char(' ')) || key.startsWith(QLatin1Char('\t'))) {
        Error(line, QStringLiteral("blank before the line key %1; the line is skipped").arg(Shown(key.trimmed())));
    } else if (key == QLatin1String("listspec=")) {
        Warning(line, QStringLiteral("listspec= creates nothing; list boxes are listbspec= lines"));
    } else {
        Error(line, QStringLiteral("unknown line key %1; the line is skipped").arg(Shown(key)));
    }
}

void Linter::ObjectLine(int line, const KindInfo& info, const QString& key, const QString& text) {
    if (info.kind == ObjectKind::Picture) ++pictures_;
    if (info.kind == ObjectKind::Text || info.kind == ObjectKind::Image || info.kind == ObjectKind::Label ||
        info.kind == ObjectKind::Button)
        screenContent_ = true;
    // The limit is tested before counting. With a limit of 2, the third line of that kind is
    // reported and skipped, and it leaves the count at 2.
    int& count = counts_[int(info.kind)];
    if (info.listed && count >= info.limit) {
        Error(line, QStringLiteral("more than %1 objects of kind %2; the line is skipped")
                        .arg(info.limit)
                        .arg(QLatin1String(info.word)));
        return;
    }
    ++count;

    const QString fieldsText = process::TrimBlanks(key + text).mid(key.size());
    const SpecRecord record = SplitSpecFields(fieldsText, info.fieldCount);
    // Empty fields past the end are harmless; a field with something in it is dropped unread.
    qsizetype cut = -1;
    // Example: with 3 fields, "a,b,c,d" has its third comma at 5, the rest "d" makes used 4, and
    // "4 fields" is reported; "a,b,c,," leaves used at 3 and is accepted.
    for (int commas = 0; commas < info.fieldCount; ++commas) {
        cut = fieldsText.indexOf(QLatin1Char(','), cut + 1);
        if (cut < 0) break;
    }
    if (cut >= 0) {
        // Fields up to the last one that holds more than blanks.
        const QStringView rest = QStringView(fieldsText).mid(cut + 1);
        qsizetype used = info.fieldCount, fieldsSeen = info.fieldCount;
        for (const QChar c : rest) {
            if (c == QLatin1Char(','))
                ++fieldsSeen;
            else if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
                used = fieldsSeen + 1;
        }
        if (used > info.fieldCount)
            Error(line, QStringLiteral("%1 fields; %2 takes %3, the rest is dropped")
                            .arg(used)
                            .arg(key)
                            .arg(info.fieldCount));
    }
    // Fields are numbered from 1; a field beyond the record reads as empty and so passes the
    // number check.
    auto field = [&record](int n) { return n >= 1 && n <= record.size() ? record[n - 1] : QString(); };

    // The kind's layout says which fields hold numbers, command strings, the picture, the container
    // and the tool tip; fields that are only stored and written back are left alone.
    const KindLayout& roles = info.layout;
    for (int n : roles.numbers)
        if (n) Number(line, field(n), QStringLiteral("field %1").arg(n));
    for (int n : roles.commands)
        if (n) Commands(line, field(n));
    // In a tool tip, whatever follows "::" is a command list and is checked like one.
    if (roles.tip) {
        const QString tip = field(roles.tip);
        const qsizetype at = tip.indexOf(QLatin1String("::"));
        if (at >= 0) Commands(line, tip.mid(at + 2));
    }
    if (roles.picture) Picture(line, field(roles.picture), roles.pictureMayBeIcon);
    if (roles.container) {
        const QString container = field(roles.container);
        Number(line, container, QStringLiteral("field %1").arg(roles.container));
        const int number = ReadInteger(container);
        // Only numbers of 1 or more name a container; 0 or a blank field means none.
        if (number >= 1) containers_.append({line, number});
    }
    // A data control whose data set cannot be found is only warned about, since kov drops the
    // control rather than the screen.
    if (info.kind == ObjectKind::DataControl && !process::TrimBlanks(field(2)).isEmpty() &&
        !FileFound(field(2)))
        Warning(line, QStringLiteral("data set %1 not found; the data control is dropped").arg(Shown(field(2))));
}

void Linter::WindowLine(int line, const QString& text) {
    // Each winspec= is still checked in full; only the earlier line number is kept for the next
    // warning.
    if (windowLine_) Warning(line, QStringLiteral("a second winspec= replaces the one on line %1").arg(windowLine_));
    windowLine_ = line;
    const QStringList items = process::SplitQuotedFields(text);
    // Fields past the window's count are an error only when they hold something besides blanks.
    if (items.size() > kWindowFields && !items.mid(kWindowFields).join(QString()).trimmed().isEmpty())
        Error(line, QStringLiteral("%1 fields; winspec= takes %2, the rest is dropped")
                        .arg(items.size())
                        .arg(kWindowFields));
    auto item = [&items](int n) { return n <= items.size() ? items[n - 1] : QString(); };
    for (int n : {5, 6, 8, 9}) Number(line, item(n), QStringLiteral("field %1").arg(n));
    for (int n : {7, 10}) {
        QString dimension = item(n);
        dimension.remove(QLatin1Char(' '));
        // Fields 7 and 10 may also say "screen" in any case and with blanks anywhere inside, as in
        // "S creen".
        if (dimension.compare(QLatin1String("screen"), Qt::CaseInsensitive) != 0)
            Number(line, item(n), QStringLiteral("field %1").arg(n));
    }
    // Field 1 must be a file; field 11 may also name a built-in icon.
    Picture(line, item(1), false);
    Picture(line, item(11), true);
}

void Linter::MenuLine(int line, const QString& key, const QString& text) {
    if (key == QLatin1String("menuspec=")) {
        // An unclosed block is reported at its own menuspec= line when the next block opens.
        if (openMenuLine_) Error(openMenuLine_, QStringLiteral("menu block without itemspec=endmenu"));
        openMenuLine_ = 0;
        // The count rises even for a block over the limit. That block leaves no open line, so each
        // of its itemspec= lines is reported as outside a menu block.
        if (++popupMenus_ > kPopupMenuLimit) {
            Error(line, QStringLiteral("more than %1 pop-up menus; the block is skipped").arg(kPopupMenuLimit));
            return;
        }
        openMenuLine_ = line;
        Number(line, text, QStringLiteral("the panel count"));
        return;
    }
    // Only the first seven characters are compared, in any case, so "EndMenu,x" also closes the
    // block.
    if (text.left(7).compare(QLatin1String("endmenu"), Qt::CaseInsensitive) == 0) {
        if (!openMenuLine_) Error(line, QStringLiteral("itemspec=endmenu without its menuspec="));
        openMenuLine_ = 0;
        return;
    }
    if (!openMenuLine_) {
        Error(line, QStringLiteral("itemspec= outside a menu block; it builds nothing"));
        return;
    }
    // A plain comma split: field 1 is a command list, field 2 is not checked, and fields 3 to 5
    // must be numbers.
    const QStringList fields = text.split(QLatin1Char(','));
    auto field = [&fields](int n) { return n <= fields.size() ? fields[n - 1] : QString(); };
    Commands(line, field(1));
    Number(line, field(3), QStringLiteral("the flags"));
    Number(line, field(4), QStringLiteral("the panel"));
    Number(line, field(5), QStringLiteral("the identifier"));
}

void Linter::SubMenuLine(int line, const QString& key, const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        // Without a comma, only "sitemspec=endmenu" is accepted; an smenuspec= always needs one.
        if (key == QLatin1String("smenuspec=") || text.trimmed().compare(QLatin1String("endmenu"),
                                                                          Qt::CaseInsensitive) != 0)
            Error(line, QStringLiteral("%1 needs a comma; the line is skipped").arg(key));
        return;
    }
    if (key == QLatin1String("smenuspec=")) {
        // The menu number before the comma must read as 1 or more.
        if (ReadNumber(text.left(comma)) < 1)
            Error(line, QStringLiteral("menu number %1 is below 1; the line is skipped").arg(Shown(text.left(comma))));
        return;
    }
    Commands(line, text.left(comma));
}

void Linter::PreListEntry(int line, const QString& text) {
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const QString key = text.left(equals + 1).toLower();
    // Only a key of which the spec keyword list holds an occurrence makes an object line; if no
    // kind is found for it, nothing further is checked.
    if (equals > 0 && Dispatcher::SpecKeywordList().contains(key)) {
        // Created like a file line, after the screen is filled.
        const KindInfo* info = KindByKey(key);
        if (!info && key == QLatin1String("passspec=")) info = &KindOf(ObjectKind::Password);
        if (info) ObjectLine(line, *info, key, text.mid(equals + 1));
        return;
    }
    Commands(line, text);
}

void Linter::Number(int line, const QString& field, const QString& what) {
    // A blank field passes, because an empty number field is allowed.
    if (process::TrimBlanks(field).isEmpty() || ReadsAsNumber(field)) return;
    if (IsBooleanWord(field))
        Warning(line, QStringLiteral("%1 %2 reads as 0").arg(what, Shown(process::TrimBlanks(field))));
    else
        Error(line, QStringLiteral("%1 %2 is not a number").arg(what, Shown(field)));
}

bool Linter::FileFound(const QString& name) const {
    // Where kov finds it: rooted names as they stand, ".\" names in the current folder, the rest in
    // the program folder. A relative name may also be the checked file's neighbour.
    if (!LocateFileIn(options_.programFolder, name).isEmpty()) return true;
    const QString trimmed = name.trimmed();
    return !IsRootedName(trimmed) && !fileFolder_.isEmpty() && FileExists(fileFolder_ + QLatin1Char('/') + trimmed);
}

void Linter::Picture(int line, const QString& field, bool mayBeIcon) {
    const QString name = field.trimmed();
    if (name.isEmpty() || FileFound(name)) return;
    // An icon name is accepted only where the field allows icons and the caller has supplied an
    // icon test.
    if (mayBeIcon && options_.isIconName && options_.isIconName(name)) return;
    // A name like a file's may be there when the screen runs; a bare word can only be a misspelt
    // icon. Bare numbers are written by the generated screens and show nothing.
    const bool fileLike = name.contains(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
                          name.contains(QLatin1Char('\\'));
    const bool word = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); });
    // Missing file-like names, and any name where no icon is allowed, get a warning; a bare word
    // where an icon is allowed is an error; anything else, such as "3", gets a warning.
    if (fileLike || !mayBeIcon)
        Warning(line, QStringLiteral("picture file %1 not found").arg(Shown(name)));
    else if (word)
        Error(line, QStringLiteral("picture %1 is neither a file nor a built-in icon").arg(Shown(name)));
    else
        Warning(line, QStringLiteral("picture %1 is neither a file nor a built-in icon").arg(Shown(name)));
}

void Linter::Commands(int line, const QString& list) {
    if (list.isEmpty()) return;
    QStringList items;
    // Items are split on "|" and read from index 1 up to the count SplitList returns.
    const int count = SplitList(list, items, QStringLiteral("|"));
    // Beyond the capacity the whole list runs nothing, so none of its items is checked.
    if (count > kListCapacity) {
        Error(line, QStringLiteral("command list of %1 items; a list of more than %2 runs nothing")
                        .arg(count)
                        .arg(kListCapacity));
        return;
    }
    for (int i = 1; i <= count; ++i) {
        const QString item = items[i].trimmed();
        const qsizetype blank = item.indexOf(QLatin1Char(' '));
        // Items whose first word holds no "=" are programs, documents or shell lines.
        if (!(blank < 0 ? item : item.left(blank)).contains(QLatin1Char('='))) continue;
        Command(line, item);
    }
}

bool Linter::KnownWord(const QString& word) const {
    // A caller-supplied test replaces kov's vocabulary, so another program can check its own
    // words.
    if (options_.isCommandWord) return options_.isCommandWord(word);
    // Built once on first use; its IsKnownWord also counts vocabulary words that are still waiting
    // for a handler.
    static const Dispatcher vocabulary;
    return vocabulary.IsKnownWord(word);
}

void Linter::Command(int line, const QString& text) {
    // Recognised against kov's table: shortcuts and object-creation lines are never checked
    // against the word table.
    const Recognition recognition = Dispatcher::Recognise(text);
    const QString& word = recognition.command.word;
    // A word built from a variable or memory is known only when it runs.
    if (word.contains(QLatin1Char('[')) || HoldsMemoryName(word)) return;
    // Only exact words and family words are checked; "getlist=" may stand anywhere in the text, so
    // its word is not one to look up.
    const bool checked = recognition.rule == Rule::Exact ||
                         (recognition.rule == Rule::Family && recognition.family != Family::GetList);
    if (checked && !KnownWord(word)) {
        // Written by the generated browse/edit screens though nothing carries it out.
        if (word == QLatin1String("gridclr="))
            Warning(line, QStringLiteral("command word %1 does nothing").arg(Shown(word)));
        else
            Error(line, QStringLiteral("unknown command word %1").arg(Shown(word)));
        return;
    }
    // Only a cmd= that passed the check above is recorded for the label check in Finish.
    if (word == QLatin1String("cmd=")) tableCalls_.append({line, recognition.command.argument.trimmed()});
}

void Linter::CheckCommandLabels() {
    // cmd= runs entry n, entry 100 (timeout=) or 400 (the data control's add), or every entry whose
    // label (the text before its first "|") occurs, in any case, in its own text followed by "|".
    QSet<QString> exactLabels;
    QStringList labels;
    bool anyEmptyLabel = false;
    for (const QString& entry : commandTable_) {
        const qsizetype bar = entry.indexOf(QLatin1Char('|'));
        if (bar < 0) continue;
        const QString label = entry.left(bar).toLower();
        // An entry starting with "|" has an empty label, which every text contains. Once one
        // exists, every cmd= call counts as defined and none is checked.
        anyEmptyLabel = anyEmptyLabel || label.isEmpty();
        exactLabels.insert(label.trimmed());
        labels << label;
    }
    for (const PendingCommand& call : tableCalls_) {
        if (call.argument.isEmpty() || anyEmptyLabel) continue;
        // Example: with three entries, cmd=2 or cmd=100 passes at once, and cmd=5 still goes on to
        // the label tests.
        if (ReadsAsNumber(call.argument)) {
            const int n = ReadInteger(call.argument);
            if ((n >= 1 && n <= commandTable_.size()) || n == 100 || n == 400) continue;
        }
        if (exactLabels.contains(call.argument.toLower())) continue;
        // Example: label "save" and the call cmd=SaveAs give "cmd=saveas|", which contains "save",
        // so the call is taken as defined.
        const QString called = (QStringLiteral("cmd=") + call.argument).toLower() + QLatin1Char('|');
        bool found = false;
        for (const QString& label : labels) {
            if (called.contains(label)) {
                found = true;
                break;
            }
        }
        // An entry holding the argument is taken whole (a stored spec line).
        for (qsizetype i = 0; !found && i < commandTable_.size(); ++i)
            found = commandTable_[i].contains(call.argument);
        if (!found) Error(call.line, QStringLiteral("cmd=%1: no cmdspec= line defines it").arg(call.argument));
    }
}

void Linter::Finish() {
    // A block still open at the end of the file is reported here, since no later menuspec= will
    // report it.
    if (openMenuLine_) Error(openMenuLine_, QStringLiteral("menu block without itemspec=endmenu"));
    CheckCommandLabels();
    for (const PendingContainer& container : containers_) {
        // Pictures are counted over the whole file, so a container may name a picture defined
        // further down.
        if (container.number > pictures_)
            Error(container.line, QStringLiteral("container %1 names no picture; the screen has %2")
                                      .arg(container.number)
                                      .arg(pictures_));
    }
    if (kind_ == LintFileKind::Screen && !screenContent_)
        Error(1, QStringLiteral("no button, label, text box, image button or prespec= line: not a screen, "
                                "kov ends at once"));
}

}  // namespace

LintFileKind LintKindOfPath(const QString& path) {
    // Only the suffix "pop", in any case, marks a menu block file; every other file is checked as
    // a screen.
    return QFileInfo(path).suffix().compare(QLatin1String("pop"), Qt::CaseInsensitive) == 0
               ? LintFileKind::MenuBlocks
               : LintFileKind::Screen;
}

QList<LintFinding> LintProcessText(const QByteArray& bytes, LintFileKind kind, const LintOptions& options,
                                   const QString& fileFolder) {
    // The file's folder is passed so that relative picture and data-set names can also be found
    // beside the checked file.
    return Linter(kind, options, fileFolder).Run(process::DecodeProcessText(bytes));
}

QList<LintFinding> LintProcessFile(const QString& path, const LintOptions& options) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {{1, LintSeverity::Error, QStringLiteral("cannot be read")}};
    return LintProcessText(file.readAll(), LintKindOfPath(path), options, QFileInfo(path).absolutePath());
}

QString FormatFinding(const QString& file, const LintFinding& finding) {
    // Example: "main.prc:12: error: unknown line key ...".
    return QStringLiteral("%1:%2: %3: %4")
        .arg(file)
        .arg(finding.line)
        .arg(finding.severity == LintSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning"),
             finding.message);
}

int RunCheck(const QStringList& files, const LintOptions& options) {
    if (files.isEmpty()) {
        std::fputs("usage: kov --check FILE...\n", stderr);
        // Exit status 2 means that no files were given; otherwise it is 1 when any file has an
        // error and 0 when there are none.
        return 2;
    }
    QTextStream out(stdout);
    bool error = false;
    // Every file is checked even after an error, so one run reports all of them.
    for (const QString& path : files) {
        for (const LintFinding& finding : LintProcessFile(path, options)) {
            out << FormatFinding(path, finding) << '\n';
            error = error || finding.severity == LintSeverity::Error;
        }
    }
    out.flush();
    return error ? 1 : 0;
}

std::optional<int> RunCheckOption(int argc, char** argv, std::function<bool(const QString&)> isIconName) {
    // Without "--check" as the first argument the caller gets nothing back and starts as usual.
    if (argc < 2 || QString::fromLocal8Bit(argv[1]) != QLatin1String("--check")) return std::nullopt;
    // Only for the program folder: a check makes no window and needs no display.
    int appArgc = 1;
    QCoreApplication app(appArgc, argv);
    LintOptions options;
    options.programFolder = setup::ProgramFolder();
    options.isIconName = std::move(isIconName);
    QStringList files;
    // File arguments are used as given; relative paths are taken against the current folder.
    for (int i = 2; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
    return RunCheck(files, options);
}

}  // namespace kov
