// Laying the screen out once it is read, and what changes the layout afterwards: scrolling,
// resizing, the notification area, staying on top, transparency, the banner and the clock.
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>

#include "core/data/DataControl.h"
#include "core/process/ProcessWriter.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ControlBox.h"
#include "screen/Pictures.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/ScreenWindow.h"
#include "screen/Units.h"
#include "screen/kinds/KindModule.h"

namespace kov {

using namespace screen;

namespace {

// Upper bound in twips on the inner picture's width and height. It is applied as objects grow the
// picture and again whenever scrolling is set up.
constexpr int kLargestInner = 32767;

// The program's own window icon: a rounded tile with the letter K.
QIcon DefaultIcon() {
    // Used as the window icon whenever window field 10 gives no picture that loads.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2b, 0x6c, 0xb0));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(1, 1, 30, 30, 7, 7);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return QIcon(pixmap);
}

int TwipsOf(int pixels) {
    return ToTwips(pixels);
}

}  // namespace

// Runs once the objects are built and before the pre-list. Step 7 lifts the command lock set while
// the file was read, so the pre-list runs unlocked.
void ScreenGen::ScreenFill() {
    QWidget* window = window_.get();
    // The data sets dbload= registered belong to the screen that was open.
    runtime_.state().dataSetRegistry.Clear();
    // 1. The screen's own labels take the window's fore colour.
    const QColor fore = window->palette().color(QPalette::WindowText);
    for (QLabel* label : {notice_, dateLabel_, timeLabel_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, fore);
        label->setPalette(palette);
    }
    for (QLabel* label : {dateLabel_, timeLabel_}) {
        // Tahoma is used when it can be resolved; otherwise the label keeps its own family. Both
        // labels are 10 point, bold as the window's font is.
        QFont font(ResolveFont(QStringLiteral("tahoma"), label->font().family()));
        font.setPointSize(10);
        font.setBold(window->font().bold());
        label->setFont(font);
        label->setAutoFillBackground(false);
    }
    // 2. Outer and inner pictures at the window's size.
    const QSize size = window->size();
    // The inner picture starts at the window's size, recorded in twips, and GrowInner can only
    // enlarge it from there.
    outer_->setGeometry(0, 0, size.width(), size.height());
    inner_->setGeometry(0, 0, size.width(), size.height());
    innerWidth_ = TwipsOf(size.width());
    innerHeight_ = TwipsOf(size.height());
    // 3, 8. The control box at the foot, with the inner picture's colour, hidden.
    {
        QPalette palette = controlBox_->palette();
        palette.setColor(QPalette::Window, inner_->palette().color(QPalette::Window));
        controlBox_->setPalette(palette);
    }
    // 4. The window icon.
    SetWindowIcon();
    // 6. The inner picture grows so that every object fits.
    for (const KindModule* module : Modules()) {
        if (!KindOf(module->kind).listed) continue;
        // Only objects placed directly on the inner picture count; objects inside picture
        // containers do not grow it.
        for (int n = 1; n <= Count(module->kind); ++n) GrowInner(Object(module->kind, n));
    }
    runtime_.state().currentText = 1;
    runtime_.state().currentCombo = 1;
    // Resized once, after every object has been measured.
    inner_->resize(ToPixels(innerWidth_), ToPixels(innerHeight_));
    // 7.
    router_.SetCommandLock(false);
    PlaceFurniture();
    // 10. Position at the mouse.
    if (spec_.switches.posOn) {
        // Example: with 3 buttons and 1 image, n is 3. A pointer at y = 500 puts the top at 500 −
        // 48 + 80 = 532. A pointer at y 350 or above puts the window 6 pixels below it; in both
        // cases the left edge is 4 pixels left of the pointer.
        const int n = std::max(Count(ObjectKind::Button), Count(ObjectKind::Image));
        const QPoint mouse = QCursor::pos();
        if (mouse.y() > 350)
            window->move(mouse.x() - 4, mouse.y() - 16 * n + 80);
        else
            window->move(mouse.x() - 4, mouse.y() + 6);
    }
    // 11.
    router_.SetCommandLock(false);
    // 12.
    datacontrol::FillDataControls(runtime_);
    // 13. What objects do once the screen stands (web objects open their first page).
    for (const KindModule* module : Modules()) {
        // Only modules with a filled hook take part, called once for each object of the kind, in
        // number order.
        if (!module->filled) continue;
        for (int n = 1; n <= Count(module->kind); ++n) module->filled(*this, n);
    }
    // 14.
    runtime_.state().Mem(0).clear();
}

void ScreenGen::GrowInner(QWidget* object) {
    // Null objects and objects not parented directly to the inner picture are ignored.
    if (!object || object->parentWidget() != inner_) return;
    const int right = TwipsOf(object->x() + object->width());
    const int bottom = TwipsOf(object->y() + object->height());
    // The dimension grows by the object's whole far edge, capped: with innerWidth_ at 9000 and a
    // right edge at 9500, the width becomes min(18500, 32767) = 18500.
    if (right > innerWidth_) innerWidth_ = std::min(innerWidth_ + right, kLargestInner);
    if (bottom > innerHeight_) innerHeight_ = std::min(innerHeight_ + bottom, kLargestInner);
}

void ScreenGen::PlaceFurniture() {
    const int width = outer_->width();
    const int height = outer_->height();
    // Sits 10 twips from the left, its bottom on the outer picture's bottom edge, and never above
    // the top.
    controlBox_->move(ToPixels(10), std::max(0, height - controlBox_->height()));
    controlBox_->raise();
    // The frame strip borders the whole view and lets the mouse through.
    frame_->setGeometry(0, 0, width, height);
    frame_->raise();
    notice_->adjustSize();
    // Centred horizontally, its bottom 100 twips above the view's bottom.
    notice_->move((width - notice_->width()) / 2, height - ToPixels(100) - notice_->height());
    notice_->raise();
    dateLabel_->adjustSize();
    timeLabel_->adjustSize();
    // The date and time sit at the top right corner.
    const int dateLeft = width - (dateLabel_->width() + timeLabel_->width() + ToPixels(400));
    dateLabel_->move(std::max(0, dateLeft), 0);
    timeLabel_->move(dateLabel_->x() + dateLabel_->width() + ToPixels(120), 0);
    dateLabel_->raise();
    timeLabel_->raise();
}

void ScreenGen::SetWindowIcon() {
    QIcon icon = DefaultIcon();
    // Field 10 of the window record holds the icon picture.
    QString& field = spec_.window.fields[10];
    const PictureSource source = ResolvePicture(*this, field);
    if (!source.Empty()) {
        const QPixmap picture = LoadPicture(source);
        if (!picture.isNull()) icon = QIcon(picture);
        // Once the field resolves to a source, it is rewritten in stored form even if the picture
        // fails to load, so a save writes that form.
        field = StoredPictureField(field.trimmed(), source);
    }
    window_->setWindowIcon(icon);
}

void ScreenGen::SetUpScrolling() {
    const bool vertical = windowState_.scrollSwitch || windowState_.vScrollSwitch;
    const bool horizontal = windowState_.scrollSwitch || windowState_.hScrollSwitch;
    // Does nothing when no scroll switch is on or the window is minimised.
    if (!(vertical || horizontal) || window_->isMinimized()) return;
    const int outerWidth = TwipsOf(outer_->width());
    const int outerHeight = TwipsOf(outer_->height());
    innerWidth_ = std::min(innerWidth_, kLargestInner);
    innerHeight_ = std::min(innerHeight_, kLargestInner);
    if (horizontal && innerWidth_ > outerWidth) {
        // Example: an outer picture of 9000 by 6000 twips puts a 255-high bar at top 5690, 8670
        // wide. At 301 twips wide or less the bar spans the full width; at 401 high or less it
        // sits at the top.
        const int barWidth = outerWidth > 301 ? outerWidth - 330 : outerWidth;
        const int barTop = outerHeight > 401 ? outerHeight - 310 : 0;
        hBar_->setGeometry(0, ToPixels(barTop), ToPixels(barWidth), ToPixels(255));
        hBar_->setRange(0, innerWidth_);
        hBar_->setPageStep(32000);
        hBar_->setSingleStep(6400);
        hBar_->show();
        hBar_->raise();
    } else {
        hBar_->hide();
    }
    if (!vertical) {
        vBar_->hide();
        return;
    }
    const int barHeight = outerHeight > 256 ? outerHeight - 255 : outerHeight;
    const int barLeft = outerWidth > 301 ? outerWidth - 300 : 0;
    vBar_->setGeometry(ToPixels(barLeft), 0, ToPixels(255), ToPixels(barHeight));
    // The vertical range is fixed, whatever innerHeight_ is. The steps come from the visible
    // height: with 6000 twips visible, the page step is 1200 and the single step 600.
    vBar_->setRange(0, 32766);
    const int visible = TwipsOf(outer_->contentsRect().height());
    vBar_->setPageStep(std::max(1, visible / 5));
    vBar_->setSingleStep(std::max(1, visible / 10));
    vBar_->setEnabled(true);
    vBar_->show();
    vBar_->raise();
}

void ScreenGen::GoSystemTray() {
    QString caption = QStringLiteral("KOV ") + runtime_.state().Var(Variable::CurrentProc);
    // The tooltip caption is held to 64 characters.
    caption = caption.left(64);
    window_->setWindowTitle(caption);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Without a notification area the window goes to the task bar instead of vanishing.
        window_->showMinimized();
        return;
    }
    if (!tray_) {
        // Created once and reused. Clicking it in any way brings the window back through
        // RestoreWindow.
        tray_ = new QSystemTrayIcon(window_->windowIcon());
        QObject::connect(tray_, &QSystemTrayIcon::activated, window_.get(), [this] { RestoreWindow(); });
    }
    tray_->setToolTip(caption);
    tray_->show();
    window_->hide();
}

