/*
 * Parses datetime= arguments and runs two pop-up strips of editable lists: one for year, month and
 * day, and one for hour, minute and am/pm. GetDateTime checks the argument and turns it into a
 * request. Show stores the request's target and format, then styles and places the matching strip
 * beside the text box. The event filter turns a double click or a typed key into DateTime, which
 * reads the lists, formats them and delivers the text. A target of 0 skips the strips and fills
 * Mem(0) straight away. ScreenGen::Pickers builds the strips once, on first use.
 */
#include "screen/DatePickers.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <iterator>

#include "core/platform/Platform.h"
#include "core/runtime/Runtime.h"
#include "core/text/FormatPicture.h"
#include "core/text/Number.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"

namespace kov::screen {

namespace {

// The pictures of date formats 1 to 12.
constexpr const char* kDatePictures[] = {
    "yyyy-mm-dd", "yy-mm-dd", "MMM. dd, yyyy", "MMMM dd, yyyy", "mm-dd-yyyy", "MMMM",
    "mmm",        "mm",       "dd",            "yyyy",          "DDD",        "DDDD",
};
constexpr int kDateFormats = int(std::size(kDatePictures));
constexpr int kTimeFormats = 10;

QString Picture(const QDateTime& when, const char* picture, const QLocale& locale) {
    return FormatDateTime(when, QLatin1String(picture), locale);
}

QString WithoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

// A whole number written in digits, blanks around allowed.
std::optional<int> Digits(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Negative numbers are rejected along with non-numbers, so a leading minus never reaches QDate
    // or QTime.
    if (!ok || value < 0) return std::nullopt;
    return value;
}

// Fills a list with the texts, each put at the top, so that the list runs from the last up.
void InsertEachAtTop(QComboBox* list, int first, int last, int width) {
    QStringList texts;
    // Each number is zero-padded to width: first 1, last 12 and width 2 give "12", "11" down to
    // "01".
    for (int n = last; n >= first; --n) texts << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    list->addItems(texts);
}

// The shown text: the list's item when it has one, else the text alone.
void ShowText(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    if (index >= 0)
        list->setCurrentIndex(index);
    else
        list->setEditText(text);
}

}  // namespace

std::optional<DateTimeRequest> GetDateTime(const QString& argument, int textBoxes) {
    const QString text = argument.trimmed();
    const qsizetype first = text.indexOf(QLatin1Char(';'));
    // first is -1 when there is no ';' and 0 when the argument starts with one; both leave no
    // target.
    if (first < 1) return std::nullopt;
    DateTimeRequest request;
    // Example: "5;date;3" gives first 1 and target 5, then rest "date;3", second 4, kind "date"
    // and format 3.
    request.target = ReadInteger(text.left(first));
    // Target 0 passes this check and later means Mem(0) instead of a text box.
    if (request.target > textBoxes) return std::nullopt;
    const QString rest = text.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char(';'));
    // The kind must be at least three characters before its second ';'.
    if (second < 3) return std::nullopt;
    request.kind = rest.left(second).trimmed().toLower();
    const bool date = request.kind.contains(QLatin1String("date"));
    const bool time = request.kind.contains(QLatin1String("time"));
    if (!date && !time) return std::nullopt;
    request.format = ReadInteger(rest.mid(second + 1));
    // A kind naming both date and time must fit both limits, so its format cannot exceed 10.
    if (date && request.format > kDateFormats) return std::nullopt;
    if (time && request.format > kTimeFormats) return std::nullopt;
    return request;
}

QString FormatPickedDate(const QDate& date, int format, const QLocale& locale) {
    if (format < 1 || format > kDateFormats) return {};
    // Midnight fills in the time the picture formatter needs; format 3 uses the third picture, at
    // index 2.
    return Picture(QDateTime(date, QTime(0, 0)), kDatePictures[format - 1], locale);
}

