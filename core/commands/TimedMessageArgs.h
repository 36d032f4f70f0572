#pragma once
// The argument of zmsgbox=: prompt, type, title, time-out, left and top, read into what the timed
// message box needs. No widgets here: the box itself lives in the screen (screen/TimedMessage).

#include <QChar>
#include <QString>
#include <optional>

namespace kov::commands {

// Longest time-out honoured, in seconds (about 24 days: the most a millisecond timer can count).
constexpr int kMaxTimedMessageSeconds = 2'000'000;

struct TimedMessageRequest {
    QString prompt;
    int type =
        0;  // message-box style: buttons in the low four bits, icon 16/32/48/64, default button 256/512
    QString title;
    int seconds = 0;      // 0: the box stays until closed; a positive time-out is at least 1
    bool placed = false;  // false: centred on the screen window
    int left = 0;         // twips added to the screen window's left and top, when placed
    int top = 0;
};

// The one separator of the fields: ":" when the argument holds one, else "!", else "#", else ";".
QChar TimedMessageSeparator(const QString& argument);

// The six fields read from the argument (after the "=", untrimmed). nullopt when nothing is to be
// shown: an empty argument, fewer than six fields, or a type, time-out, left or (when placed) top
// that is no number. When the type is no number the prompt held the separator: it is joined back
// without it and the later fields move one place left (the top keeps its own).
std::optional<TimedMessageRequest> ParseTimedMessage(const QString& argument);

}  // namespace kov::commands
