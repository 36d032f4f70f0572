/*
 * Reads a process file's text into a ScreenSpec one line at a time. ReadScreenSpec cuts the text
 * into lines and feeds each one to a single LineReader. The reader sends each line on by its key
 * to object records, the command lists, the window-level records, the menu blocks, the sub-menus
 * or the switches. Menu reading keeps state across lines: a "menuspec=" line opens a pending
 * block, its item lines fill it, and an "endmenu" item closes it. ReadScreenFile adds the file
 * checks and then sorts the result with IsScreen.
 */
#include "core/process/ProcessReader.h"

#include <QFile>
#include <QFileInfo>

#include "core/process/ProcessText.h"
#include "core/text/CommandText.h"
#include "core/text/Number.h"

namespace kov {

using process::SplitQuotedFields;
using process::TrimBlanks;

namespace {

// Items 1 to count of a quoted split; missing ones are empty, further ones are dropped.
QStringList WindowLevelFields(const QString& text, int count) {
    // mid(0, count) drops the items past count. With count 5, seven items keep the first five and
    // two items get three empty ones added.
    QStringList fields = SplitQuotedFields(text).mid(0, count);
    while (fields.size() < count) fields.append(QString());
    return fields;
}

class LineReader {
public:
    void Read(const QString& line);
    // This moves the spec out, so it is meant to be called once, after the last line.
    ScreenSpec TakeSpec() { return std::move(spec_); }

private:
    void ReadSwitch(const QString& key);
    void ReadMenuLine(const QString& key, const QString& text, const QString& line);
    void ReadSubMenuLine(const QString& key, const QString& text);
    void ReadObjectLine(const KindInfo& kind, const QString& key, const QString& text);