QString FormatPickedTime(const QTime& time, int format, const QDateTime& now, const QLocale& locale) {
    const QDateTime at(QDate(2000, 1, 1), time);
    switch (format) {
        case 1:
            return Picture(at, "hh:mm:ss", locale);
        case 2:
            return WithoutBlanks(Picture(at, "hh:mm am/pm", locale));
        case 3:
            return WithoutBlanks(Picture(at, "hh:mm AM/PM", locale).left(5));
        case 4:
            return Picture(at, "hh am/pm", locale).left(2);
        case 5:
            return Picture(at, "hh", locale).left(2);
        case 6:
            // Characters 3 and 4 of the "hh:mm" text, the part after the colon.
            return Picture(at, "hh:mm", locale).mid(3, 2);
        case 7:
            return Picture(at, "ss", locale);
        case 8:
            // Formats 8 to 10 use now, not the picked time.
            return Picture(now, "yyyymmdd", locale) + Picture(now, "hhmmss", locale);
        case 9:
            return Picture(now, "ssmmhh", locale) + Picture(now, "mmdd", locale);
        case 10:
            return WithoutBlanks(Picture(now, "MMMM dd, yyyy", locale) + QLatin1Char(' ') +
                                 Picture(now, "hh:mm AM/PM", locale));
        default:
            return {};
    }
}

QDate ReadPickedDate(const QString& year, const QString& month, const QString& day) {
    const auto y = Digits(year), m = Digits(month), d = Digits(day);
    if (!y || !m || !d || *y < 1) return {};
    // An impossible month or day, such as month 13, yields an invalid QDate, which DateTime checks
    // before delivering.
    return QDate(*y, *m, *d);
}

QTime ReadPickedTime(const QString& hour, const QString& minute, const QString& amPm) {
    auto h = Digits(hour);
    const auto m = Digits(minute);
    if (!h || !m) return {};
    const QString half = amPm.trimmed().toLower();
    if (half == QLatin1String("am") || half == QLatin1String("pm")) {
        // Only hours 1 to 12 pass; the next line maps 12 am to 0, 12 pm to 12 and 3 pm to 15.
        if (*h < 1 || *h > 12) return {};
        *h = *h % 12 + (half == QLatin1String("pm") ? 12 : 0);
    } else if (!half.isEmpty()) {
        return {};
    }
    // With no am/pm the hour is taken as it is; out-of-range values give an invalid QTime, which
    // DateTime skips.
    return QTime(*h, *m);
}

int DaysInMonth(const QString& month, const QString& year) {
    // Months match only as the two-digit texts the month list shows, so "2" or "4" falls through
    // to 0 days.
    static const QStringList kLong = {"01", "03", "05", "07", "08", "10", "12"};
    static const QStringList kShort = {"04", "06", "09", "11"};
    if (kLong.contains(month)) return 31;
    if (kShort.contains(month)) return 30;
    if (month != QLatin1String("02")) return 0;
    const auto y = Digits(year);
    return y && QDate::isLeapYear(*y) ? 29 : 28;
}

// Parented to the inner picture, which owns this object and deletes it.
DatePickers::DatePickers(ScreenGen& screen) : QObject(screen.InnerPicture()), screen_(screen) {
    auto strip = [&](std::initializer_list<QComboBox**> lists) {
        auto* frame = new QFrame(screen.InnerPicture());
        frame->setFrameShape(QFrame::Panel);
        frame->setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(frame);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->setSpacing(2);
        // Each list is editable without adding typed text as an item. Both the list and its line
        // edit carry the filter, since typed keys reach the line edit.
        for (QComboBox** list : lists) {
            *list = new QComboBox(frame);
            (*list)->setEditable(true);
            (*list)->setInsertPolicy(QComboBox::NoInsert);
            (*list)->setMaxVisibleItems(12);
            (*list)->installEventFilter(this);
            (*list)->lineEdit()->installEventFilter(this);
            layout->addWidget(*list);
        }
        frame->installEventFilter(this);
        frame->hide();
        return frame;
    };
    picCal_ = strip({&picCalYr_, &picCalMo_, &picCalDay_});
    picTime_ = strip({&cmbHour_, &cmbMin_, &cmbAM_});
    SetDTcontrol();
    // The days follow the month and, for February, the year.
    connect(picCalMo_, &QComboBox::currentTextChanged, this, [this] { picCalDayFill(); });
    connect(picCalYr_, &QComboBox::currentTextChanged, this, [this] { picCalDayFill(); });
}

