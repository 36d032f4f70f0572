#pragma once
// One mail message as handed to the SMTP transfer, and the transfer itself (libcurl).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

namespace kov::email {

struct MailMessage {
    QString server;
    int port = 0;
    bool ssl = false;  // the ssl setting said "yes"
    QString username;
    QString password;
    QString fromName;
    QString fromAddress;
    QString to;       // separated by "," or ";"
    QString cc;
    QString bcc;
    QString subject;
    QString body;
    bool html = false;
    QString attachment;  // a path as given, or empty
};

// TLS from the first byte (port 465, or ssl with a port other than the STARTTLS ports 25 and 587);
// otherwise the connection is upgraded with STARTTLS before anything else is said.
bool ImplicitTls(const MailMessage& message);

// The addresses of a list ("a@x, Name <b@y>; c@z") as the envelope wants them.
QStringList EnvelopeAddresses(const QString& list);

// The header lines the message carries (no line ends), texts encoded where they must be.
QList<QByteArray> HeaderLines(const MailMessage& message);

// The text of the fault that keeps the message from being sent at all, or empty: no recipient, an
// attachment that is no file, or an address with a control character (which would start a header
// or command of its own).
QString CheckMessage(const MailMessage& message);

// Sends over SMTP; "ok" or a description of what failed.
QString SendMail(const MailMessage& message);

// What SendMail would send, written out, the password left out.
void DescribeMail(const MailMessage& message, QTextStream& out);

}  // namespace kov::email
