/*
 * Turns either an inline separated list or "key=value" text into a Settings of fifteen strings,
 * leaving unset fields empty; ReadNamedFile supplies the text of a settings file.
 */
#include "apps/email/EmailSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "core/text/TextDecoding.h"

namespace kov::email {

namespace {

constexpr int kShortest = 10;  // lists shorter than this carry nothing
const QString kSeparators = QStringLiteral(",;|/\\!$&");

// The keys in the order they are tried: the table's, with "bcc=" ahead of "cc=" (which it holds).
constexpr std::array<std::pair<const char*, Field>, kFieldCount> kKeys = {{
    {"to=", kTo},
    {"subject=", kSubject},
    {"fromname=", kFromName},
    {"fromemail=", kFromEmail},
    {"msg=", kMsg},
    {"server=", kServer},
    {"port=", kPort},
    {"username=", kUsername},
    {"password=", kPassword},
    {"attach=", kAttach},
    {"bcc=", kBCC},
    {"cc=", kCC},
    {"html=", kHtml},
    {"ssl=", kSsl},
    {"gateway=", kGateway},
}};

}  // namespace

Settings ReadInlineList(const QString& line) {
    Settings settings;
    if (line.size() < kShortest) return settings;
    QChar separator = QLatin1Char(',');
    QString list = line;
    if (kSeparators.contains(line.front())) {
        separator = line.front();
        list = line.mid(1);
    } else {
        // Takes the first of kSeparators, in that string's order, that occurs anywhere in the
        // line: "a;b,c..." splits on the comma, since ',' comes before ';'.
        for (const QChar c : kSeparators) {
            if (line.contains(c)) {
                separator = c;
                break;
            }
        }
    }
    // Checked again after a leading separator is dropped: an 11-character line starting with ';'
    // leaves 10 and passes, while a 10-character one leaves 9 and sets nothing.
    if (list.size() < kShortest) return settings;
    const QStringList pieces = list.split(separator);
    // Pieces fill fields in enum order; extra pieces are ignored and missing ones stay empty.
    for (int i = 0; i < kFieldCount && i < pieces.size(); ++i) settings.fields[i] = pieces[i];
    return settings;
}

Settings ReadSettingsText(const QString& text) {
    Settings settings;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    for (const QString& line : text.split(lineBreak)) {
        const int equals = line.indexOf(QLatin1Char('='));
        // Lines with no '=', or starting with '=', carry no key and are skipped.
        if (equals < 1) continue;
        // The key keeps its '=' and is lowered: "BCC=x" gives "bcc=", which contains both "bcc="
        // and "cc=", and the order of kKeys sends it to kBCC. A later line for the same field
        // replaces an earlier one, and values are taken untrimmed.
        const QString key = line.left(equals + 1).toLower();
        for (const auto& [name, field] : kKeys) {
            if (key.contains(QLatin1String(name))) {
                settings[field] = line.mid(equals + 1);
                break;
            }
        }
    }
    return settings;
}

QString ReadNamedFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? DecodeFileText(file.readAll()) : QString();
}

}  // namespace kov::email
