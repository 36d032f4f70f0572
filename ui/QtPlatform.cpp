#include "ui/QtPlatform.h"

#include <unistd.h>

#include "ui/WineFonts.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QUrl>
#include <QVBoxLayout>
#ifdef KOV_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#endif

#include "core/platform/BatchDialogs.h"
#include "ui/SoundPlayer.h"
#include "core/platform/ProcessTree.h"
#include "ui/X11Remote.h"

namespace kov {

QtPlatform::QtPlatform() : batch_(BatchDialogs::Enabled()) {}

MessageAnswer QtPlatform::MessageBox(const QString& text, const QString& title, MessageButtons buttons,
                                     MessageIcon icon) {
    if (batch_) return BatchMessageBox(text, title, buttons, icon);
    QMessageBox box(owner_);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    switch (buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        default:
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
}

void QtPlatform::AboutBox(const QString& text, const QString& title) {
    if (batch_) return SystemPlatform::AboutBox(text, title);
    MessageBox(text, title, MessageButtons::Ok, MessageIcon::Information);
}

std::optional<QString> QtPlatform::InputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) {
    if (batch_) return BatchInputBox(prompt, title);
    bool ok = false;
    const QString text = QInputDialog::getText(owner_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

QString QtPlatform::QtFilter(const QString& filter) {
    if (!filter.contains(QLatin1Char('|')) && filter.contains(QLatin1Char('('))) return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& written : parts[i + 1].split(QLatin1Char(';'))) {
            const QString pattern = written.trimmed();
            if (pattern.isEmpty()) continue;
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        if (patterns.isEmpty()) continue;
        const QString joined = patterns.join(QLatin1Char(' '));
        const QString description = parts[i].trimmed();
        out << (description.isEmpty() ? joined : description) + QLatin1String(" (") + joined + QLatin1Char(')');
    }
    if (out.isEmpty()) return QStringLiteral("All files (*)");
    return out.join(QLatin1String(";;"));
}

QString QtPlatform::OpenFileDialog(const QString& title, const QString& filter, const QString& folder) {
    if (batch_) return BatchFileDialog(QStringLiteral("open"), title);
    return QFileDialog::getOpenFileName(owner_, title, folder, QtFilter(filter));
}

QString QtPlatform::SaveFileDialog(const QString& title, const QString& filter, const QString& folder) {
    if (batch_) return BatchFileDialog(QStringLiteral("save"), title);
    return QFileDialog::getSaveFileName(owner_, title, folder, QtFilter(filter));
}

std::optional<qint32> QtPlatform::ColorDialog(qint32 initial) {
    if (batch_) return SystemPlatform::ColorDialog(initial);
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(start, owner_);
    if (!c.isValid()) return std::nullopt;
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QString QtPlatform::FontDialog(const QString& initial) {
    if (batch_) return SystemPlatform::FontDialog(initial);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, QFont(initial.section(QLatin1Char(';'), 0, 0)), owner_);
    if (!ok) return {};
    return QStringLiteral("%1;%2;%3;%4")
        .arg(f.family())
        .arg(f.pointSize())
        .arg(f.bold() ? -1 : 0)
        .arg(f.italic() ? -1 : 0);
}

// The printer's name, or the file it prints to when the dialog chose printing to a file.
QString QtPlatform::PrinterDialog() {
    if (batch_) return SystemPlatform::PrinterDialog();
    QPrinter printer;
    QPrintDialog dialog(&printer, owner_);
    if (dialog.exec() != QDialog::Accepted) return {};
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

namespace {

// The images an icon file holds (an .ico may hold several sizes); none when it cannot be read.
QList<QImage> IconImages(const QString& file) {
    QImageReader reader(file);
    QList<QImage> images;
    const int count = reader.imageCount();
    for (int i = 0; i < qMax(count, 1); ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        const QImage image = reader.read();
        if (image.isNull()) break;
        images << image;
    }
    return images;
}

}  // namespace

std::optional<int> QtPlatform::IconDialog(const QString& file) {
    const QList<QImage> images = IconImages(file);
    if (images.isEmpty()) throw DialogError(481, QStringLiteral("Invalid picture"));
    if (batch_) return BatchIconDialog(file, int(images.size()));
    QDialog dialog(owner_);
    dialog.setWindowTitle(QStringLiteral("Change Icon"));
    auto* list = new QListWidget(&dialog);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(48, 48));
    list->setResizeMode(QListView::Adjust);
    for (int i = 0; i < images.size(); ++i) {
        const QImage& image = images.at(i);
        list->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)),
                                          QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    }
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Select an icon from the list below:"), &dialog));
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return list->currentRow();
}

