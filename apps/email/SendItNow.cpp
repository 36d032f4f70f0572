/*
 * Turns the fifteen Settings into a MailMessage and sends it, or describes it into dryRun when one
 * is given. It checks the required fields first, then turns a digits-only To into a text-message
 * address when a gateway is set. Next it loads the body and copy lists from files found in the
 * program folder, and passes the message through CheckMessage before SendMail.
 */
#include "apps/email/SendItNow.h"

#include <QTextStream>

#include "apps/email/MailMessage.h"
#include "core/runtime/Files.h"

namespace kov::email {

namespace {

constexpr int kTextMessageLength = 160;
constexpr int kShortestGateway = 5;

// "yes" anywhere, in any case, counts: "Yes please" is yes.
bool SaysYes(const QString& value) { return value.contains(QLatin1String("yes"), Qt::CaseInsensitive); }

bool AllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The port as a number of 1 to 65535; 0 when the text is none.
int ReadPort(const QString& text) {
    bool ok = false;
    const uint port = text.toUInt(&ok);
    return ok && port >= 1 && port <= 65535 ? int(port) : 0;
}

}  // namespace

Result SendItNow(const Settings& settings, const QString& programFolder, QTextStream* dryRun) {
    // The nine fields To through Password must be non-empty; they are checked before any trimming.
    for (int f = kTo; f <= kPassword; ++f) {
        if (settings.fields[f].isEmpty())
            return {Outcome::FieldsMissing, QStringLiteral("Error: All fields are required! ")};
    }

    QString to = settings[kTo];
    bool textMessage = false;
    const QString& gateway = settings[kGateway];
    if (gateway.size() >= kShortestGateway && AllDigits(to.trimmed())) {
        // The carrier window hands the domain over with a blank in front: it is no part of the address.
        to = to.trimmed() + QLatin1Char('@') + gateway.trimmed();
        textMessage = true;
    }

    QString body = settings[kMsg];
    if (!body.trimmed().isEmpty()) {
        // A Msg that names a file found in the program folder is replaced by that file's text,
        // unless the file reads empty.
        const QString file = LocateFileIn(programFolder, body);
        if (!file.isEmpty()) {
            const QString content = ReadNamedFile(file);
            if (!content.isEmpty()) body = content;
        }
    }
    // Text messages keep the first 160 characters, counted before the body is trimmed.
    if (textMessage) body = body.left(kTextMessageLength);

    MailMessage message;
    message.ssl = SaysYes(settings[kSsl]);
    message.html = SaysYes(settings[kHtml]);
    message.to = to.trimmed();
    message.subject = settings[kSubject].trimmed();
    message.fromName = settings[kFromName].trimmed();
    message.fromAddress = settings[kFromEmail].trimmed();
    message.body = body.trimmed();
    message.server = settings[kServer].trimmed();
    // ReadPort gives 0 for text that is no number from 1 to 65535, and that 0 stops the send below
    // with BadParameters.
    message.port = ReadPort(settings[kPort].trimmed());
    message.username = settings[kUsername].trimmed();
    message.password = settings[kPassword].trimmed();
    message.attachment = settings[kAttach].trimmed();

    // A copy list may be the name of a file whose first line holds it.
    const auto copyList = [&](const QString& value) {
        const QString list = value.trimmed();
        const QString file = LocateFileIn(programFolder, list);
        if (file.isEmpty()) return list;
        // The file's first line is used, with the CR of a CRLF ending removed.
        return ReadNamedFile(file).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).trimmed();
    };
    message.cc = copyList(settings[kCC]);
    message.bcc = copyList(settings[kBCC]);

    if (message.port == 0) return {Outcome::BadParameters, QStringLiteral("Message not sent check parameters")};
    if (const QString fault = CheckMessage(message); !fault.isEmpty()) return {Outcome::MailFailed, fault};

    // A dry run reports Sent with empty text and never contacts the server.
    if (dryRun) {
        DescribeMail(message, *dryRun);
        return {Outcome::Sent, QString()};
    }
    const QString answer = SendMail(message);
    // SendMail's "ok" is the only success answer; any other text is passed on as the failure
    // description.
    if (answer == QLatin1String("ok")) return {Outcome::Sent, QStringLiteral("Message sent!")};
    return {Outcome::MailFailed, answer};
}

}  // namespace kov::email
