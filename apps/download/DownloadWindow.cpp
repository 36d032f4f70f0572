/*
 * Builds the download window: captioned address and file boxes, run and help buttons, and a status
 * label over a painted gradient. It carries at most one transfer at a time. Run checks the boxes
 * and calls GetUrl. GetUrl starts a Transfer, or takes one already begun, and keeps events flowing
 * through download::Watch until the transfer ends. Afterwards it sets the status, reports to
 * stderr and announces the outcome. busy_ guards against re-entry while Watch's loop runs, and
 * closing_, set by closeEvent, skips the outcome box when the window closed mid-transfer.
 */
#include "apps/download/DownloadWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <chrono>

#include "apps/download/Fetch.h"
#include "apps/download/Outcome.h"
#include "core/platform/Platform.h"

namespace kov {

namespace {

// Colours are held as 0x00BBGGRR and turned into QColor by FromBgr.
constexpr qint32 kOrange = 0x000080FF;
constexpr qint32 kBlue = 0x00FF0000;
constexpr qint32 kDarkRed = 0x000000C0;

// Red is the low byte, green the next, blue the third: kOrange gives red 255, green 128, blue 0.
QColor FromBgr(qint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QLabel* CaptionLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: #FFFF00; background: #800000; font-weight: bold; padding: 2px 8px; }"));
    return label;
}

// parent must not be null, since its style supplies the standard icon.
QToolButton* PictureButton(const QString& name, QStyle::StandardPixmap picture, const QString& tip,
                           QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    return button;
}


}  // namespace

DownloadWindow::~DownloadWindow() = default;

// The hint flags ask for a fixed-size window with title, system menu, minimize and close buttons,
// and leave out a maximize button.
DownloadWindow::DownloadWindow(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      platform_(platform) {
    setObjectName(QStringLiteral("frmDownLoad"));
    setWindowTitle(QLatin1String(download::kTitle));

    auto* urlLabel = CaptionLabel(QStringLiteral("Label1(1)"), QStringLiteral("URL"), this);
    txtURL_ = new QLineEdit(QStringLiteral("https://example.com/index.html"), this);
    txtURL_->setObjectName(QStringLiteral("txtURL"));
    txtURL_->setToolTip(QStringLiteral("Enter the URL for the file you want to download here. "));
    txtURL_->setMinimumWidth(420);
    auto* fileLabel = CaptionLabel(QStringLiteral("Label1(0)"), QStringLiteral("File"), this);
    txtFile_ = new QLineEdit(QStringLiteral("mydownload.zip"), this);
    txtFile_->setObjectName(QStringLiteral("txtFile"));
    txtFile_->setToolTip(QStringLiteral("Enter the file name you want to save here."));
    imgRun_ = PictureButton(QStringLiteral("imgRun"), QStyle::SP_ArrowDown,
                            QStringLiteral("Click here to run the download."), this);
    imgHelp_ = PictureButton(QStringLiteral("imgHelp"), QStyle::SP_MessageBoxQuestion,
                             QStringLiteral("Click here to see quick help."), this);

    lblDown_ = new QLabel(this);
    lblDown_->setObjectName(QStringLiteral("lblDown"));
    lblDown_->setFrameShape(QFrame::Box);
    // The label is translucent and unfilled so the gradient drawn by paintEvent shows behind the
    // status text.
    lblDown_->setAttribute(Qt::WA_TranslucentBackground);
    lblDown_->setAutoFillBackground(false);
    lblDown_->setWordWrap(true);
    lblDown_->setMinimumHeight(72);
    QFont font = lblDown_->font();
    font.setPointSize(12);
    font.setBold(true);
    lblDown_->setFont(font);
    // lblDown_ must exist before this call; 0x00FFFFFF is white in the BGR form SetStatus takes.
    SetStatus(QStringLiteral("Enter the URL for the file you want to download  in the URL box. Put the file "
                             "name you want to save in the File box."),
              0x00FFFFFF);

    auto* grid = new QGridLayout(this);
    grid->addWidget(urlLabel, 0, 0);
    grid->addWidget(txtURL_, 0, 1, 1, 3);
    grid->addWidget(fileLabel, 1, 0);
    grid->addWidget(txtFile_, 1, 1);
    grid->addWidget(imgRun_, 1, 2);
    grid->addWidget(imgHelp_, 1, 3);
    grid->addWidget(lblDown_, 2, 0, 1, 4);
    // SetFixedSize pins the window to the layout's size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The bool that Run returns is dropped when the button calls it.
    connect(imgRun_, &QToolButton::clicked, this, &DownloadWindow::Run);
    connect(imgHelp_, &QToolButton::clicked, this, &DownloadWindow::ShowHelp);

    // Top 1000 and left 6000 twips.
    const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96;
    // At 1440 twips an inch and 96 dpi, left 6000 gives 400 pixels and top 1000 gives 66.7,
    // rounded to 67; 96 dpi is assumed when no screen is known.
    move(qRound(6000 * dpi / 1440), qRound(1000 * dpi / 1440));
}

// Only fills the boxes; nothing starts until Run or GetUrl is called.
void DownloadWindow::SetRequest(const QString& url, const QString& file) {
    txtURL_->setText(url);
    txtFile_->setText(file);
}

// colour is in BGR form; the label draws its text with the WindowText role set here.
void DownloadWindow::SetStatus(const QString& text, qint32 colour) {
    QPalette palette = lblDown_->palette();
    palette.setColor(QPalette::WindowText, FromBgr(colour));
    lblDown_->setPalette(palette);
    lblDown_->setText(text);
}

// The emptiness test is on the untrimmed texts; GetUrl trims them afterwards.
bool DownloadWindow::Run() {
    if (busy_ || txtURL_->text().isEmpty() || txtFile_->text().isEmpty()) return false;
    GetUrl();
    return true;
}

bool DownloadWindow::GetUrl(std::unique_ptr<download::Transfer> started) {
    // busy_ stays true through the whole Watch loop, so a click or call made from inside that loop
    // returns false at once.
    if (busy_) return false;
    busy_ = true;
    // Cleared so that a close from an earlier run does not suppress this run's outcome box.
    closing_ = false;
    const QString url = txtURL_->text().trimmed();
    const QString file = txtFile_->text().trimmed();
    // The wait cursor and the disabled run button last until the transfer ends below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    imgRun_->setEnabled(false);
    const QString waiting = QStringLiteral("Please wait, file ") + file + QStringLiteral(" is now being downloaded");
    SetStatus(waiting, kOrange);
    // repaint paints now, before the transfer starts, rather than on a later pass of the event
    // loop.
    repaint();

    // The transfer runs on its own thread; this window goes on painting meanwhile.
    using Clock = std::chrono::steady_clock;
    const auto begun = Clock::now();
    // When started is given, the boxes' texts are used only in the messages, not for the transfer
    // itself.
    transfer_ = started ? std::move(started)
                        : std::make_unique<download::Transfer>(url, file, download::StallSecondsFromEnvironment());
    // transfer_ is a member so closeEvent, delivered inside Watch's event loop, can cancel it. The
    // callback sets the label text directly, keeping the orange colour and adding the progress
    // line under the waiting text.
    const download::FetchResult result = download::Watch(
        *transfer_, [this, &waiting](const QString& line) { lblDown_->setText(waiting + QLatin1Char('\n') + line); });
    // Watch has already joined the worker thread, so destroying the Transfer here does not block.
    transfer_.reset();
    const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    QApplication::restoreOverrideCursor();
    imgRun_->setEnabled(true);

    if (result.whole)
        SetStatus(QStringLiteral("File ") + file + QStringLiteral(" has been successfully downloaded"), kBlue);
    else
        SetStatus(QStringLiteral("Download of ") + file + QStringLiteral(" failed: ") + result.reason, kDarkRed);
    download::ReportResult(result, seconds);
    lastWhole_ = result.whole;
    busy_ = false;
    // When the window was closed mid-transfer, the status and stderr report are still made, but
    // the beeps and outcome box are skipped.
    if (closing_) return result.whole;
    download::AnnounceOutcome(platform_, result.whole, file);
    return result.whole;
}

// Static, so it needs no window; the lines are joined with newlines.
QString DownloadWindow::HelpText() {
    return QStringList{
        QStringLiteral("Quick Help"),
        QString(),
        QStringLiteral("Downloader is a small, standalone, program that downloads web"),
        QStringLiteral("files directly from command line specifications or interactively. It"),
        QStringLiteral("was designed to allow any program to download text or binary files on"),
        QStringLiteral("demand. This is especially useful for business communications."),
        QString(),
        QStringLiteral("For example a business owner may want to download software on demand"),
        QStringLiteral("and update a program or system automaticlly. Once again, we dont have"),
        QStringLiteral("to include more code in our main programs. This puppy does the trick!"),
        QString(),
        QStringLiteral("Syntax: FileIn [, ;] FileOut"),
        QStringLiteral("Where: FileIn is the URL of the file to download."),
        QStringLiteral("Where: FileOut is the path and name of the file to be saved."),
        QStringLiteral("Where: [, ;] one of which is delimiter between 2 values can be space"),
        QStringLiteral("    or comma , or semi-colon ;"),
        QString(),
        QStringLiteral("Sample Command Line:"),
        QStringLiteral("    download.exe https://example.com/files/prices.zip prices.zip"),
        QStringLiteral("Part of the KOV suite: see README.md in the program folder."),
    }
        .join(QLatin1Char('\n'));
}

void DownloadWindow::ShowHelp() {
    // Shown through the platform's message box with only an OK button and no icon.
    platform_.MessageBox(HelpText(), QLatin1String(download::kTitle), MessageButtons::Ok, MessageIcon::None);
}

void DownloadWindow::closeEvent(QCloseEvent* event) {
    // A transfer under way ends with the window, leaving its part for the next run.
    if (busy_ && transfer_) {
        closing_ = true;
        transfer_->Cancel();
    }
    // The close is accepted at once, even while GetUrl is still on the stack waiting for the
    // cancelled transfer.
    event->accept();
}

void DownloadWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Dark blue at the top to lighter blue at the bottom, over the window's full height, on every
    // paint.
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x1C, 0x3A, 0x60));
    sky.setColorAt(1, QColor(0x70, 0x98, 0xC0));
    painter.fillRect(rect(), sky);
}

}  // namespace kov
