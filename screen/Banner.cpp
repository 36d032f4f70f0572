/*
 * Scrolls a text through a label's caption on a timer and wires the banon= and banoff= commands to
 * it. BannerOn works out the source text and calls Start, which remembers the label's caption.
 * Each tick shifts one character in, and Stop puts the remembered caption back.
 */
#include "screen/Banner.h"

#include <QLabel>
#include <QTimer>

#include "core/commands/CommandArguments.h"
#include "core/commands/DialogCommands.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"

namespace kov::screen {

Banner::Banner(QObject* timerParent) : timer_(new QTimer(timerParent)) {
    // Using the parent as the connection's context drops the connection when the parent is
    // destroyed.
    QObject::connect(timer_, &QTimer::timeout, timerParent, [this] { Tick(); });
}

void Banner::Start(QLabel* label, const QString& text, int intervalMs) {
    timer_->stop();
    saved_ = label->text();
    label_ = label;
    text_ = text;
    position_ = 0;
    // An interval of 0 or less becomes 1 ms.
    timer_->start(std::max(1, intervalMs));
}

void Banner::Stop() {
    timer_->stop();
    // label_ is a QPointer, so a label deleted in the meantime is skipped.
    if (label_) label_->setText(saved_);
    label_ = nullptr;
    text_.clear();
}

void Banner::Halt() {
    timer_->stop();
}

void Banner::Tick() {
    if (!label_ || text_.isEmpty()) return;
    ++position_;
    // position_ cycles from 1 to the text's length: for "abc" the ticks append a, b, c, then a
    // again.
    if (position_ > text_.size()) position_ = 1;
    const QString caption = label_->text();
    // Dropping the first character as one is appended keeps the caption's length; an empty caption
    // grows to one character and stays there.
    label_->setText(caption.mid(1) + text_.at(position_ - 1));
}

namespace {

// banon= n;source: label n scrolls through the source, a file's text (or one chosen with "open"),
// the clipboard's text ("clip") or the text itself.
void BannerOn(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = commands::HeadTail(command.argument.trimmed(), QLatin1Char(';'));
    if (!found) return;
    const int n = ExistingNumber(screen, ObjectKind::Label, head);
    if (!n) return;
    QString source = tail;
    if (source.startsWith(QLatin1String("open"), Qt::CaseInsensitive)) {
        source = dialogs::ChooseFileWithFilter(
            screen.runtime(), QStringLiteral("Text files|*.txt;*.lst;*.ini;*.prc;*.mnu;|All files|*.*"), false);
        if (source.isEmpty()) return;
    }
    // The clipboard source shows the clipboard's text: a banner of the word "clip" helps nobody.
    if (source.startsWith(QLatin1String("clip"), Qt::CaseInsensitive))
        source = screen.platform().ClipboardText();
    // Any source that names a file LocateFile finds is replaced by that file's text, whether it is
    // a chosen path, clipboard text or typed text.
    if (!LocateFile(screen.runtime(), source).isEmpty()) {
        source = ReadWholeFile(screen.runtime(), source);
        source.replace(QLatin1String("\r\n"), QLatin1String(" "));
        source.replace(QLatin1Char('\n'), QLatin1Char(' '));
        source.replace(QLatin1Char('\t'), QLatin1String("    "));
        // A single pass turns each run of eight blanks into one: two tabs become eight blanks,
        // then a single blank.
        source.replace(QString(8, QLatin1Char(' ')), QLatin1String(" "));
    }
    if (source.isEmpty()) return;
    screen.banner().Start(static_cast<QLabel*>(screen.Object(ObjectKind::Label, n)), source, 160);
}

void BannerOff(ScreenGen& screen, const Command&) {
    screen.banner().Stop();
}

constexpr ScreenCommandEntry kBannerCommands[] = {
    {"banon=", BannerOn},
    {"banoff=", BannerOff},
};

}  // namespace

}  // namespace kov::screen

std::span<const kov::ScreenCommandEntry> kov::BannerCommands() {
    return screen::kBannerCommands;
}
