/*
 * Offers the carrier lines ("name, domain") in an editable combo box. When Enter is released on
 * the box, the text after the first comma is shown in a read-only box above and put on the
 * clipboard through the Platform. CarrierList chooses the text handed to the constructor: the
 * program folder's file first, the built-in resource second. Key releases reach the window through
 * an event filter on the combo box, and closing emits closed() after the base close handling.
 */
#include "apps/email/CarrierWindow.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/platform/Platform.h"
#include "core/text/TextDecoding.h"

namespace kov::email {

namespace {

const char* const kCarrierFile = "data/carriers.txt";
const char* const kBuiltInCarriers = ":/email/carriers.txt";

// Splits on all three line-break forms and drops empty pieces, so blank lines never become combo
// entries.
QStringList Lines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak, Qt::SkipEmptyParts);
}

}  // namespace

QString CarrierList(const QString& programFolder) {
    for (const QString& path : {programFolder + QLatin1Char('/') + QLatin1String(kCarrierFile),
                                QString::fromLatin1(kBuiltInCarriers)}) {
        QFile file(path);
        // A file that is missing, or holds only line breaks, falls through to the built-in copy;
        // empty text comes back when neither has a line.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = DecodeFileText(file.readAll());
        if (!Lines(text).isEmpty()) return text;
    }
    return {};
}

CarrierWindow::CarrierWindow(Platform& platform, const QString& carriers, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform) {
    setObjectName(QStringLiteral("frmEmail"));
    setWindowTitle(QStringLiteral("KOV Email"));
    setStyleSheet(QStringLiteral("QWidget#frmEmail { background-color: #0000ff; }"));
    setAttribute(Qt::WA_StyledBackground);

    txtID_ = new QLineEdit(QStringLiteral("Provider ID"), this);
    txtID_->setObjectName(QStringLiteral("txtID"));
    txtID_->setReadOnly(true);
    txtID_->setStyleSheet(QStringLiteral("background-color: #ffffc0; color: #800000; font-weight: bold;"));
    txtID_->setToolTip(
        QStringLiteral("The Provider ID has been copied to the clipboard for your convienience."));

    cmbProviders_ = new QComboBox(this);
    cmbProviders_->setObjectName(QStringLiteral("cmbProviders"));
    cmbProviders_->setEditable(true);
    // NoInsert keeps typed text out of the list, so the list holds only the carrier lines.
    cmbProviders_->setInsertPolicy(QComboBox::NoInsert);
    cmbProviders_->setStyleSheet(QStringLiteral("QComboBox, QComboBox QLineEdit { background-color: #000000; "
                                                "color: #00ff00; font-weight: bold; }"));
    cmbProviders_->setToolTip(QStringLiteral(
        "Select a provider and press the Enter key to display the provider ID in the box above."));
    cmbProviders_->setEditText(QStringLiteral("Service Providers"));
    // Keys reach the combo box (its line edit's focus proxy), which hands them to the line edit
    // directly: a filter on the line edit would never see them.
    cmbProviders_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtID_);
    layout->addWidget(cmbProviders_);
    setMinimumWidth(320);

    const QStringList lines = Lines(carriers);
    cmbProviders_->clear();
    cmbProviders_->addItems(lines);
    // section(',', 1) keeps everything after the first comma, so a last line "Name, domain" makes
    // the edit text "domain". With no lines the placeholder text stays.
    if (!lines.isEmpty()) cmbProviders_->setEditText(lines.last().section(QLatin1Char(','), 1).trimmed());
    // The size is fixed from the size hint taken after the items are in, so the width follows the
    // entries.
    setFixedSize(sizeHint());
}

void CarrierWindow::TakeGateway() {
    const QString text = cmbProviders_->currentText();
    // currentText is the edit text, which the user may have typed; text without a comma changes
    // nothing.
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) return;
    // The blank after the comma is kept here; SendItNow trims it away.
    gateway_ = text.mid(comma + 1);
    txtID_->setText(gateway_);
    platform_.SetClipboardText(gateway_);
    update();
}

bool CarrierWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbProviders_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter take the gateway.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) TakeGateway();
    }
    // The event is passed on, so the combo box still handles the key itself.
    return QWidget::eventFilter(watched, event);
}

void CarrierWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace kov::email
