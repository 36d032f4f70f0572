/*
 * A fixed-size calendar dialog built by hand from labels, two combo lists and four arrow buttons.
 * The month and year lists hold the shown month, and picked_ holds the text of the last picked
 * cell. A list change goes through MonthChosen to DrawGrid, which lays the month's days over the
 * 42 cells. Mouse presses on the labels reach the window through eventFilter, put text on the
 * platform clipboard, echo it in the bottom label and update the title. loading_ silences
 * MonthChosen while the lists are set together.
 */
#include "apps/kovdays/CalendarWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "core/platform/Platform.h"

namespace kov {

namespace {

// Sizes are given in twips and become pixels at 15 per pixel: a width of 3750 twips is 250 pixels.
constexpr int kTwipsPerPixel = 15;
const QColor kDarkRed(0x80, 0, 0);
const QColor kTodayColour(255, 224, 192);

// Integer division truncates: 5000 twips give 333 pixels.
int Px(int twips) { return twips / kTwipsPerPixel; }

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A day's cell text: a blank before, and below 10 a blank after (" 5 ", " 17").
QString CellText(int day) {
    // The text is both shown and compared: PickedDay reads it back and DrawGrid borders the cell
    // with the same text, so changing the padding changes which cell is marked.
    return QLatin1Char(' ') + QString::number(day) + (day < 10 ? QStringLiteral(" ") : QString());
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour,
                  Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(align);
    return label;
}

QToolButton* MakeArrow(QWidget* parent, const QString& name, Qt::ArrowType arrow, const QRect& place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

int DaysInMonth(int year, int month) {
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    // 2000 has 29 days in February, 1900 has 28, 2024 has 29.
    case 2: return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
    default: return 31;
    }
}

// QDate numbers Monday 1 to Sunday 7; % 7 + 1 turns Sunday 7 into 1, Monday 1 into 2 and Saturday
// 6 into 7. A month starting on a Wednesday (3) gives column 4.
int FirstColumn(int year, int month) { return QDate(year, month, 1).dayOfWeek() % 7 + 1; }

CalendarWindow::CalendarWindow(Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform) {
    setObjectName(QStringLiteral("frmCalendar"));
    setFixedSize(Px(3750), Px(3795));
    move(Px(5000), Px(2000));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);

    label8_ = MakeLabel(this, QStringLiteral("Label8"), tr("Today"), kDarkRed, Qt::AlignCenter);
    label8_->setGeometry(6, 6, 64, 20);
    label8_->setToolTip(QStringLiteral("Double-Click here for help."));
    // The Today label reacts only to a double click, which opens the help; the month label and the
    // day cells react to presses.
    label8_->installEventFilter(this);
    monthYearLabel_ = MakeLabel(this, QStringLiteral("MonthYearLabel"), QString(), QColor(0, 0x80, 0),
                                Qt::AlignCenter);
    monthYearLabel_->setGeometry(74, 6, 170, 20);
    monthYearLabel_->installEventFilter(this);

    monthList_ = new QComboBox(this);
    monthList_->setObjectName(QStringLiteral("MonthList"));
    monthList_->setGeometry(6, 30, 58, 24);
    monthUp_ = MakeArrow(this, QStringLiteral("Monthup"), Qt::UpArrow, QRect(65, 30, 18, 12));
    monthDn_ = MakeArrow(this, QStringLiteral("MonthDn"), Qt::DownArrow, QRect(65, 42, 18, 12));
    yearList_ = new QComboBox(this);
    yearList_->setObjectName(QStringLiteral("YearList"));
    yearList_->setGeometry(150, 30, 74, 24);
    yearUp_ = MakeArrow(this, QStringLiteral("YearUp"), Qt::UpArrow, QRect(225, 30, 18, 12));
    yearDn_ = MakeArrow(this, QStringLiteral("YearDn"), Qt::DownArrow, QRect(225, 42, 18, 12));
    connect(monthUp_, &QToolButton::clicked, this, &CalendarWindow::MonthUp);
    connect(monthDn_, &QToolButton::clicked, this, &CalendarWindow::MonthDown);
    connect(yearUp_, &QToolButton::clicked, this, &CalendarWindow::YearUp);
    connect(yearDn_, &QToolButton::clicked, this, &CalendarWindow::YearDown);

