#pragma once
// The month calendar: clicks on the month label and on the day cells put dates on the clipboard.

#include <QDate>
#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace kov {

class Platform;

// Days in a month, by the Gregorian leap-year rule.
int DaysInMonth(int year, int month);
// The weekday of the month's first day, 1 for Sunday to 7 for Saturday.
int FirstColumn(int year, int month);

class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCells = 42;
    static constexpr int kFirstYear = 1899;
    static constexpr int kLastYear = 2101;

    explicit CalendarWindow(Platform& platform, QWidget* parent = nullptr);

    // The arrow buttons.
    void MonthUp();
    void MonthDown();
    void YearUp();
    void YearDown();
    // A press on day cell n (0 to 41) or on the month label with the given button.
    void ClickDay(int cell, Qt::MouseButton button);
    void ClickMonthLabel(Qt::MouseButton button);
    void ShowHelp();

    int ShownYear() const;
    int ShownMonth() const;
    // The picked day as it applies to the shown month: past the month's end, its last day.
    int PickedDay() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void MonthChosen();
    void DrawGrid();
    void Copy(const QString& text);
    void SetTitle();
    QString Yyyy() const;
    QString Mm() const;
    QString Dd() const;
    QDate PickedDate() const;

    Platform& platform_;
    QDate today_;
    bool loading_ = false;
    QString picked_;  // the text of the day cell last picked, " 5 "
    Qt::MouseButton mouseKey_ = Qt::NoButton;
    QLabel* label8_;
    QLabel* monthYearLabel_;
    QComboBox* monthList_;
    QComboBox* yearList_;
    QToolButton* monthUp_;
    QToolButton* monthDn_;
    QToolButton* yearUp_;
    QToolButton* yearDn_;
    QList<QLabel*> heads_;
    QList<QLabel*> cells_;
    QLabel* lblBottom_;
};

}  // namespace kov
