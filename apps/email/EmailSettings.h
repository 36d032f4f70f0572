#pragma once
// The fifteen message settings of the email program and the two ways they arrive: an inline list
// on the command line or a settings file of "key=value" lines.

#include <QString>
#include <array>

namespace kov::email {

enum Field {
    kTo,
    kSubject,
    kFromName,
    kFromEmail,
    kMsg,
    kServer,
    kPort,
    kUsername,
    kPassword,
    kAttach,
    kCC,
    kBCC,
    kHtml,
    kSsl,
    kGateway,
    kFieldCount
};

struct Settings {
    std::array<QString, kFieldCount> fields;
    QString& operator[](Field f) { return fields[f]; }
    const QString& operator[](Field f) const { return fields[f]; }
};

// Fields by position from a separated list. The separator is a leading one of ",;|/\!$&", else the
// first of those that occurs, else a comma; lists of 9 characters or fewer set nothing.
Settings ReadInlineList(const QString& line);
// Fields by key from the text of a settings file; "bcc=" is tried before "cc=".
Settings ReadSettingsText(const QString& text);

// The whole text of such a file, decoded.
QString ReadNamedFile(const QString& path);

}  // namespace kov::email
