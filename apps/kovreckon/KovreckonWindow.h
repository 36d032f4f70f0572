#pragma once
// The calculator window: an equation, twelve memories, Compute, and the result on the clipboard.

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kov {

class Platform;

class KovreckonWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMemories = 12;

    KovreckonWindow(Platform& platform, const QString& programFolder, QWidget* parent = nullptr);

    // The equation with its memories put in, evaluated; the result to the results box and clipboard.
    void Compute();
    // The help document, then the focus back to the equation.
    void ShowHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform& platform_;
    QString programFolder_;
    QLineEdit* txtCompute_;
    QLineEdit* txtResults_;
    QList<QLineEdit*> txtMem_;  // txtMem(1) to txtMem(12)
    QPushButton* command1_;
    QToolButton* command2_;
};

}  // namespace kov