void ScreenGen::RestoreWindow() {
    // holdHeight is 0 until a file has opened. Once it is set, the caption, height and top kept
    // then are restored.
    if (windowState_.holdHeight > 0) {
        window_->setWindowTitle(windowState_.holdCaption);
        window_->setFixedHeight(windowState_.holdHeight);
        window_->move(window_->x(), windowState_.holdTop);
    }
    if (tray_) tray_->hide();
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
    QStringList& f = spec_.window.fields;
    // The window's position and size now are written back to fields 7, 8, 6 and 9 in twips, so a
    // later save records them.
    f[7] = QString::number(TwipsOf(window_->x()));
    f[8] = QString::number(TwipsOf(window_->y()));
    f[6] = QString::number(TwipsOf(window_->height()));
    f[9] = QString::number(TwipsOf(window_->width()));
}

void ScreenGen::SetTransparency(int opacity) {
    // Example: 128 gives an opacity of about 0.502. Values 0, 1 and 256 or more all give full
    // opacity.
    if (opacity < 2 || opacity >= 256) opacity = 255;
    window_->show();
    window_->setWindowOpacity(opacity / 255.0);
}

void ScreenGen::SetStayOnTop(bool on) {
    // The router is told first, so RunningSpec reports the new state even if the window is not
    // visible.
    router_.SetStayOnTop(on);
    const bool visible = window_->isVisible();
    window_->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing the flags hides the window.
    if (visible) window_->show();
}