void DatePickers::SetDTcontrol() {
    const QDateTime now = screen_.platform().Now();
    // Years run from 1900 to 2200, hours from 1 to 12 and minutes from 0 to 59. The current values
    // are formatted in the C locale so that they match the list items.
    InsertEachAtTop(picCalYr_, 1900, 2200, 4);
    ShowText(picCalYr_, Picture(now, "yyyy", QLocale::c()));
    InsertEachAtTop(picCalMo_, 1, 12, 2);
    ShowText(picCalMo_, Picture(now, "mm", QLocale::c()));
    picCalDayFill();
    InsertEachAtTop(cmbHour_, 1, 12, 2);
    ShowText(cmbHour_, Picture(now, "hh am/pm", QLocale::c()).left(2));
    InsertEachAtTop(cmbMin_, 0, 59, 2);
    ShowText(cmbMin_, Picture(now, "nn", QLocale::c()));
    cmbAM_->addItems({QStringLiteral("pm"), QStringLiteral("am")});
    ShowText(cmbAM_, Picture(now, "am/pm", QLocale::c()));
    for (QFrame* frame : {picCal_, picTime_}) frame->adjustSize();
}

void DatePickers::picCalDayFill() {
    // Blocks the day list's signals while it is cleared and refilled.
    const QSignalBlocker quiet(picCalDay_);
    picCalDay_->clear();
    InsertEachAtTop(picCalDay_, 1, DaysInMonth(picCalMo_->currentText(), picCalYr_->currentText()), 2);
    // Today's day is preselected; when the month lacks it, ShowText leaves it as edit text.
    ShowText(picCalDay_, Picture(screen_.platform().Now(), "dd", QLocale::c()));
}

void DatePickers::ApplyDateSpec() {
    const DateSpec& spec = screen_.spec().date;
    // If no date spec was read, the lists keep their current colours and fonts.
    if (!spec.read) return;
    // Fields are numbered from 1: 1 is the background, 2 the text colour, 3 the font name and 4
    // the font size; a missing field gives a default value.
    const auto field = [&](int n) { return spec.fields.value(n - 1); };
    for (QFrame* frame : {picCal_, picTime_}) SetColor(frame, field(1), {QPalette::Window});
    for (QComboBox* list : {picCalYr_, picCalMo_, picCalDay_, cmbHour_, cmbMin_, cmbAM_}) {
        SetColor(list, field(1), {QPalette::Base, QPalette::Button});
        SetColor(list, field(2), {QPalette::Text, QPalette::ButtonText});
        SetFontName(screen_, list, field(3));
        SetFontSize(list, field(4));
    }
    for (QFrame* frame : {picCal_, picTime_}) frame->adjustSize();
}

// Beside the text box: right of its left edge and 400 twips above its top; with no box, the same
// from the centre of the view. A strip is kept inside the surface so that it can be reached.
void DatePickers::Place(QFrame* strip, int target, int right) {
    QWidget* inner = screen_.InnerPicture();
    QPoint at;
    QWidget* box = target >= 1 ? screen_.Object(ObjectKind::Text, target) : nullptr;
    // A box inside the inner picture is mapped into its coordinates; otherwise its own position is
    // used as it is.
    if (box)
        at = inner->isAncestorOf(box) ? box->mapTo(inner, QPoint(0, 0)) : box->pos();
    else
        at = inner->mapFrom(screen_.OuterPicture(), screen_.OuterPicture()->rect().center());
    // right is 200 for the date strip and 400 for the time strip, so the time strip sits further
    // right.
    at += QPoint(ToPixels(right), -ToPixels(400));
    strip->move(std::max(0, at.x()), std::max(0, at.y()));
    strip->raise();
    strip->show();
}

