#pragma once
// frmEmail: the carrier list, and the chosen carrier's gateway domain on the clipboard.

#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace kov {

class Platform;

namespace email {

// The carrier lines ("name, domain") shipped in the program folder; the built-in copy when the folder
// has none.
QString CarrierList(const QString& programFolder);

class CarrierWindow : public QWidget {
    Q_OBJECT
public:
    // carriers: cmbGateways, the carrier lines as one text.
    CarrierWindow(Platform& platform, const QString& carriers, QWidget* parent = nullptr);

    // The domain last picked with Enter, the blank behind the comma included.
    const QString& Gateway() const { return gateway_; }

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void TakeGateway();

    Platform& platform_;
    QString gateway_;
    QLineEdit* txtID_;
    QComboBox* cmbProviders_;
};

}  // namespace email
}  // namespace kov
