#pragma once
// The control box strip (picCtrlBox): small labels to end the program, switch tool-tip commands,
// keep the window on top, go to the notification area, save the screen and enter design mode.

#include <QWidget>

class QLabel;

namespace kov {
class ScreenGen;
}

namespace kov::screen {

class ControlBox : public QWidget {
public:
    ControlBox(ScreenGen& screen, QWidget* parent);

    // The labels' colours follow the switches.
    void ShowTips(bool on);
    void ShowStayOnTop(bool on);
    void ShowDesignMode(bool on);

    // The hidden twin buttons that commands press.
    void PressTips();
    void PressStayOnTop();
    void PressTray();
    void PressSave();

private:
    QLabel* AddLabel(const QString& text, const QString& tip, qint32 color);

    ScreenGen& screen_;
    QLabel* exit_;
    QLabel* tips_;
    QLabel* stay_;
    QLabel* tray_;
    QLabel* save_;
    QLabel* mode_;
};

}  // namespace kov::screen