    ScreenSpec spec_;
    QStringList pendingMenu_;
    // This is true from an accepted "menuspec=" line until its "endmenu" item.
    bool menuPending_ = false;
};

void LineReader::Read(const QString& rawLine) {
    if (!rawLine.contains(QLatin1Char('='))) return;
    // The test for "=" looks at the raw line, but the key and the text are cut from the expanded
    // line.
    const QString line = ExpandEscapes(rawLine);
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Only the first "=" counts, and the key keeps it. "PassSpec=a=b" gives the key "passspec="
    // and the text "a=b".
    const QString key = line.left(equals + 1).toLower();
    const QString text = line.mid(equals + 1);

    // Object kinds are tried first, so a key that KindByKey knows is never taken for one of the
    // keys below.
    if (const KindInfo* kind = KindByKey(key)) {
        ReadObjectLine(*kind, key, text);
    } else if (key == QLatin1String("passspec=")) {
        // The key starts with a letter here, so the trim removes only the blanks after the last
        // field. "passspec= a ,b  " gives " a " and "b".
        spec_.password = SplitSpecFields(TrimBlanks(key + text).mid(key.size()), kPasswordFields);
        spec_.passwordRead = true;
    } else if (key == QLatin1String("cmdspec=")) {
        spec_.commandTable.append(TrimBlanks(text));
    } else if (key == QLatin1String("prespec=")) {
        spec_.preList.append(TrimBlanks(text));
    } else if (key == QLatin1String("postspec=")) {
        spec_.postTable.append(TrimBlanks(text));
    } else if (key == QLatin1String("menuspec=") || key == QLatin1String("itemspec=")) {
        // The stored line is the lowercased key plus the text, so menuLines holds the key as
        // "menuspec=" whatever case the file used.
        ReadMenuLine(key, text, key + text);
    } else if (key == QLatin1String("smenuspec=") || key == QLatin1String("sitemspec=")) {
        ReadSubMenuLine(key, text);
    } else if (key == QLatin1String("winspec=")) {
        // A later "winspec=" line replaces the earlier record; "frmspec=" does the same but also
        // counts its lines.
        spec_.window.fields = WindowLevelFields(text, kWindowFields);
        spec_.windowRead = true;
    } else if (key == QLatin1String("frmspec=")) {
        spec_.frame.fields = WindowLevelFields(text, kFrameFields);
        ++spec_.frameCount;
    } else if (key == QLatin1String("datespec=")) {
        spec_.date.fields = WindowLevelFields(text, kDateFields);
        spec_.date.read = true;
    } else {
        ReadSwitch(key);  // also "txt=", "img=" and unknown keys, which change nothing
    }
}

void LineReader::ReadSwitch(const QString& key) {
    ScreenSwitches& s = spec_.switches;
    if (key == QLatin1String("postshow="))
        s.postShow = true;
    else if (key == QLatin1String("poson="))
        s.posOn = true;
    else if (key == QLatin1String("scrollon="))
        s.scrollOn = true;
    else if (key == QLatin1String("stayontop="))
        s.stayOnTop = true;
    else if (key == QLatin1String("delwork="))
        s.delWork = true;
    else if (key == QLatin1String("dateon="))
        s.dateOn = true;
    else if (key == QLatin1String("moveit="))
        s.moveToggled = !s.moveToggled;
    else if (key == QLatin1String("iggall="))
        s.ignoreStartBackground = true;
}

void LineReader::ReadMenuLine(const QString& key, const QString& text, const QString& line) {
    if (key == QLatin1String("menuspec=")) {
        // Once the limit of blocks is reached, the return comes before the line is kept in
        // menuLines. The item lines that follow are still kept, but with no pending block they
        // gather nothing.
        if (spec_.popupMenus.size() >= kPopupMenuLimit) return;
        // A second "menuspec=" line before "endmenu" throws away the unfinished block.
        pendingMenu_ = QStringList{text};
        menuPending_ = true;
    } else if (text.left(7).compare(QLatin1String("endmenu"), Qt::CaseInsensitive) == 0) {
        // A block without its "menuspec=" builds nothing.
        if (menuPending_) spec_.popupMenus.append(pendingMenu_);
        pendingMenu_.clear();
        menuPending_ = false;
    } else if (menuPending_) {
        // Item lines outside a block reach only menuLines.
        pendingMenu_.append(text);
    }
    spec_.menuLines.append(line);
}

void LineReader::ReadSubMenuLine(const QString& key, const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) return;  // also "sitemspec=endmenu"
    const QString first = text.left(comma);
    const QString rest = text.mid(comma + 1);
    if (key == QLatin1String("smenuspec=")) {
        // A sub-menu whose number reads below 1 is dropped. Its "sitemspec=" lines then go into
        // the sub-menu read before it.
        if (ReadNumber(first) < 1) return;
        spec_.subMenus.append(SubMenuSpec{first, rest, {}});
    } else if (!spec_.subMenus.isEmpty()) {
        // An item line before any "smenuspec=" line is dropped.
        spec_.subMenus.last().items.append({first, rest});
    }
}

void LineReader::ReadObjectLine(const KindInfo& kind, const QString& key, const QString& text) {
    QList<SpecRecord>& records = spec_.Objects(kind.kind);
    // Lines past the kind's limit are ignored, so the first limit lines of that kind win.
    if (records.size() >= kind.limit) return;
    // The creators trim the whole line, so blanks after the last field go.
    records.append(SplitSpecFields(TrimBlanks(key + text).mid(key.size()), kind.fieldCount));
}

}  // namespace

ScreenSpec ReadScreenSpec(const QString& text) {
    LineReader reader;
    for (const QString& line : process::SplitProcessLines(text)) reader.Read(line);
    return reader.TakeSpec();
}

ScreenSpec ReadScreenSpec(const QByteArray& bytes) {
    return ReadScreenSpec(process::DecodeProcessText(bytes));
}

ScreenFileReading ReadScreenFile(const QString& path) {
    ScreenFileReading reading;
    // An empty path, a folder or a missing file leaves the status Unreadable, which is the
    // default.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return reading;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return reading;
    reading.spec = ReadScreenSpec(file.readAll());
    // The file counts as a screen only if IsScreen finds a pre-list entry or one object of the
    // four listed kinds.
    reading.status = IsScreen(reading.spec) ? ScreenFileStatus::Screen : ScreenFileStatus::NotAScreen;
    return reading;
}

}  // namespace kov
