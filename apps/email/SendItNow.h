#pragma once
// Turning the fifteen settings into one message and its outcome.

#include <QString>

#include "apps/email/EmailSettings.h"

class QTextStream;

namespace kov::email {

// The program's exit codes, one per outcome.
enum class Outcome {
    Sent = 0,
    FieldsMissing = 1,   // "Error: All fields are required! "
    MailFailed = 2,      // the mail transfer failed; the text says why
    BadParameters = 3,   // "Message not sent check parameters"
};

struct Result {
    Outcome outcome;
    QString text;  // the text of the outcome box
};

// Sends the message the settings describe; with dryRun set the message is written there instead
// and the outcome is Sent with an empty text.
Result SendItNow(const Settings& settings, const QString& programFolder, QTextStream* dryRun);

}  // namespace kov::email
