#pragma once
// "Glimmer Configuration": the number of balls, stored on Ok.

#include <QDialog>

class QLineEdit;

namespace kov::orbs {

class NumBallsSetting;

class ConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConfigDialog(NumBallsSetting& setting, QWidget* parent = nullptr);
    void Ok();

private:
    NumBallsSetting& setting_;
    QLineEdit* txtNumBalls_;
};

}  // namespace kov::orbs
