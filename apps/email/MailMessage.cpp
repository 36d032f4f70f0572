/*
 * Builds an SMTP message from a MailMessage and either sends it with libcurl or writes out what
 * would be sent. HeaderLines, BodyBytes and AllRecipients feed both SendMail and DescribeMail, so
 * the description shows the same envelope, headers and body, apart from a fresh date and
 * Message-ID. CheckMessage rejects faulty messages before either call. Header texts that are not
 * short printable ASCII become RFC 2047 encoded words, and the envelope takes bare addresses from
 * the To, Cc and Bcc lists.
 */
#include "apps/email/MailMessage.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <QUuid>
#include <memory>

#include "core/runtime/Files.h"

namespace kov::email {

namespace {

constexpr long kConnectTimeoutSeconds = 30;
// A server that stops answering mid-conversation is given up on after this long.
constexpr long kResponseTimeoutSeconds = 60;
constexpr long kUploadBufferBytes = 512 * 1024;
// Encoded words stay under 76 characters: 45 bytes are 60 in base64, plus the 12 around them.
constexpr int kEncodedChunkBytes = 45;
// Longer header texts are encoded so that they can be folded.
constexpr int kLongestPlainHeaderText = 900;

const char* const kHtmlDoctype =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";

// Text counts as plain only when it is printable ASCII (0x20 to 0x7e) and at most 900 characters
// long.
bool IsPlainHeaderText(const QString& text) {
    if (text.size() > kLongestPlainHeaderText) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// RFC 2047 words, folded onto lines of their own; a character's bytes stay in one word.
QByteArray EncodedWords(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QList<QByteArray> words;
    for (qsizetype start = 0; start < utf8.size();) {
        qsizetype end = std::min(start + kEncodedChunkBytes, utf8.size());
        while (end < utf8.size() && end > start + 1 && (uchar(utf8[end]) & 0xC0) == 0x80) --end;
        words << "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    // CRLF plus a blank folds each word onto a continuation line of the header.
    return words.join("\r\n ");
}

QByteArray HeaderText(const QString& text) {
    return IsPlainHeaderText(text) ? text.toLatin1() : EncodedWords(text);
}

QByteArray Mailbox(const QString& displayName, const QString& address) {
    const QByteArray angle = "<" + address.toUtf8() + ">";
    // A name has no lines: readers refuse line breaks in it even when encoded.
    static const QRegularExpression controls(QStringLiteral("[\\x00-\\x1f\\x7f]+"));
    const QString name = QString(displayName).replace(controls, QStringLiteral(" "));
    if (name.isEmpty()) return angle;
    if (!IsPlainHeaderText(name)) return EncodedWords(name) + " " + angle;
    static const QRegularExpression specials(QStringLiteral("[()<>\\[\\]:;@\\\\,.\"]"));
    // Names with none of the specials go out bare, directly before the angle address.
    if (!name.contains(specials)) return name.toLatin1() + angle;
    // A name such as Smith, John holds a comma and goes out as "Smith, John", with backslashes and
    // quotes escaped by a backslash.
    QByteArray quoted = name.toLatin1();
    quoted.replace("\\", "\\\\").replace("\"", "\\\"");
    return "\"" + quoted + "\"" + angle;
}

QByteArray HeaderList(const QString& list) {
    QStringList entries;
    for (const QString& entry : list.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!entry.trimmed().isEmpty()) entries << entry.trimmed();
    return entries.join(QLatin1String(", ")).toUtf8();
}

QByteArray MailDate() {
    const QDateTime now = QDateTime::currentDateTime();
    // The offset is in minutes. For -330 the zone reads "-0530": the sign comes from the offset,
    // the hours are 330 / 60 = 5 and the minutes 330 % 60 = 30, each given two digits.
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps day and month names in English whatever the system locale is.
    return (QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

// Line ends as mail has them.
QByteArray BodyBytes(const MailMessage& message) {
    // HTML bodies get the doctype and an opening html tag ahead of the text as given.
    QString text = message.html ? QLatin1String(kHtmlDoctype) + QLatin1String("\n<html>\n") + message.body
                                : message.body;
    // Every ending first becomes a lone LF, so CRLF input does not turn into CR CR LF in the next
    // step.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toUtf8().replace("\n", "\r\n");
}

const char* BodyType(const MailMessage& message) {
    return message.html ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8";
}

QString AttachmentPath(const MailMessage& message) { return MapPath(message.attachment); }

QStringList AllRecipients(const MailMessage& message) {
    return EnvelopeAddresses(message.to) + EnvelopeAddresses(message.cc) + EnvelopeAddresses(message.bcc);
}

// Used only for the written description; SendMail builds its address with the URL parser.
QByteArray ServerUrl(const MailMessage& message) {
    return (ImplicitTls(message) ? "smtps://" : "smtp://") + message.server.toUtf8() + ":" +
           QByteArray::number(message.port);
}

struct Transfer {
    QByteArray lastReply;  // the server's last answer line
    char error[CURL_ERROR_SIZE] = {};
};

// Keeps the server's answers only: what the client says holds the credentials.
int KeepServerReplies(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    // With VERBOSE set, CURLINFO_HEADER_IN carries the server's response lines. Outgoing data is
    // ignored, and only the last non-empty line is kept, for the error text. Returning 0 is what
    // libcurl requires of a debug callback.
    if (type == CURLINFO_HEADER_IN) {
        const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        if (!line.isEmpty()) static_cast<Transfer*>(user)->lastReply = line;
    }
    return 0;
}

// Trust anchors: the system's, and those of SSL_CERT_FILE besides when it is set.
QByteArray TrustAnchors(CURL* curl) {
    const QString extra = qEnvironmentVariable("SSL_CERT_FILE");
    // When the variable is unset, the result is empty and libcurl's own certificate defaults are
    // left in place.
    if (extra.isEmpty()) return {};
    QByteArray pem;
    char* system = nullptr;
    // A blob replaces libcurl's default CA file, so that file, found through CURLINFO_CAINFO, is
    // read and placed ahead of the extra certificates. If neither file can be read, the result is
    // empty and the defaults stay.
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &system) == CURLE_OK && system) {
        QFile file(QFile::decodeName(system));
        if (file.open(QIODevice::ReadOnly)) pem = file.readAll() + "\n";
    }
    QFile file(extra);
    if (file.open(QIODevice::ReadOnly)) pem += file.readAll();
    return pem;
}

// One deleter with an overload for each libcurl handle type, so each CurlPtr frees its handle with
// the matching call.
struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
template <typename T>
using CurlPtr = std::unique_ptr<T, CurlFree>;

// An empty list yields a null pointer.
CurlPtr<curl_slist> SList(const QList<QByteArray>& lines) {
    curl_slist* list = nullptr;
    for (const QByteArray& line : lines) list = curl_slist_append(list, line.constData());
    return CurlPtr<curl_slist>(list);
}

}  // namespace

bool ImplicitTls(const MailMessage& message) {
    // Port 465 always means implicit TLS; with ssl set, ports 25 and 587 still use STARTTLS.
    // Example: ssl with 2525 gives smtps, ssl with 587 gives smtp with STARTTLS, and no ssl with
    // 2525 gives STARTTLS.
    return message.port == 465 || (message.ssl && message.port != 25 && message.port != 587);
}

QStringList EnvelopeAddresses(const QString& list) {
    QStringList addresses;
    for (QString entry : list.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        const int open = entry.lastIndexOf(QLatin1Char('<'));
        const int close = entry.lastIndexOf(QLatin1Char('>'));
        // The text between the last '<' and the last '>' is taken when they come in that order, so
        // "Name <b@y>" gives "b@y"; otherwise the whole entry is kept, trimmed.
        if (open >= 0 && close > open) entry = entry.mid(open + 1, close - open - 1);
        entry = entry.trimmed();
        if (!entry.isEmpty()) addresses << entry;
    }
    return addresses;
}

QList<QByteArray> HeaderLines(const MailMessage& message) {
    // The text after the last '@' becomes the Message-ID's host; when it is empty, as for an
    // address ending in '@', localhost is used.
    const QString domain = message.fromAddress.section(QLatin1Char('@'), -1);
    QList<QByteArray> lines = {
        "Date: " + MailDate(),
        "From: " + Mailbox(message.fromName, message.fromAddress),
        "To: " + HeaderList(message.to),
    };
    // A Cc line appears only when the list yields an address. Bcc recipients never get a header
    // line and reach only the envelope.
    if (!EnvelopeAddresses(message.cc).isEmpty()) lines << "Cc: " + HeaderList(message.cc);
    lines << "Subject: " + HeaderText(message.subject);
    // A fresh random UUID is made on each call, so two calls for one message give different IDs.
    lines << "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" +
                 (domain.contains(QLatin1Char('@')) || domain.isEmpty() ? QByteArray("localhost")
                                                                        : domain.toUtf8()) +
                 ">";
    return lines;
}

QString CheckMessage(const MailMessage& message) {
    for (const QString* text : {&message.fromAddress, &message.to, &message.cc, &message.bcc}) {
        for (const QChar c : *text) {
            // The offending list is echoed with its control characters shown as '?', so the fault
            // text stays printable.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return QStringLiteral("The address list \"%1\" holds a control character.")
                    .arg(QString(*text).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")),
                                                QStringLiteral("?")));
        }
    }
    if (AllRecipients(message).isEmpty()) return QStringLiteral("The message has no recipient.");
    // The attachment is resolved through MapPath, so the check looks at the same path SendMail
    // opens.
    if (!message.attachment.isEmpty() && !QFileInfo(AttachmentPath(message)).isFile())
        return QStringLiteral("The attachment %1 cannot be found.").arg(message.attachment);
    return {};
}

QString SendMail(const MailMessage& message) {
    const QString attachment = message.attachment.isEmpty() ? QString() : AttachmentPath(message);

    CurlPtr<CURL> curl(curl_easy_init());
    if (!curl) return QStringLiteral("The mail transfer could not be started.");
    CURL* c = curl.get();

    // The server name goes through the URL parser as a host, never as a whole address.
    CurlPtr<CURLU> url(curl_url());
    // If the parser refuses any of the three parts, the send ends with the server-name message
    // before any connection is tried.
    if (curl_url_set(url.get(), CURLUPART_SCHEME, ImplicitTls(message) ? "smtps" : "smtp", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, message.server.toUtf8().constData(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PORT, QByteArray::number(message.port).constData(), 0) != CURLUE_OK)
        return QStringLiteral("The server name %1 is not valid.").arg(message.server);

    Transfer transfer;
    curl_easy_setopt(c, CURLOPT_CURLU, url.get());
    // Limiting the protocols to smtp and smtps means no other scheme can be used.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, transfer.error);
    // VERBOSE is what makes libcurl call KeepServerReplies; that callback keeps only incoming
    // lines, so nothing verbose is printed.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, KeepServerReplies);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);

    // Credentials never cross the network in the clear: TLS is required, certificates and host names
    // are checked.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray anchors = TrustAnchors(c);
    if (!anchors.isEmpty()) {
        // CURL_BLOB_NOCOPY leaves the bytes in anchors, which lives until SendMail returns, after
        // curl_easy_perform.
        curl_blob blob{const_cast<char*>(anchors.constData()), size_t(anchors.size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
    }
    const QByteArray username = message.username.toUtf8();
    const QByteArray password = message.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_USERNAME, username.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());

    const QByteArray from = "<" + message.fromAddress.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    QList<QByteArray> recipients;
    for (const QString& address : AllRecipients(message)) recipients << "<" + address.toUtf8() + ">";
    // The envelope lists every To, Cc and Bcc address, each in angle brackets.
    const CurlPtr<curl_slist> rcpt = SList(recipients);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    const CurlPtr<curl_slist> headers = SList(HeaderLines(message));
    // For SMTP, libcurl sends these as the message's header lines ahead of the MIME parts.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    CurlPtr<curl_mime> mime(curl_mime_init(c));
    const QByteArray body = BodyBytes(message);
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, BodyType(message));
    // The text part goes quoted-printable and the attachment base64.
    curl_mime_encoder(text, "quoted-printable");
    if (!attachment.isEmpty()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        if (curl_mime_filedata(file, QFile::encodeName(attachment).constData()) != CURLE_OK)
            return QStringLiteral("The attachment %1 cannot be read.").arg(message.attachment);
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) return QStringLiteral("ok");
    // CURLUSESSL_ALL produces CURLE_USE_SSL_FAILED when STARTTLS is not offered; the transfer
    // stops before the login. Otherwise libcurl's detailed error buffer is preferred over the
    // generic text for the code.
    QString description = code == CURLE_USE_SSL_FAILED
                              ? QStringLiteral("The server offers no encrypted connection (STARTTLS); "
                                               "the user name and password were not sent.")
                              : QString::fromUtf8(transfer.error[0] ? transfer.error : curl_easy_strerror(code));
    const char first = transfer.lastReply.isEmpty() ? 0 : transfer.lastReply[0];
    // Only a last reply of class 4 or 5 (a temporary or permanent SMTP failure) is appended. A
    // description without a closing full stop gets one, then the reply follows after "The server
    // answered:".
    if (first == '4' || first == '5') {
        if (!description.endsWith(QLatin1Char('.'))) description += QLatin1Char('.');
        description += QLatin1String(" The server answered: ") + QString::fromUtf8(transfer.lastReply);
    }
    return description;
}

void DescribeMail(const MailMessage& message, QTextStream& out) {
    // Writes to the stream instead of sending: the same server choice, envelope, headers and body.
    out << "Server: " << ServerUrl(message)
        << (ImplicitTls(message) ? " (TLS from the start)" : " (STARTTLS required)") << '\n';
    out << "User: " << message.username << " (password not shown)\n";
    out << "Envelope from: <" << message.fromAddress << ">\n";
    out << "Envelope to: " << AllRecipients(message).join(QLatin1String(", ")) << '\n';
    out << '\n';
    for (const QByteArray& line : HeaderLines(message)) out << QString::fromUtf8(line) << '\n';
    out << "MIME-Version: 1.0\n\n";
    out << "[" << BodyType(message) << "]\n";
    // The body's CRLF endings are turned back into LF for the stream; the attachment is given by
    // name and size only.
    out << QString::fromUtf8(BodyBytes(message)).replace(QLatin1String("\r\n"), QLatin1String("\n")) << '\n';
    if (!message.attachment.isEmpty()) {
        const QFileInfo file(AttachmentPath(message));
        out << "[attachment " << file.fileName() << ", " << file.size() << " bytes]\n";
    }
    out.flush();
}

}  // namespace kov::email