    static const char* const kHeads[] = {"  Sun", "  Mon", "  Tue", "  Wed", "  Thu", "  Fri", "  Sat"};
    for (int column = 0; column < 7; ++column) {
        // The Sunday heading is red, the others black.
        QLabel* head = MakeLabel(this, QStringLiteral("Label%1").arg(column + 1), QLatin1String(kHeads[column]),
                                 column == 0 ? QColor(Qt::red) : QColor(Qt::black), Qt::AlignLeft | Qt::AlignVCenter);
        QFont font = head->font();
        font.setBold(false);
        font.setPointSizeF(font.pointSizeF() * 0.9);
        head->setFont(font);
        // Headings and cells step 34 pixels per column; cells start at x 6 and step 24 pixels per
        // row from y 80, so cell 41 (column 6, row 5) sits at 210, 200.
        head->setGeometry(4 + column * 34, 60, 34, 18);
        heads_ << head;
    }
    const QString tip = QStringLiteral("Click to copy dd to clipboard. Right-click to copy day to clipboard.");
    for (int cell = 0; cell < kCells; ++cell) {
        QLabel* day = MakeLabel(this, QStringLiteral("dateLabel(%1)").arg(cell), QString(),
                                cell % 7 == 0 ? kDarkRed : QColor(Qt::black), Qt::AlignCenter);
        day->setGeometry(6 + (cell % 7) * 34, 80 + (cell / 7) * 24, 32, 22);
        day->setAutoFillBackground(true);
        day->setToolTip(tip);
        day->installEventFilter(this);
        cells_ << day;
    }
    lblBottom_ = MakeLabel(this, QStringLiteral("lblBottom"), QString(), QColor(Qt::blue), Qt::AlignCenter);
    lblBottom_->setGeometry(6, 226, 238, 20);

    // Start: the lists filled and set to today while their change events are ignored.
    today_ = platform_.Now().date();
    loading_ = true;
    for (int year = kFirstYear; year <= kLastYear; ++year) yearList_->addItem(QString::number(year));
    for (int month = 1; month <= 12; ++month) monthList_->addItem(QString::number(month));
    monthList_->setCurrentIndex(today_.month() - 1);
    // A today outside 1899 to 2101 shows the nearest end year, still with today's month.
    yearList_->setCurrentIndex(qBound(kFirstYear, today_.year(), kLastYear) - kFirstYear);
    connect(monthList_, &QComboBox::currentIndexChanged, this, &CalendarWindow::MonthChosen);
    connect(yearList_, &QComboBox::currentIndexChanged, this, &CalendarWindow::MonthChosen);
    loading_ = false;

