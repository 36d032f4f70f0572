#pragma once
// frmDownLoad, "DownLoader": an address, an output name, run and help buttons and a status label.
// The transfer runs on a thread of its own while this window keeps painting.

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kov {

class Platform;
namespace download {
class Transfer;
}

class DownloadWindow : public QWidget {
    Q_OBJECT
public:
    explicit DownloadWindow(Platform& platform, QWidget* parent = nullptr);
    ~DownloadWindow() override;

    void SetRequest(const QString& url, const QString& file);
    // The run button: the transfer when both boxes hold something, else nothing (false).
    bool Run();
    // The transfer of the boxes' address to the boxes' name, with its texts, beeps and outcome box.
    // True when the whole file arrived. started: that transfer, begun already by the caller.
    bool GetUrl(std::unique_ptr<download::Transfer> started = nullptr);
    void ShowHelp();
    bool Busy() const { return busy_; }
    // False once a transfer failed, until one succeeds.
    bool LastTransferWhole() const { return lastWhole_; }

    static QString HelpText();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetStatus(const QString& text, qint32 colour);

    Platform& platform_;
    QLineEdit* txtURL_;
    QLineEdit* txtFile_;
    QToolButton* imgRun_;
    QToolButton* imgHelp_;
    QLabel* lblDown_;
    bool busy_ = false;
    bool lastWhole_ = true;
    bool closing_ = false;
    std::unique_ptr<download::Transfer> transfer_;
};

}  // namespace kov
