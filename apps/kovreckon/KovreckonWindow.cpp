/*
 * Builds the calculator window in code: an equation box with Compute and help buttons, a read-only
 * result box, and twelve memory boxes, six to a row. Compute collects the memory texts in order,
 * puts them in place of mem1 to mem12, evaluates the equation through the platform, and puts the
 * result on the clipboard and in the result box. The window filters the memory boxes' events so
 * that a double-click copies the current result into the clicked memory.
 */
#include "apps/kovreckon/KovreckonWindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "apps/kovreckon/Reckon.h"
#include "core/platform/Platform.h"

namespace kov {

namespace {

// Makes a label owned by parent, so Qt deletes it with the parent, and sets its object name.
QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// The flags give a top-level window with title, system menu, minimize and close buttons but no
// maximize button. SetFixedSize below keeps its size fixed.
KovreckonWindow::KovreckonWindow(Platform& platform, const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      platform_(platform),
      programFolder_(programFolder) {
    setObjectName(QStringLiteral("frmKovreckon"));
    setWindowTitle(QStringLiteral("Kovreckon"));

    auto* label4 = NamedLabel(QStringLiteral("Label4"), QStringLiteral("E q u a t i o n"), this);
    // The sample equation uses memory 10, whose default is 45.26, so Compute at once gives 47.26.
    txtCompute_ = new QLineEdit(QStringLiteral("mem10 + 2 "), this);
    txtCompute_->setObjectName(QStringLiteral("txtCompute"));
    txtCompute_->setMinimumWidth(360);

    command1_ = new QPushButton(QStringLiteral("Compute"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    command2_ = new QToolButton(this);
    command2_->setObjectName(QStringLiteral("Command2"));
    // Uses the theme's help icon when one exists, else the text "?", so the button is never blank.
    const QIcon helpIcon = QIcon::fromTheme(QStringLiteral("help-contents"));
    if (helpIcon.isNull())
        command2_->setText(QStringLiteral("?"));
    else
        command2_->setIcon(helpIcon);
    command2_->setToolTip(QStringLiteral("Help"));

    auto* label3 = NamedLabel(QStringLiteral("Label3"), QString(), this);
    label3->setWordWrap(true);
    auto* label2 = NamedLabel(QStringLiteral("Label2"), QStringLiteral("Results:"), this);
    txtResults_ = new QLineEdit(QStringLiteral("0.00"), this);
    txtResults_->setObjectName(QStringLiteral("txtResults"));
    txtResults_->setReadOnly(true);

    auto* lblMem1 = NamedLabel(QStringLiteral("lblMem1"), QStringLiteral("User Memories"), this);
    auto* label1 = NamedLabel(QStringLiteral("Label1"), QString(), this);
    label1->setWordWrap(true);

    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(panel);
    // Memory i (from 0) is shown as number i+1 and named txtMem(i+1), but its label is named
    // lblMem(i). Each row holds six memories, two grid columns each, so i=6 lands in row 1,
    // columns 0 and 1.
    for (int i = 0; i < kMemories; ++i) {
        auto* number = NamedLabel(QStringLiteral("lblMem(%1)").arg(i), QString::number(i + 1), panel);
        auto* box = new QLineEdit(i == 0   ? QStringLiteral("15")
                                  : i == 9 ? QStringLiteral("45.26")
                                           : QStringLiteral("0.00"),
                                  panel);
        box->setObjectName(QStringLiteral("txtMem(%1)").arg(i + 1));
        box->setFixedWidth(72);
        // The window watches each box so eventFilter sees its double-clicks.
        box->installEventFilter(this);
        const int row = i / 6;
        const int column = (i % 6) * 2;
        grid->addWidget(number, row, column, Qt::AlignRight);
        grid->addWidget(box, row, column + 1);
        // txtMem_ keeps the boxes in memory order; Compute relies on this order when it maps mem1
        // to mem12.
        txtMem_ << box;
    }

    auto* equationRow = new QHBoxLayout;
    equationRow->addWidget(txtCompute_, 1);
    equationRow->addWidget(command1_);
    equationRow->addWidget(command2_);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(label2);
    resultRow->addWidget(txtResults_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label4);
    layout->addLayout(equationRow);
    layout->addWidget(label3);
    layout->addLayout(resultRow);
    layout->addWidget(lblMem1);
    layout->addWidget(label1);
    layout->addWidget(panel);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    label3->setText(QStringLiteral("Enter a formula or equation and click the ") +
                    QStringLiteral("Compute Button. The results are displayed in ") +
                    QStringLiteral("the Results Box. There are 12 memories, mem1 through mem12. ") +
                    QStringLiteral("     Useage: (1 + mem1) /2 + mem2 + (mem4 * 16)"));
    label1->setText(
        QStringLiteral("Double-click a memory below to load Results contents. Results 2 clipboard"));

    connect(command1_, &QPushButton::clicked, this, &KovreckonWindow::Compute);
    connect(txtCompute_, &QLineEdit::returnPressed, this, &KovreckonWindow::Compute);
    connect(command2_, &QToolButton::clicked, this, &KovreckonWindow::ShowHelp);

    // Top 800 and left 8000 twips.
    const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96;
    // A twip is 1/1440 inch. At 96 dpi, x = 8000*96/1440 ≈ 533 and y = 800*96/1440 ≈ 53 pixels.
    // Without a screen, 96 dpi is assumed.
    move(qRound(8000 * dpi / 1440), qRound(800 * dpi / 1440));
}

void KovreckonWindow::Compute() {
    const QString equation = txtCompute_->text();
    // An empty equation leaves the result and clipboard as they are. A blank but non-empty one
    // still reaches ComputeIt, which treats it as 0.
    if (equation.isEmpty()) return;
    QStringList memories;
    for (QLineEdit* box : txtMem_) memories << box->text();
    // Memory texts go in as raw text, so whatever is typed in a memory becomes part of the
    // expression.
    const QString result = ComputeIt(ReplaceMemoryNames(equation, memories), platform_);
    platform_.SetClipboardText(result);
    txtResults_->setText(result);
    txtResults_->setFocus();
}

void KovreckonWindow::ShowHelp() {
    ShowHelpDocument(platform_, programFolder_);
    txtCompute_->setFocus();
}

// A double-click on a memory box replaces the box's text with the current result and is consumed,
// so the box never sees it. Every other event goes to the base handler.
bool KovreckonWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLineEdit* box : txtMem_) {
            if (box != watched) continue;
            box->setText(txtResults_->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kov