    const QLocale locale;
    // At start the label shows month, day and year; after a list change MonthChosen shows only
    // month and year.
    monthYearLabel_->setText(locale.monthName(today_.month()) + QLatin1Char(' ') + QString::number(today_.day()) +
                             QLatin1Char(' ') + QString::number(today_.year()));
    // picked_ starts as today's cell text, so today's cell has the border at start.
    picked_ = CellText(today_.day());
    DrawGrid();
    monthYearLabel_->setToolTip(QStringLiteral("Click to copy yyyy-mm-dd to clipboard. Right-click to copy full date."));
    setWindowTitle(QStringLiteral("KOVDAYS ") + Yyyy() + QLatin1Char('-') + Mm() + QLatin1Char('-') +
                   TwoDigits(today_.day()));
    lblBottom_->setText(locale.dayName(today_.dayOfWeek()) + QStringLiteral("  ") + locale.monthName(today_.month()) +
                        QLatin1Char(' ') + TwoDigits(today_.day()));
}

// The year comes from the list index: index 0 is 1899, index 125 is 2024.
int CalendarWindow::ShownYear() const { return kFirstYear + yearList_->currentIndex(); }
int CalendarWindow::ShownMonth() const { return monthList_->currentIndex() + 1; }

int CalendarWindow::PickedDay() const {
    // " 31 " trims to 31; an empty or non-number text gives 0.
    const int day = picked_.trimmed().toInt();
    if (day < 1) return 0;
    // Clamped to the shown month: 31 picked and April shown gives 30.
    return qMin(day, DaysInMonth(ShownYear(), ShownMonth()));
}

QString CalendarWindow::Yyyy() const { return yearList_->currentText(); }
// Mm pads "3" to "03".
QString CalendarWindow::Mm() const { return monthList_->currentText().rightJustified(2, QLatin1Char('0')); }
// With no day picked, Dd gives "01".
QString CalendarWindow::Dd() const { return TwoDigits(qMax(PickedDay(), 1)); }
QDate CalendarWindow::PickedDate() const { return QDate(ShownYear(), ShownMonth(), qMax(PickedDay(), 1)); }

void CalendarWindow::MonthChosen() {
    if (loading_) return;
    monthYearLabel_->setText(QLocale().monthName(ShownMonth()) + QLatin1Char(' ') + Yyyy());
    DrawGrid();
}

void CalendarWindow::DrawGrid() {
    const int year = ShownYear();
    const int month = ShownMonth();
    const int days = DaysInMonth(year, month);
    const int first = FirstColumn(year, month);
    const QColor face = palette().color(QPalette::Midlight);
    // All cells are hidden first so none keeps showing a day from a month with more days or
    // another start column.
    for (QLabel* cell : cells_) cell->hide();
    for (int day = 1; day <= days; ++day) {
        // Day 1 lands in cell first - 1: a month starting on Sunday (1) puts it in cell 0; one
        // starting on Saturday (7) with 31 days ends in cell 36, inside the 42 cells.
        QLabel* cell = cells_[first - 2 + day];
        cell->setText(CellText(day));
        QPalette palette = cell->palette();
        const bool isToday = year == today_.year() && month == today_.month() && day == today_.day();
        // Only the cell of today in today's month and year gets kTodayColour; the others take the
        // palette's Midlight.
        palette.setColor(QPalette::Window, isToday ? kTodayColour : face);
        cell->setPalette(palette);
        cell->show();
    }
    // The border marks the picked day; past this month's end, its last day.
    const int picked = PickedDay();
    // The border follows the clamped day: " 31 " picked and April shown borders " 30 ". With no
    // valid pick the raw text is matched.
    const QString border = picked > 0 ? CellText(picked) : picked_;
    for (QLabel* cell : cells_)
        cell->setFrameStyle(cell->isVisibleTo(this) && cell->text() == border ? QFrame::Box | QFrame::Plain
                                                                             : QFrame::NoFrame);
}

void CalendarWindow::MonthUp() {
    if (ShownMonth() == 12) {
        if (ShownYear() == kLastYear) return;
        loading_ = true;  // one redraw for the pair of changes
        monthList_->setCurrentIndex(0);
        loading_ = false;
        // Only this year change calls MonthChosen, which then draws with both new values; at
        // December of kLastYear nothing changes.
        yearList_->setCurrentIndex(yearList_->currentIndex() + 1);
    } else {
        monthList_->setCurrentIndex(monthList_->currentIndex() + 1);
    }
    monthList_->setFocus();
}

void CalendarWindow::MonthDown() {
    if (ShownMonth() == 1) {
        if (ShownYear() == kFirstYear) return;
        loading_ = true;
        monthList_->setCurrentIndex(11);
        loading_ = false;
        // At January of kFirstYear the return above leaves the month as it is.
        yearList_->setCurrentIndex(yearList_->currentIndex() - 1);
    } else {
        monthList_->setCurrentIndex(monthList_->currentIndex() - 1);
    }
    monthList_->setFocus();
}

void CalendarWindow::YearUp() {
    // The year arrows stop at 1899 and 2101 without wrapping round.
    if (ShownYear() < kLastYear) yearList_->setCurrentIndex(yearList_->currentIndex() + 1);
    yearList_->setFocus();
}

void CalendarWindow::YearDown() {
    if (ShownYear() > kFirstYear) yearList_->setCurrentIndex(yearList_->currentIndex() - 1);
    yearList_->setFocus();
}

void CalendarWindow::Copy(const QString& text) {
    platform_.SetClipboardText(text);
    // Each copy is echoed in the bottom label.
    lblBottom_->setText(text);
}

void CalendarWindow::SetTitle() {
    setWindowTitle(QStringLiteral("KOVDAYS ") + Yyyy() + QLatin1Char('-') + Mm() + QLatin1Char('-') + Dd());
}

void CalendarWindow::ClickDay(int cell, Qt::MouseButton button) {
    // Presses outside 0 to 41 or on a hidden cell are ignored.
    if (cell < 0 || cell >= kCells || !cells_[cell]->isVisibleTo(this)) return;
    mouseKey_ = button;
    // picked_ takes the cell text before DrawGrid, so the border moves to the pressed cell.
    picked_ = cells_[cell]->text();
    DrawGrid();
    const QLocale locale;
    const QDate date = PickedDate();
    // The right button copies the day name, such as "Tuesday"; any other copies the bare number,
    // "5" for the fifth, while the bottom label shows the padded "05".
    if (button == Qt::RightButton) {
        Copy(locale.dayName(date.dayOfWeek()));
    } else {
        platform_.SetClipboardText(QString::number(date.day()));
        lblBottom_->setText(locale.dayName(date.dayOfWeek()) + QStringLiteral("  ") + locale.monthName(date.month()) +
                            QLatin1Char(' ') + Dd());
    }
    SetTitle();
}

void CalendarWindow::ClickMonthLabel(Qt::MouseButton button) {
    mouseKey_ = button;
    if (button == Qt::RightButton)
        Copy(QLocale().monthName(ShownMonth()) + QLatin1Char(' ') + Dd() + QStringLiteral(", ") + Yyyy());
    else
        Copy(Yyyy() + QLatin1Char('-') + Mm() + QLatin1Char('-') + Dd());
    SetTitle();
}

void CalendarWindow::ShowHelp() {
    static const char* const kLines[] = {
        "Calendar is a small calendar utility that passes information ",
        "via the system clipboard. ",
        "",
        "Click in the Today box to copy date in format yyyy-mm-dd to ",
        "the system clipboard. Right-click to copy full date in the ",
        "format mmmm, d, yyyy to the system clipboard. ",
        "",
        "Click a day in the calendar to copy numeric  digit day to ",
        "the system clipboard.  Right-click to copy the full day word ",
        " to the system clipboard. ",
    };
    QStringList lines;
    for (const char* line : kLines) lines << QLatin1String(line);
    platform_.MessageBox(lines.join(QLatin1Char('\n')), QStringLiteral("KOVDAYS"), MessageButtons::Ok,
                         MessageIcon::Information);
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    // A double click on the Today label opens the help and is consumed.
    if (watched == label8_ && event->type() == QEvent::MouseButtonDblClick) {
        ShowHelp();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == monthYearLabel_) {
            ClickMonthLabel(mouse->button());
            return true;
        }
        // qobject_cast gives null for anything but a label, and indexOf then gives -1.
        const int cell = cells_.indexOf(qobject_cast<QLabel*>(watched));
        if (cell >= 0) {
            ClickDay(cell, mouse->button());
            return true;
        }
    }
    // Every other event goes on to the default handling.
    return QWidget::eventFilter(watched, event);
}

void CalendarWindow::paintEvent(QPaintEvent*) {
    // The background picture: a soft paper gradient.
    QPainter painter(this);
    // The gradient runs top to bottom over the full height, behind the child widgets.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xfb, 0xf6, 0xe9));
    gradient.setColorAt(1, QColor(0xe6, 0xdc, 0xc3));
    painter.fillRect(rect(), gradient);
}

}  // namespace kov
