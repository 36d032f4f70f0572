/*
 * Shows the stored ball count in a text field and, on Ok, writes the typed number back through the
 * NumBallsSetting it was given. Cancel only rejects the dialog. The setting is held by reference,
 * so it must outlive the dialog.
 */
#include "apps/kovorbs/ConfigDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "apps/kovorbs/Orbs.h"

namespace kov::orbs {

ConfigDialog::ConfigDialog(NumBallsSetting& setting, QWidget* parent) : QDialog(parent), setting_(setting) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Glimmer Configuration"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* label = new QLabel(QStringLiteral("Number of balls:"), this);
    // The field starts from the stored count, which Read has already capped at kMaxBalls.
    txtNumBalls_ = new QLineEdit(QString::number(setting_.Read()), this);
    txtNumBalls_->setObjectName(QStringLiteral("txtNumBalls"));
    label->setBuddy(txtNumBalls_);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &ConfigDialog::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(txtNumBalls_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

void ConfigDialog::Ok() {
    // A text that is no 16-bit number stores the number already held.
    bool ok = false;
    const short typed = txtNumBalls_->text().trimmed().toShort(&ok);
    // Example: "9000" parses and is capped to 5000. "40000" or "12.5" fails toShort, so the count
    // read back is written again unchanged.
    setting_.Write(ok ? std::min<int>(typed, kMaxBalls) : setting_.Read());
    accept();
}

}  // namespace kov::orbs