void DatePickers::Show(const DateTimeRequest& request) {
    // DateTime later reads the target from here and the format from format_, so both must be set
    // before any confirmation.
    screen_.runtime().state().currentText = request.target;
    format_ = request.format;
    if (request.target == 0) {
        // Target 0 delivers at once from the lists' current values, without showing a strip.
        DateTime(request.kind);
        return;
    }
    ApplyDateSpec();
    if (request.kind.contains(QLatin1String("date"))) {
        picCalDayFill();
        Place(picCal_, request.target, 200);
        picTime_->hide();
    }
    if (request.kind.contains(QLatin1String("time"))) {
        Place(picTime_, request.target, 400);
        picCal_->hide();
    }
}

void DatePickers::DateTime(const QString& kind) {
    // The target that Show set, checked again against the current count of text boxes.
    const int target = screen_.runtime().state().currentText;
    if (target > screen_.Count(ObjectKind::Text)) return;
    const auto deliver = [&](const QString& result) {
        // An empty result, such as one from an out-of-range format, delivers nothing and leaves
        // the strips open.
        if (result.isEmpty()) return;
        if (target <= 0) {
            // For target 0 the result goes to Mem(0) untrimmed, and no strip is hidden.
            screen_.runtime().state().Mem(0) = result;
            return;
        }
        screen_.InsertIntoTextBox(target, result.trimmed());
        picCal_->hide();
        picTime_->hide();
    };
    if (kind.contains(QLatin1String("date"))) {
        const QDate date =
            ReadPickedDate(picCalYr_->currentText(), picCalMo_->currentText(), picCalDay_->currentText());
        if (date.isValid()) deliver(FormatPickedDate(date, format_));
    }
    if (kind.contains(QLatin1String("time"))) {
        const QTime time =
            ReadPickedTime(cmbHour_->currentText(), cmbMin_->currentText(), cmbAM_->currentText());
        if (time.isValid()) deliver(FormatPickedTime(time, format_, screen_.platform().Now()));
    }
}

// A double click on a strip, or a key that types in one of its lists, confirms the picker. Keys
// that only move (arrows, page keys, Tab) still step through the list or leave it.
bool DatePickers::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // picCal_ and picTime_ are null while the constructor is still building the strips, even
    // though their lists already carry this filter.
    if (!widget || !picCal_ || !picTime_) return false;
    const bool inDate = widget == picCal_ || picCal_->isAncestorOf(widget);
    const bool inTime = widget == picTime_ || picTime_->isAncestorOf(widget);
    if (!inDate && !inTime) return false;
    // Only a double click on the frame itself confirms; double clicks inside the lists go on to
    // them.
    if (event->type() == QEvent::MouseButtonDblClick && (widget == picCal_ || widget == picTime_)) {
        DateTime(inDate ? QStringLiteral("date") : QStringLiteral("time"));
        return true;
    }
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    // Keys with no text, such as arrows and page keys, fall through to the list; a key that types
    // is consumed and confirms.
    if (key && !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
        // Typing in the month list refills the days before the date is read.
        if (widget == picCalMo_ || widget->parentWidget() == picCalMo_) picCalDayFill();
        DateTime(inDate ? QStringLiteral("date") : QStringLiteral("time"));
        return true;
    }
    return false;
}

}  // namespace kov::screen

namespace kov {

screen::DatePickers& ScreenGen::Pickers() {
    // Created on first use; the inner picture owns it, so it isn't deleted here.
    if (!pickers_) pickers_ = new screen::DatePickers(*this);
    return *pickers_;
}

namespace {

void DateTimeCommand(ScreenGen& screen, const Command& command) {
    const auto request = screen::GetDateTime(command.argument, screen.Count(ObjectKind::Text));
    if (request) screen.Pickers().Show(*request);
}

constexpr ScreenCommandEntry kDatePickerCommands[] = {
    {"datetime=", DateTimeCommand},
};

}  // namespace

std::span<const ScreenCommandEntry> DatePickerCommands() {
    return kDatePickerCommands;
}

}  // namespace kov