void ScreenGen::ScreenSave() {
    const QString name = platform().SaveFileDialog(
        QStringLiteral("Save"), QStringLiteral("KOV program files|*.prc;*.mnu|All files|*.*"),
        runtime_.ProgramFolder());
    // The chosen name, or an empty string on cancel, is left in Mem(0) for the command that asked.
    // Only a non-empty name becomes processPath_ and is written.
    runtime_.state().Mem(0) = name;
    if (name.isEmpty()) return;
    processPath_ = name;
    SaveScreenSpec(RunningSpec(), MapPath(name));
}

ScreenSpec ScreenGen::RunningSpec() const {
    ScreenSpec spec = spec_;
    const RuntimeState& state = runtime_.state();
    // Commands turn these on and off while the screen runs; "postshow=", "poson=" and "dateon="
    // act only while the file is read, so the file's lines stand.
    spec.switches.scrollOn = windowState_.scrollSwitch;
    spec.switches.stayOnTop = router_.stayOnTop();
    spec.switches.delWork = state.deleteWorkFiles;
    // The file's entries and those cmdspec= and postspec= added since.
    spec.commandTable = state.commandTable;
    spec.postTable = state.postTable;
    return spec;
}

void ScreenGen::SetNotice(const QString& text) {
    // An empty text hides the notice. Any other text is shown and then centred again at its new
    // width by PlaceFurniture.
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
    PlaceFurniture();
}

void ScreenGen::ToggleControlBox() {
    // Placed anew on every toggle, 60 twips from the left and 350 twips above the bottom.
    controlBox_->move(ToPixels(60), outer_->height() - ToPixels(350));
    controlBox_->setVisible(!controlBox_->isVisible());
    controlBox_->raise();
}

void ScreenGen::SetScrolling(bool on) {
    windowState_.scrollSwitch = on;
    if (on) {
        SetUpScrolling();
    } else {
        // Turning the general switch off hides both bars, even while a one-bar switch is still on.
        hBar_->hide();
        vBar_->hide();
    }
}

void ScreenGen::SetVerticalScrolling(bool on) {
    windowState_.vScrollSwitch = on;
    if (on)
        SetUpScrolling();
    else
        vBar_->hide();
}

void ScreenGen::SetHorizontalScrolling(bool on) {
    windowState_.hScrollSwitch = on;
    if (on)
        SetUpScrolling();
    else
        hBar_->hide();
}

void ScreenGen::PressTips() {
    controlBox_->PressTips();
}

void ScreenGen::PressStayOnTop() {
    controlBox_->PressStayOnTop();
}

void ScreenGen::PressTray() {
    controlBox_->PressTray();
}

void ScreenGen::PressSave() {
    controlBox_->PressSave();
}

void ScreenGen::ClockTick() {
    const QDateTime now = platform().Now();
    // The date is the abbreviated month, the day and the four-digit year. The time is 12-hour with
    // seconds and an AM/PM mark, and its label is set only when the text differs from the last
    // tick's.
    dateLabel_->setText(now.toString(QStringLiteral("MMM dd, yyyy")));
    const QString time = now.toString(QStringLiteral("hh:mm:ss AP"));
    if (time != lastTime_) {
        lastTime_ = time;
        timeLabel_->setText(time);
    }
}

}  // namespace kov
