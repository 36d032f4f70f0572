/*
 * Turns a ScreenSpec back into process-file text and into the items of a listing. WriteScreenSpec
 * writes the switches, the window-level lines, the object lines in save order, the command lists,
 * the sub-menus and the menu lines, closing each group with an empty line. SaveScreenSpec writes
 * that text to disk. ListScreenSpec builds its lines in list-rank order and then cuts stored texts
 * that run over several lines into list items. Both orders come from the rank fields of the kind
 * table and are built once.
 */
#include "core/process/ProcessWriter.h"

#include <algorithm>

#include <QSaveFile>

#include "core/process/ProcessText.h"

namespace kov {

using process::JoinQuotedFields;
using process::KeepOnOneLine;
using process::TrimBlanks;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Command texts take a blank before the escape; the reader keeps it, as the file format always has.
const QString kCommandBreak = QStringLiteral(" \\n ");
// Other stored texts are written so that they read back unchanged.
const QString kExactBreak = QStringLiteral("\\n ");

// The kinds in the order of one of the table's ranks; kinds without that rank are left out.
QList<ObjectKind> KindsByRank(int KindInfo::*rank) {
    // Kinds with a rank of 0 or less are never listed.
    QList<const KindInfo*> ranked;
    for (const KindInfo& info : Kinds()) {
        if (info.*rank > 0) ranked.append(&info);
    }
    // std::sort is not stable, so kinds with equal ranks come in no set order.
    std::sort(ranked.begin(), ranked.end(),
              [rank](const KindInfo* a, const KindInfo* b) { return a->*rank < b->*rank; });
    QList<ObjectKind> kinds;
    for (const KindInfo* info : ranked) kinds.append(info->kind);
    return kinds;
}

const QList<ObjectKind>& SaveOrder() {
    // The order is built from the kind table on the first call and kept for the rest of the run.
    static const QList<ObjectKind> order = KindsByRank(&KindInfo::saveRank);
    return order;
}

const QList<ObjectKind>& ListOrder() {
    static const QList<ObjectKind> order = KindsByRank(&KindInfo::listRank);
    return order;
}

struct SwitchLine {
    const char* key;
    bool ScreenSwitches::*on;
};
// This order is both the write order and the listing order. "moveit=" and "iggall=" are not in it,
// so neither is ever written back.
constexpr SwitchLine kSwitchLines[] = {
    {"postshow=", &ScreenSwitches::postShow}, {"poson=", &ScreenSwitches::posOn},
    {"scrollon=", &ScreenSwitches::scrollOn}, {"stayontop=", &ScreenSwitches::stayOnTop},
    {"dateon=", &ScreenSwitches::dateOn},     {"delwork=", &ScreenSwitches::delWork},
};

QString WindowLine(const ScreenSpec& spec) {
    return QLatin1String("winspec=") + JoinQuotedFields(spec.window.fields);
}
QString FrameLine(const ScreenSpec& spec) {
    return QLatin1String("frmspec=") + JoinQuotedFields(spec.frame.fields);
}
QString DateLine(const ScreenSpec& spec) {
    return QLatin1String("datespec=") + JoinQuotedFields(spec.date.fields);
}

class LineWriter {
public:
    void Line(const QString& line) { text_ += line + kCrLf; }
    void Empty() { text_ += kCrLf; }
    QString Take() { return std::move(text_); }

private:
    QString text_;
};

}  // namespace

QString ObjectSpecLine(ObjectKind kind, const SpecRecord& record) {
    // Fields are joined without quoting, so a field holding a comma reads back as two fields.
    QString line = QLatin1String(KindOf(kind).key) + record.join(QLatin1Char(','));
    if (kind == ObjectKind::Button || kind == ObjectKind::Combo)
        line.replace(QLatin1String("====="), QLatin1String("="));
    return line;
}