// The file manager's own properties window (org.freedesktop.FileManager1), when one answers.
bool QtPlatform::ShowItemProperties(const QString& path) {
    if (batch_) return false;
#ifdef KOV_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    const bool present = bus.interface()->isServiceRegistered(service).value() ||
                         bus.interface()->activatableServiceNames().value().contains(service);
    if (!present) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       service, QStringLiteral("ShowItemProperties"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // A file manager that is started for the call may take a moment; one that hangs is not waited for.
    constexpr int kAnswerMs = 5000;
    return bus.call(call, QDBus::Block, kAnswerMs).type() == QDBusMessage::ReplyMessage;
#else
    return false;
#endif
}

QByteArray QtPlatform::ClipboardImage() {
    if (!QGuiApplication::instance()) return SystemPlatform::ClipboardImage();
    const QImage image = QGuiApplication::clipboard()->image();
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return png;
}

void QtPlatform::SetClipboardImage(const QByteArray& png) {
    if (!QGuiApplication::instance()) return SystemPlatform::SetClipboardImage(png);
    QGuiApplication::clipboard()->setImage(QImage::fromData(png, "PNG"));
}

QString QtPlatform::ClipboardText() {
    if (!QGuiApplication::instance()) return SystemPlatform::ClipboardText();
    return QGuiApplication::clipboard()->text();
}

void QtPlatform::SetClipboardText(const QString& text) {
    if (!QGuiApplication::instance()) return SystemPlatform::SetClipboardText(text);
    QGuiApplication::clipboard()->setText(text);
}

QStringList QtPlatform::InstalledFonts() {
    QStringList families = QFontDatabase::families();
    // Process files name the Windows fonts; where their metric-compatible look-alikes are installed,
    // fontconfig draws the Windows name with them, so the name counts as installed.
    static const std::pair<const char*, const char*> kLookAlikes[] = {
        {"Liberation Sans", "Arial"},
        {"Liberation Serif", "Times New Roman"},
        {"Liberation Mono", "Courier New"},
    };
    for (const auto& [lookAlike, windowsName] : kLookAlikes) {
        const QString name = QLatin1String(windowsName);
        if (families.contains(QLatin1String(lookAlike)) && !families.contains(name)) families << name;
    }
    return families;
}

bool QtPlatform::AddFallbackFont(const QString& family) {
    return QGuiApplication::instance() && AddWineFonts(family) > 0;
}

bool QtPlatform::PlayWave(const QString& file, bool loop) {
    return SoundPlayer::Play(file, loop);
}

void QtPlatform::StopWave() {
    SoundPlayer::Stop();
}

bool QtPlatform::PlaySoundAndWait(const QString& file) {
    return SoundPlayer::PlayAndWait(file);
}

int QtPlatform::SoundOutputCount() {
    return SoundPlayer::OutputCount();
}

MediaResult QtPlatform::PlayVideoInto(const QString& file, QObject* target, int width, int height) {
    return SoundPlayer::PlayVideo(file, target, width, height);
}

bool QtPlatform::ActivateAndType(const QString& title, const QString& keys) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (const auto found = x11::ActivateAndType(title, keys)) return *found;
    return SystemPlatform::ActivateAndType(title, keys);
}

bool QtPlatform::EndWindowProgram(const QString& title) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    const qint64 id = x11::WindowProcess(title);
    // Never this program itself, whatever its window is called.
    return id > 0 && id != ::getpid() && process::EndTree(id, 2000);
}

void QtPlatform::Beep() {
    if (!batch_) QApplication::beep();
}

}  // namespace kov
