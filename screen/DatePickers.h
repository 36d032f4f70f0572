#pragma once
// The date and time pickers every screen carries: the strip picCal (year, month and day lists) and
// the strip picTime (hour, minute and am/pm lists), made on the first datetime= and shown beside a
// text box. Confirming one formats its value and inserts it at the box's caret, or into mem0.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTime>
#include <optional>

class QComboBox;
class QFrame;

namespace kov {

class ScreenGen;

namespace screen {

// datetime= target;kind;format, as read.
struct DateTimeRequest {
    int target = 0;  // text box; 0 or less: no box, the answer goes to mem0
    QString kind;    // trimmed, lower case; holds "date", "time" or both
    int format = 0;
};

// Reads the argument of datetime=. Nothing when the first ";" stands first, the second ";" stands
// before the kind's third character, the target is past the last of textBoxes, the kind names
// neither date nor time, or the format is past the kind's last (12 for a date, 10 for a time).
std::optional<DateTimeRequest> GetDateTime(const QString& argument, int textBoxes);

// Date formats 1 to 12 and time formats 1 to 10; empty for another number. Time formats 8 to 10
// give now, not the picked time.
QString FormatPickedDate(const QDate& date, int format, const QLocale& locale = QLocale());
QString FormatPickedTime(const QTime& time, int format, const QDateTime& now,
                         const QLocale& locale = QLocale());

// The lists' texts read as a date ("2024", "03", "07") or a time ("03", "05", "pm"); invalid when
// they form none.
QDate ReadPickedDate(const QString& year, const QString& month, const QString& day);
QTime ReadPickedTime(const QString& hour, const QString& minute, const QString& amPm);

// The days of the month text ("01" to "12") in the year text; 0 for any other month text.
// February follows the leap-year rule on the year given.
int DaysInMonth(const QString& month, const QString& year);

class DatePickers : public QObject {
public:
    // The strips go into the surface the objects live on; the lists are filled at once.
    explicit DatePickers(ScreenGen& screen);

    // Shows the picker the request asks for beside its text box, or delivers at once for target 0.
    void Show(const DateTimeRequest& request);
    // Formats the shown value of the "date" or "time" picker and delivers it.
    void DateTime(const QString& kind);
    // Refills the day list for the month and year shown.
    void picCalDayFill();

    QFrame* DateStrip() const { return picCal_; }
    QFrame* TimeStrip() const { return picTime_; }
    QComboBox* Years() const { return picCalYr_; }
    QComboBox* Months() const { return picCalMo_; }
    QComboBox* Days() const { return picCalDay_; }
    QComboBox* Hours() const { return cmbHour_; }
    QComboBox* Minutes() const { return cmbMin_; }
    QComboBox* AmPm() const { return cmbAM_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetDTcontrol();
    void ApplyDateSpec();
    void Place(QFrame* strip, int target, int right);

    ScreenGen& screen_;
    QFrame* picCal_ = nullptr;
    QFrame* picTime_ = nullptr;
    QComboBox* picCalYr_ = nullptr;
    QComboBox* picCalMo_ = nullptr;
    QComboBox* picCalDay_ = nullptr;
    QComboBox* cmbHour_ = nullptr;
    QComboBox* cmbMin_ = nullptr;
    QComboBox* cmbAM_ = nullptr;
    int format_ = 0;  // of the last datetime=
};

}  // namespace screen
}  // namespace kov