QString WriteScreenSpec(const ScreenSpec& spec) {
    LineWriter out;
    for (const SwitchLine& s : kSwitchLines) {
        if (spec.switches.*s.on) out.Line(QLatin1String(s.key));
    }
    // The date line is written only when one was read, but the window and frame lines are always
    // written. An all-empty window record gives "winspec=" followed by ten commas.
    if (spec.date.read) out.Line(KeepOnOneLine(DateLine(spec), kExactBreak));
    out.Line(KeepOnOneLine(WindowLine(spec), kExactBreak));
    out.Line(KeepOnOneLine(FrameLine(spec), kExactBreak));
    out.Empty();

    for (const ObjectKind kind : SaveOrder()) {
        const QList<SpecRecord>& records = spec.Objects(kind);
        // A kind with no records leaves no empty line behind.
        if (records.isEmpty()) continue;
        for (const SpecRecord& record : records) {
            // A data control carries no control of its own, so nothing marks it deleted.
            if (kind != ObjectKind::DataControl && IsDeletedRecord(record)) continue;
            out.Line(KeepOnOneLine(ObjectSpecLine(kind, record), kExactBreak));
        }
        out.Empty();
    }

    if (!spec.commandTable.isEmpty()) {
        for (const QString& entry : spec.commandTable)
            out.Line(QLatin1String("cmdspec=") + KeepOnOneLine(entry, kCommandBreak));
        out.Empty();
    }
    if (!spec.preList.isEmpty()) {
        for (const QString& entry : spec.preList) {
            // Empty pre-list entries are skipped, while empty command and post entries are still
            // written.
            if (!entry.isEmpty()) out.Line(QLatin1String("prespec=") + KeepOnOneLine(entry, kCommandBreak));
        }
        out.Empty();
    }
    if (!spec.postTable.isEmpty()) {
        for (const QString& entry : spec.postTable)
            out.Line(QLatin1String("postspec=") + KeepOnOneLine(entry, kCommandBreak));
        out.Empty();
    }
    if (!spec.subMenus.isEmpty()) {
        for (const SubMenuSpec& menu : spec.subMenus) {
            out.Line(KeepOnOneLine(QLatin1String("smenuspec=") + menu.number + QLatin1Char(',') + menu.title,
                                   kExactBreak));
            for (const auto& [command, caption] : menu.items) {
                out.Line(QLatin1String("sitemspec=") + KeepOnOneLine(command, kCommandBreak) +
                         QLatin1Char(',') + KeepOnOneLine(caption, kExactBreak));
            }
            // The reader skips this line because it has no comma; it only closes the block for the
            // file's own format.
            out.Line(QStringLiteral("sitemspec=endmenu"));
            out.Empty();
        }
        // After the last sub-menu block comes a second empty line.
        out.Empty();
    }
    if (!spec.menuLines.isEmpty()) {
        // The menu lines were stored with their key, so they go out as read, with the command-text
        // break.
        for (const QString& line : spec.menuLines) out.Line(KeepOnOneLine(line, kCommandBreak));
        out.Empty();
    }
    out.Line(QStringLiteral("//endspec"));
    return out.Take();
}

bool SaveScreenSpec(const ScreenSpec& spec, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // QSaveFile replaces the target only on a successful commit, and a failed write makes the
    // commit fail too.
    file.write(WriteScreenSpec(spec).toUtf8());
    return file.commit();
}

QStringList ListScreenSpec(const ScreenSpec& spec, bool stayOnTopDown, bool dateSwitch) {
    QStringList lines{WindowLine(spec), FrameLine(spec)};
    for (const SwitchLine& s : kSwitchLines) {
        if (spec.switches.*s.on) lines.append(QLatin1String(s.key));
    }
    // These extra lines follow the switch lines, so "stayontop=" can appear twice.
    if (stayOnTopDown) lines.append(QStringLiteral("stayontop="));
    if (dateSwitch) lines.append(QStringLiteral("dateon="));
    if (spec.date.read) lines.append(DateLine(spec));
    for (const ObjectKind kind : ListOrder()) {
        for (const SpecRecord& record : spec.Objects(kind)) lines.append(ObjectSpecLine(kind, record));
    }
    const auto addEntries = [&lines](const char* key, const QStringList& entries) {
        for (const QString& entry : entries)
            lines.append(QLatin1String(key) + TrimBlanks(entry) + QLatin1Char('|'));
    };
    addEntries("cmdspec=", spec.commandTable);
    addEntries("prespec=", spec.preList);
    addEntries("postspec=", spec.postTable);

    // One item per line; the further lines of a stored text join their item, unless they look like
    // spec lines of their own.
    QStringList items;
    for (const QString& line : lines) {
        // Pieces are cut at CR LF. A cmdspec entry "a\r\nb" gives the pieces "cmdspec=a" and "b|".
        // The second has no "=", so it joins the first as "cmdspec=a \n b|".
        for (const QString& piece : line.split(kCrLf)) {
            const qsizetype equals = piece.indexOf(QLatin1Char('='));
            // The first piece always starts an item; any other piece starts one only if its "=" is
            // past index 2 or it holds "frmspec=".
            const bool ownItem = items.isEmpty() || equals > 2 || piece.contains(QLatin1String("frmspec="));
            if (ownItem)
                items.append(piece);
            else
                items.last() += kCommandBreak + piece;
        }
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qsizetype frame = items[i].indexOf(QLatin1String("frmspec"));
        // A "winspec=" item that runs into "frmspec" is cut there into two items.
        // "winspec=x,frmspec=y" gives "winspec=x," and "frmspec=y". The ++i then skips the item
        // just inserted.
        if (items[i].startsWith(QLatin1String("winspec=")) && frame > 0) {
            items.insert(i + 1, items[i].mid(frame));
            items[i].truncate(frame);
            ++i;
        }
    }
    return items;
}

}  // namespace kov
