/*
 * Builds the process screen's widgets once, then turns each process file into a running screen.
 * BuildForm, run by the constructor, makes the window, the clipping outer picture, the scrolling
 * inner picture with its two bars, the control box, the frame strip, the notice and clock labels
 * and the timers. ScreenFileOpen then replaces the ScreenSpec with the file's, applies its
 * switches and window line, builds the objects in module order, lays the screen out with
 * ScreenFill, runs the pre-list and shows the window. Font names and picture files are resolved
 * here, with caches that every object shares.
 */
#include "screen/ScreenGen.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>

#include "core/color/ColorTable.h"
#include "core/color/FontSpec.h"
#include "core/process/ApplyScreenSpec.h"
#include "core/process/ProcessReader.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "core/runtime/Trace.h"
#include "core/text/Number.h"
#include "screen/ControlBox.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenWindow.h"
#include "screen/Units.h"
#include "screen/kinds/KindModule.h"

namespace kov {

namespace {
// Stays null unless InstallDesigner is called. BuildForm reads it once per screen, so designer_
// stays null otherwise and every designer_ check below is skipped.
screen::DesignerMaker designerMaker = nullptr;
}  // namespace

void screen::InstallDesigner(DesignerMaker maker) { designerMaker = maker; }

using namespace screen;

// router_ and objects_ are bound to this screen before BuildForm runs, and BuildForm uses both: it
// sets the router's locks and reserves the object templates.
ScreenGen::ScreenGen(Runtime& runtime) : runtime_(runtime), router_(*this), objects_(*this) {
    BuildForm();
}

// tray_ is created in GoSystemTray without a parent, so no widget tree frees it. The other widgets
// are children of window_, which its unique_ptr destroys.
ScreenGen::~ScreenGen() {
    delete tray_;
}

Platform& ScreenGen::platform() const {
    return runtime_.platform();
}

QWidget* ScreenGen::Window() const {
    return window_.get();
}

QWidget* ScreenGen::InnerPicture() const {
    return inner_;
}

// The form's one-time set-up, before any process is read.
void ScreenGen::BuildForm() {
    InitColorTable();
    router_.SetDesignMode(false);
    // Commands stay locked from construction until ScreenFill lifts the lock after a file is laid
    // out.
    router_.SetCommandLock(true);
    windowState_.moveSwitch = true;

    window_ = std::make_unique<ScreenWindow>(*this);
    window_->setWindowTitle(QStringLiteral("KOV ") + runtime_.state().Var(Variable::CurrentProc));
    auto* outer = new PictureSurface(window_.get());
    outer->setAutoFillBackground(true);
    outer_ = outer;
    inner_ = new screen::InnerPicture(*this, outer_);
    inner_->setAutoFillBackground(true);
    // Bar values are twips, because SetUpScrolling sets the ranges in twips. Each value is
    // converted to pixels and negated, so moving a bar right or down slides the inner picture left
    // or up inside the clipping outer picture.
    hBar_ = new QScrollBar(Qt::Horizontal, outer_);
    vBar_ = new QScrollBar(Qt::Vertical, outer_);
    hBar_->hide();
    vBar_->hide();
    QObject::connect(hBar_, &QScrollBar::valueChanged, inner_,
                     [this](int value) { inner_->move(-ToPixels(value), inner_->y()); });
    QObject::connect(vBar_, &QScrollBar::valueChanged, inner_,
                     [this](int value) { inner_->move(inner_->x(), -ToPixels(value)); });

    controlBox_ = new ControlBox(*this, outer_);
    controlBox_->hide();
    // Must follow the control box's creation, because the designer is handed that box.
    if (designerMaker) designer_ = designerMaker(*this, *controlBox_);
    // The frame record's fields are kept and written back, never applied: the strip only shows
    // whether the process has one.
    auto* frame = new QFrame(outer_);
    frame->setFrameShape(QFrame::Box);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
    frame_ = frame;
    notice_ = new QLabel(outer_);
    notice_->setAlignment(Qt::AlignHCenter);
    notice_->hide();
    dateLabel_ = new QLabel(outer_);
    timeLabel_ = new QLabel(outer_);
    dateLabel_->hide();
    timeLabel_->hide();

    // Ticks every 50 ms, but only starts when a file sets the dateon switch.
    clock_ = new QTimer(window_.get());
    clock_->setInterval(50);
    QObject::connect(clock_, &QTimer::timeout, window_.get(), [this] { ClockTick(); });
    banner_ = std::make_unique<Banner>(window_.get());
    linkTimer_ = new QTimer(window_.get());
    // The interval is set here; nothing in this file starts the timer.
    linkTimer_->setInterval(1600);

    objects_.ReserveTemplates();
}

// Returns false for an unreadable file, with a message box, or for a file that is not a screen,
// with only a trace. In both cases the current spec_ and objects are left as they are.
bool ScreenGen::ScreenFileOpen(const QString& processFile) {
    // A screen always opens in run mode; the lock holds only while the file is read and laid out.
    if (router_.designMode() && designer_) designer_->SetDesignMode(false);
    router_.SetCommandLock(true);
    processPath_ = processFile;
    frame_->hide();
    const QString path = MapPath(processFile);
    KOV_TRACE(QStringLiteral("screen: ") + path);
    ScreenFileReading reading = ReadScreenFile(path);
    if (reading.status == ScreenFileStatus::Unreadable) {
        platform().MessageBox(
            QStringLiteral("The process file ") + processFile + QStringLiteral(" was not found."),
            QStringLiteral("kov"), MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    if (reading.status == ScreenFileStatus::NotAScreen) {
        KOV_TRACE(QStringLiteral("screen: ") + path + QStringLiteral(" is not a screen"));
        return false;
    }
    // Objects made before the file was read keep their records in front of the file's.
    std::array<QList<SpecRecord>, kObjectKindCount> existing;
    for (const KindModule* module : Modules()) {
        if (KindOf(module->kind).listed) existing[size_t(module->kind)] = spec_.Objects(module->kind);
    }
    // The password record is saved as well. It is put back below only when a password object
    // already exists and the new file brings none.
    const SpecRecord existingPassword = spec_.password;
    const bool passwordExisted = Count(ObjectKind::Password) > 0;
    // The file's spec replaces the old one wholesale, so the cached data-control column names,
    // which belong to the old records, are dropped.
    spec_ = std::move(reading.spec);
    dataControlColumns_.clear();
    ApplyScreenSpec(spec_, runtime_.state(), processFile,
                    [this](const QString& name) { return LocateFile(runtime_, name); });

    const ScreenSwitches& switches = spec_.switches;
    // A toggle, not a set: moveSwitch starts true, one file with the toggle turns it false, and
    // the next such file turns it true again.
    if (switches.moveToggled) windowState_.moveSwitch = !windowState_.moveSwitch;
    if (switches.scrollOn) windowState_.scrollSwitch = true;
    if (switches.stayOnTop) controlBox_->PressStayOnTop();
    if (switches.dateOn) {
        dateLabel_->show();
        timeLabel_->show();
        clock_->start();
    }
    ApplyWindowSpec();
    if (spec_.frameCount > 0) frame_->show();
    // This runs after ApplyWindowSpec, so a located start background (allback first, else kovback)
    // replaces the window line's picture on both panels.
    if (!switches.ignoreStartBackground) {
        const ViewerSettings& viewer = runtime_.state().viewer;
        const QString start = !viewer.allback.isEmpty() ? viewer.allback : viewer.kovback;
        const QString located = start.isEmpty() ? QString() : LocateFile(runtime_, start);
        if (!located.isEmpty()) {
            const QPixmap picture = Picture(MapPath(located));
            static_cast<PictureSurface*>(outer_)->SetPicture(picture);
            inner_->SetPicture(picture);
        }
    }
    BuildObjects(existing);
    // BuildObjects has already emptied spec_.password when the file had a password. When the file
    // had none but a password object exists, the earlier record is restored, so the spec still
    // describes that object.
    if (passwordExisted && !spec_.passwordRead) {
        spec_.password = existingPassword;
        spec_.passwordRead = true;
    }
    ScreenFill();
    // With postShow the window is shown before the pre-list runs. Otherwise the pre-list runs on
    // the hidden, laid-out screen and the window appears afterwards.
    if (switches.postShow) {
        ShowScreen();
        RunPreList();
    } else {
        RunPreList();
        ShowScreen();
    }
    runtime_.state().Mem(0).clear();
    // RestoreWindow uses these to bring the height and top back after the notification area.
    windowState_.holdHeight = window_->height();
    windowState_.holdTop = window_->y();
    router_.SetTipCommands(!router_.stayOnTop());
    // The zero-delay shot quits only once the event loop runs, after this call has returned true
    // and the shown screen has settled.
    if (batch_) QTimer::singleShot(0, window_.get(), [this] { QuitRuntime(runtime_); });
    return true;
}

void ScreenGen::ApplyWindowSpec() {
    QWidget* window = window_.get();
    // Field positions used below: 0 picture, 1 back colour, 2 fore colour, 3 font, 4 size, 5 bold,
    // 6 height, 7 left, 8 top, 9 width. Height, width, left and top are in twips.
    if (!spec_.windowRead) {
        // A process without a window line still gets a usable window.
        window->setFixedSize(ToPixels(9000), ToPixels(6000));
        return;
    }
    QStringList& f = spec_.window.fields;
    if (ReadNumber(f[6]) < 1000) notice_->hide();
    // Without a primary screen, a 1024 by 768 display is assumed for the dimension and size
    // limits.
    const QRect display = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                           : QRect(0, 0, 1024, 768);
    const int height = WindowDimension(f[6], ToTwips(display.height()));
    const int width = WindowDimension(f[9], ToTwips(display.width()));
    outer_->raise();
    outer_->show();
    inner_->show();
    const QString picture = LocatePicture(f[0]);
    if (!picture.isEmpty()) {
        const QPixmap pixmap = Picture(MapPath(picture));
        static_cast<PictureSurface*>(outer_)->SetPicture(pixmap);
        inner_->SetPicture(pixmap);
    }
    window->setWindowTitle(QString());
    window->setEnabled(true);
    for (QWidget* surface : {window, outer_, static_cast<QWidget*>(inner_)})
        SetColor(surface, f[1], {QPalette::Window});
    SetColor(window, f[2], {QPalette::WindowText});
    SetFontName(*this, window, f[3]);
    SetFontSize(window, f[4]);
    SetBold(window, f[5]);
    // A window far beyond the display would only cost memory for its backing store.
    const int highest = std::max(2 * display.height(), 2048);
    const int widest = std::max(2 * display.width(), 2048);
    const int pixelsHigh = height > 0 ? std::min(ToPixels(height), highest) : window->height();
    const int pixelsWide = width > 0 ? std::min(ToPixels(width), widest) : window->width();
    window->setFixedSize(std::max(pixelsWide, 1), std::max(pixelsHigh, 1));
    window->move(ToPixels(ReadInteger(f[7])), ToPixels(ReadInteger(f[8])));
}

// Listed kinds take their records from spec_.Objects. Unlisted kinds take the single password
// record, which std::exchange leaves empty.
void ScreenGen::BuildObjects(std::array<QList<SpecRecord>, kObjectKindCount>& existing) {
    // In the order of the module list: windowless kinds first, beneath the controls.
    for (const KindModule* module : Modules()) {
        const ObjectKind kind = module->kind;
        if (!KindOf(kind).listed) {
            if (spec_.passwordRead)
                objects_.CreateFromRecord(kind, std::exchange(spec_.password, SpecRecord()));
            continue;
        }
        // The exchange puts the records kept from before the read back into the spec and takes the
        // file's records out, so each file record is created anew after them.
        QList<SpecRecord> records = std::exchange(spec_.Objects(kind), existing[size_t(kind)]);
        for (SpecRecord& record : records) objects_.CreateFromRecord(kind, std::move(record));
    }
}

void ScreenGen::RunPreList() {
    // A copy, because running an entry may change or replace spec_ while the loop is still going.
    const QStringList entries = spec_.preList;
    for (const QString& entry : entries) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // The key is the text up to and including the first '=', lowercased: "TDatSpec=a;b" gives
        // "tdatspec=". A known spec keyword makes an object; any other entry, including one with
        // no '=', runs as a command list.
        const QString key = equals < 0 ? QString() : entry.left(equals + 1).toLower();
        if (!key.isEmpty() && Dispatcher::SpecKeywordList().contains(key))
            objects_.CreateFromSpecLine(key, entry);
        else
            runtime_.RunCommandList(entry);
    }
}

// The bars are hidden first, and SetUpScrolling shows again only those that the switches and the
// now-visible size call for.
void ScreenGen::ShowScreen() {
    window_->show();
    hBar_->hide();
    vBar_->hide();
    SetUpScrolling();
}

void ScreenGen::ReportBadSpec(const QString& kindName, const QString& specText) {
    // The warning is sent as a zmsgbox= command line, with the specification between two of the
    // state's line breaks, followed by further semicolon-separated fields.
    runtime_.RunCommand(
        QStringLiteral("zmsgbox=") + QStringLiteral("There is a problem with the ") + kindName +
        QStringLiteral(" specification below:") + runtime_.state().lineBreak + specText +
        runtime_.state().lineBreak +
        QStringLiteral("The object may not perform properly. Notify QVR with the specification "
                       "above.") +
        QStringLiteral(";1;") + kindName + QStringLiteral(";4.8;2000;2000;|"));
}

QWidget* ScreenGen::Container(const QString& field) const {
    // A number naming an existing picture object; anything else is the inner picture.
    const int n = ReadInteger(field);
    QWidget* picture = n >= 1 ? Object(ObjectKind::Picture, n) : nullptr;
    return picture ? picture : inner_;
}

void ScreenGen::SetLabelCaption(int n, const QString& caption) {
    // When the object is not a QLabel, qobject_cast gives null and nothing changes.
    if (auto* label = qobject_cast<QLabel*>(HasLabel(n) ? Object(ObjectKind::Label, n) : nullptr))
        label->setText(caption);
}

void ScreenGen::SetLabelBackColor(int n, qint32 color) {
    QWidget* label = HasLabel(n) ? Object(ObjectKind::Label, n) : nullptr;
    if (!label) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    label->setPalette(palette);
    // Needed so the label actually paints the Window colour that was just set.
    label->setAutoFillBackground(true);
}

void ScreenGen::SetLabelFont(int n, const QString& fontName) {
    if (QWidget* label = HasLabel(n) ? Object(ObjectKind::Label, n) : nullptr)
        SetFontName(*this, label, fontName);
}

// Found and missing results are both cached per trimmed name, so a missing font is not searched
// again. The installed font list is read the first time a lookup is needed, and read again after a
// fallback font is added. An empty field keeps the current font.
QString ScreenGen::ResolveFont(const QString& field, const QString& current) {
    const QString name = field.trimmed();
    if (name.isEmpty()) return current.trimmed();
    auto it = fontFound_.constFind(name);
    if (it == fontFound_.constEnd()) {
        if (!fontsRead_) {
            installedFonts_ = platform().InstalledFonts();
            fontsRead_ = true;
        }
        bool found = !FontFromSpec(name, QString(), installedFonts_).isEmpty();
        // A missing font may have a look-alike the platform adds on demand.
        if (!found && platform().AddFallbackFont(name)) {
            installedFonts_ = platform().InstalledFonts();
            found = !FontFromSpec(name, QString(), installedFonts_).isEmpty();
        }
        it = fontFound_.insert(name, found);
    }
    return *it ? name : current.trimmed();
}

QPixmap ScreenGen::Picture(const QString& path) {
    const QFileInfo info(path);
    // The key includes the modification time and size, so a file that changes on disk is decoded
    // again instead of served from the cache.
    const QString key = QStringLiteral("kov:") + info.absoluteFilePath() + QLatin1Char(':') +
                        QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':') +
                        QString::number(info.size());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    // Every picture is decoded here: one beyond the pixel limit is refused before any memory is
    // taken for it, and of an animation only the first frame is read.
    constexpr qint64 kMostPixels = qint64(64) * 1024 * 1024;
    QImageReader reader(path);
    const QSize size = reader.size();
    // 64 × 1024 × 1024 = 67,108,864 pixels: 8192 by 8192 passes, 8193 by 8192 is refused. When the
    // reader cannot tell the size, the read goes ahead.
    if (size.isValid() && qint64(size.width()) * size.height() > kMostPixels) {
        KOV_TRACE(QStringLiteral("picture too large: ") + path);
        return picture;
    }
    picture = QPixmap::fromImage(reader.read());
    // Null results are not cached, so a file that fails to decode is tried again on every call.
    if (!picture.isNull()) QPixmapCache::insert(key, picture);
    return picture;
}

QString ScreenGen::LocatePicture(const QString& field) const {
    const QString name = field.trimmed();
    if (name.isEmpty()) return {};
    const QString found = LocateFile(runtime_, name);
    return found.isEmpty() ? QString() : MapPath(found);
}

void ScreenGen::WindowClosing() {
    if (tray_) {
        delete tray_;
        tray_ = nullptr;
    }
    // The timers stop before the runtime is told to quit.
    clock_->stop();
    banner_->Halt();
    QuitRuntime(runtime_);
}

void ScreenGen::WindowResized() {
    // resizing_ stops a resize raised while this runs from re-entering it.
    if (resizing_) return;
    resizing_ = true;
    outer_->resize(window_->size());
    SetUpScrolling();
    resizing_ = false;
}

void ScreenGen::SetObjectInfoCaption(const QString& caption) {
    if (designer_) designer_->ShowObjectCaption(caption);
}

}  // namespace kov
