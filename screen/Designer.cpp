/*
 * Runs the in-place designer: a strip of three mode buttons and an object button at the top of the
 * outer picture, plus a list of kinds to create. The constructor routes the router's design-mode
 * mouse events here. Moving over an object makes it current and, while the mouse is held, drags or
 * sizes it through DragStep, which is steered by the shared drag switches that the mode buttons
 * flip. Dragging the background moves the window and writes its size and place back into the
 * window spec in twips. The object button creates objects through the chooser, deletes the current
 * object with delobj=, or re-specifies it through mem0, the editor strip and morph=.
 */
#include "screen/Designer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "core/platform/Platform.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ControlBox.h"
#include "screen/ListEditStrip.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/ObjectDrag.h"

namespace kov::screen {

namespace {

// Background colour of a mode button whose switch is on; a button that is off takes the
// application's usual button colour.
constexpr qint32 kModeOn = 0x00FFFFC0;
constexpr int kModeWidth = 600;     // twips
constexpr int kObjectWidth = 1400;  // twips
constexpr int kStripHeight = 300;   // twips
constexpr int kChooserWidth = 1800;  // twips
constexpr int kSpecEditTop = 2000;
constexpr int kSpecEditLeft = 200;
constexpr int kSpecEditMargin = 1200;  // the strip is this much narrower than the window

// Captions of each mode button: switch on, switch off.
constexpr const char* kModeCaptions[3][2] = {{"Drag", "Size"}, {"Height", "Width"}, {"+", "-"}};

// The kinds the chooser offers: display name and kind word.
constexpr QLatin1String kKindChoices(
    "Button:butn,CheckBox:chec,ComboBox:comb,DataControl:datc,DataGrid:grid,ImageButton:imag,Label:labl,"
    "ListBox:list,Option:optn,Picturebox:pict,Slider:slid,TextBox:text,DataTree:tree,WebObject:webo");

// The kind words MakeMorph looks for in [currobj], in this order; "datc" is the data control's.
constexpr const char* kMorphWords[] = {"butn", "pict", "list", "text", "datc", "comb", "chec",
                                       "optn", "slid", "tree", "labl", "imag", "webo", "grid"};

// Maps a mode to its flag in the screen's shared drag switches, so clicking a button and the
// dragging code read and write the same bool. Grow gets switches.grow.
bool& SwitchOf(Designer::Mode mode) {
    DragSwitches& switches = ScreenDragSwitches();
    switch (mode) {
        case Designer::Mode::Drag:
            return switches.drag;
        case Designer::Mode::Height:
            return switches.height;
        case Designer::Mode::Grow:
            break;
    }
    return switches.grow;
}

// btnObjInf: every release reports its button and keys (the right one too).
class ObjectInfoButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Called only when the release lands inside the button, with whichever mouse button was
    // released. QPushButton's clicked signal fires only for the left button, so this is how
    // right-clicks and Shift-right-clicks reach ObjectButtonClick.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> onRelease;

protected:
    // Accepting the press keeps the event from going on to the parent, so this button also
    // receives the matching release.
    void mousePressEvent(QMouseEvent* event) override {
        QPushButton::mousePressEvent(event);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QPushButton::mouseReleaseEvent(event);
        event->accept();
        if (onRelease && rect().contains(event->position().toPoint()))
            onRelease(event->button(), event->modifiers());
    }
};

// ObjType: Escape hides it.
class KindChooser : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Escape only hides the list; nothing is created. Every other key keeps the list's normal
    // handling, so Enter still activates the current row.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            hide();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

}  // namespace

// Resets the drag switches to their defaults for this screen. release is null, so in design mode a
// release only clears the router's held flag.
Designer::Designer(ScreenGen& screen, ControlBox& controlBox) : screen_(screen), controlBox_(controlBox) {
    ScreenDragSwitches() = DragSwitches{};
    screen_.router().SetDesignerHooks({
        .press = [this](ObjectKind kind, int n, QMouseEvent*) { ObjectPress(kind, n); },
        .move = [this](ObjectKind kind, int n, QMouseEvent* event) { ObjectMove(kind, n, event); },
        .release = nullptr,
        .background = [this](QMouseEvent* event) { BackgroundMove(event); },
    });
}

// The router is switched first because PrepareObjects reads designMode() from it to decide how to
// set up the objects.
void Designer::SetDesignMode(bool on) {
    screen_.router().SetDesignMode(on);
    PrepareObjects();
    ShowStrip(on);
    controlBox_.ShowDesignMode(on);
}

// --- The strip ----------------------------------------------------------------------------------

void Designer::Build() {
    // Returns at once after the first build. strip_ is a QPointer, so if the strip is destroyed
    // this builds it again.
    if (strip_) return;
    QWidget* outer = screen_.OuterPicture();
    auto* strip = new QFrame(outer);
    strip_ = strip;
    strip->hide();
    QFont small = strip->font();
    small.setPointSize(8);
    int left = 0;
    // Lays the buttons out left to right, each starting where the last one ended. left ends up as
    // the strip's full width.
    auto place = [&](QPushButton* button, int widthTwips) {
        button->setFont(small);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(left, 0, ToPixels(widthTwips), ToPixels(kStripHeight));
        button->setAutoFillBackground(true);
        left += button->width();
    };
    for (const Mode mode : {Mode::Drag, Mode::Height, Mode::Grow}) {
        auto* button = new QPushButton(strip);
        modes_[int(mode)] = button;
        place(button, kModeWidth);
        QObject::connect(button, &QPushButton::clicked, button, [this, mode] { ClickMode(mode); });
        ShowModeButton(mode);
    }
    auto* object = new ObjectInfoButton(strip);
    object_ = object;
    place(object, kObjectWidth);
    object->setText(caption_);
    object->setToolTip(QStringLiteral("Click to select object type to create, right-click to delete current "
                                      "object, and shift-right-click to morph current object."));
    object->onRelease = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        ObjectButtonClick(button, modifiers);
    };
    // The strip is exactly as wide as its four buttons and as tall as one button.
    strip->resize(left, modes_[0]->height());

    // The chooser's parent is the outer picture, not the strip, so it can hang below the strip
    // without being clipped by it.
    auto* chooser = new KindChooser(outer);
    chooser_ = chooser;
    chooser->hide();
    chooser->setToolTip(QStringLiteral("Select the object type you want to create. Esc to quit."));
    chooser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the name shows: the kind word stands 100 blanks further on.
    for (const QString& entry : QString(kKindChoices).split(QLatin1Char(','))) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        // Builds text like "Button", then 100 blanks, then ":butn". The blanks push the kind word
        // out of view, and horizontal scrolling is off, so the user never sees it. Choose recovers
        // it from the text.
        chooser->addItem(entry.left(colon) + QString(100, QLatin1Char(' ')) + entry.mid(colon));
    }
    // Height is one row per kind plus one spare row: 14 kinds give 15 row heights.
    chooser->resize(ToPixels(kChooserWidth), chooser->sizeHintForRow(0) * (chooser->count() + 1));
    QObject::connect(chooser, &QListWidget::itemClicked, chooser,
                     [this](QListWidgetItem* item) { Choose(chooser_->row(item)); });
    QObject::connect(chooser, &QListWidget::itemActivated, chooser,
                     [this](QListWidgetItem* item) { Choose(chooser_->row(item)); });
}

QWidget* Designer::Strip() {
    Build();
    return strip_;
}

QPushButton* Designer::ModeButton(Mode mode) {
    Build();
    return modes_[int(mode)];
}

QPushButton* Designer::ObjectButton() {
    Build();
    return object_;
}

QListWidget* Designer::Chooser() {
    Build();
    return chooser_;
}

void Designer::ShowStrip(bool on) {
    // Hiding before the strip exists does nothing, so turning design mode off never builds widgets
    // only to hide them.
    if (!on && !strip_) return;
    Build();
    if (!on) {
        strip_->hide();
        chooser_->hide();
        return;
    }
    // Centred at the top edge, in front of everything.
    strip_->move(std::max(0, (screen_.OuterPicture()->width() - strip_->width()) / 2), 0);
    // Example: an 800-pixel outer picture and a 300-pixel strip place the strip at x 250. If the
    // picture is narrower than the strip, it sits at x 0.
    strip_->show();
    strip_->raise();
}

void Designer::ClickMode(Mode mode) {
    // Flips the shared switch that DragStep reads on the next move, then updates the button's
    // caption and colour.
    bool& on = SwitchOf(mode);
    on = !on;
    ShowModeButton(mode);
}

void Designer::ShowModeButton(Mode mode) {
    QPushButton* button = modes_[int(mode)];
    // Before Build there is no button; the switch still flips in ClickMode and the caption appears
    // when the button is built.
    if (!button) return;
    const bool on = SwitchOf(mode);
    // The first caption shows when the switch is on: Drag on shows "Drag", Drag off shows "Size".
    button->setText(QLatin1String(kModeCaptions[int(mode)][on ? 0 : 1]));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, on ? ToQColor(kModeOn) : QApplication::palette().color(QPalette::Button));
    button->setPalette(palette);
}

void Designer::ShowObjectCaption(const QString& caption) {
    // The caption is kept so that a button built later starts with the latest current object's
    // name.
    caption_ = caption;
    if (object_) object_->setText(caption);
}

// While designing, every object reports mouse moves (to become current) and an editable combo box's
// text lets the mouse through to the box, which is what is dragged.
void Designer::PrepareObjects() {
    // Covers objects 1 to Count of every kind module. Mouse tracking is only switched on here. The
    // combo boxes' line edits follow the mode either way, so outside design mode they take mouse
    // input again.
    const bool on = screen_.router().designMode();
    for (const KindModule* module : Modules()) {
        for (int n = 1; n <= screen_.Count(module->kind); ++n) {
            QWidget* object = screen_.Object(module->kind, n);
            if (!object) continue;
            if (on) {
                object->setMouseTracking(true);
                if (auto* area = qobject_cast<QAbstractScrollArea*>(object)) area->viewport()->setMouseTracking(true);
            }
            if (auto* combo = qobject_cast<QComboBox*>(object); combo && combo->lineEdit())
                combo->lineEdit()->setAttribute(Qt::WA_TransparentForMouseEvents, on);
        }
    }
}

// --- Dragging -----------------------------------------------------------------------------------

void Designer::ObjectPress(ObjectKind kind, int n) {
    // Brings the pressed object to the front so it is not hidden behind others while it is
    // dragged.
    if (QWidget* object = screen_.Object(kind, n)) object->raise();
}

// Kinds without a drag place are not tracked here and never become current through this path.
void Designer::ObjectMove(ObjectKind kind, int n, QMouseEvent* event) {
    const DragPlace* place = DragPlaceOf(kind);
    if (!place) return;
    // The password box is the one of its kind: it counts as number 0.
    screen_.runtime().SetCurrentObject(QLatin1String(place->word), kind == ObjectKind::Password ? 0 : n);
    // Just hovering makes an object current. It moves only while a press is held, measured from
    // the grab point that the router recorded at the press.
    const EventRouter& router = screen_.router();
    if (!router.mouseHeld()) return;
    QWidget* object = screen_.Object(kind, n);
    SpecRecord* record = screen_.Record(kind, n);
    if (!object || !record) return;
    DragStep(object, *record, place->fields, router.grabPoint(), event->position().toPoint(),
             ScreenDragSwitches());
}

// Window moves start only after the router has been told of a window drag with its grab offset.
void Designer::BackgroundMove(QMouseEvent* event) {
    const EventRouter& router = screen_.router();
    if (!router.windowDrag()) return;
    QWidget* window = screen_.Window();
    if (ScreenDragSwitches().drag) window->move(event->globalPosition().toPoint() - router.windowGrab());
    // Window spec fields (from 0): height 6, left 7, top 8, width 9.
    QStringList& f = screen_.spec().window.fields;
    // A spec of fewer than 10 fields is left untouched. Otherwise the four fields are written even
    // when the drag switch is off, so they always match the window's current geometry.
    if (f.size() < 10) return;
    f[6] = QString::number(ToTwips(window->height()));
    f[7] = QString::number(ToTwips(window->x()));
    f[8] = QString::number(ToTwips(window->y()));
    f[9] = QString::number(ToTwips(window->width()));
}

// --- The object button --------------------------------------------------------------------------

void Designer::ObjectButtonClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Build();
    Runtime& runtime = screen_.runtime();
    if (button == Qt::LeftButton) {
        // Opens the chooser right below the object button, in the outer picture's coordinates. The
        // row is cleared so no kind is preselected.
        chooser_->move(strip_->x() + object_->x(), strip_->y() + strip_->height());
        chooser_->setCurrentRow(-1);
        chooser_->show();
        chooser_->raise();
        chooser_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (button != Qt::RightButton) return;
    // Shift with the right button is checked before the delete question, so re-specifying never
    // asks to delete.
    if (modifiers & Qt::ShiftModifier) {
        MakeMorph();
        OpenSpecEdit();
        return;
    }
    const MessageAnswer answer = screen_.platform().MessageBox(
        QStringLiteral("Are you sure you want to delete object ") + object_->text(), QStringLiteral("kov"),
        MessageButtons::YesNo, MessageIcon::Question);
    if (answer != MessageAnswer::Yes) return;
    RuntimeState& state = runtime.state();
    // The delete command uses the current index, then the current object word, separated by ";".
    runtime.RunCommand(QStringLiteral("delobj=") + state.Var(Variable::CurrIndex) + QLatin1Char(';') +
                       state.Var(Variable::CurrObj));
}

void Designer::Choose(int row) {
    // Ignores rows when the chooser is hidden or the row is out of range. This also ignores a
    // second signal after itemClicked has already hidden the list.
    if (!chooser_ || !chooser_->isVisible() || row < 0 || row >= chooser_->count()) return;
    chooser_->hide();
    const QString text = chooser_->item(row)->text();
    // The only colon is the one after the blanks. For the Button row, name is "Button" once
    // trimmed and kindCommand is "butn=".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString name = text.left(colon).trimmed();
    const QString kindCommand = text.mid(colon + 1) + QLatin1Char('=');
    Runtime& runtime = screen_.runtime();
    runtime.RunCommand(QStringLiteral("zmsgbox=Creating object ") + name + QStringLiteral(" using ") + kindCommand +
                       QStringLiteral(";1;Create Object;6.7;2000;2000;|"));
    runtime.RunCommand(kindCommand);
    PrepareObjects();
}

// The words are tried in the order of kMorphWords and the first one contained in [currobj]
// decides. The spec is looked up under "tdat" for the data control. The method returns after that
// first match even if the spec line is empty, leaving mem0 unchanged.
void Designer::MakeMorph() {
    RuntimeState& state = screen_.runtime().state();
    const QString current = state.Var(Variable::CurrObj);
    for (const char* word : kMorphWords) {
        if (!current.contains(QLatin1String(word))) continue;
        const QString kind = qstrcmp(word, "datc") == 0 ? QStringLiteral("tdat") : QString::fromLatin1(word);
        const QString line = screen_.objects().GetObjectSpec(ReadInteger(state.Var(Variable::CurrIndex)), kind);
        if (!line.isEmpty()) state.Mem(0) = line;
        return;
    }
}

// --- Re-specifying in the editor strip ----------------------------------------------------------

void Designer::OpenSpecEdit() {
    // The strip's signals are connected only when Claim reports true for this designer.
    ListEditStrip& strip = screen_.ListEditor();
    if (strip.Claim(this)) {
        QObject::connect(&strip, &ListEditStrip::doubleClicked, &strip, [this] { TakeSpecEdit(); });
        QObject::connect(&strip, &ListEditStrip::shiftRightClicked, &strip, [this] { TakeSpecEdit(); });
        QObject::connect(&strip, &ListEditStrip::escapePressed, &strip, [this] { CloseSpecEdit(); });
    }
    // The strip is the window width less the margin, but never below 1 pixel. Its height is the
    // box's hinted height plus the panel frame and one pixel on each side.
    const int width = std::max(screen_.Window()->width() - ToPixels(kSpecEditMargin), 1);
    const int height = strip.Box()->sizeHint().height() + 2 * (strip.Panel()->frameWidth() + 1);
    strip.Show(QRect(ToPixels(kSpecEditLeft), ToPixels(kSpecEditTop), width, height),
               screen_.runtime().state().Mem(0));
    strip.Box()->setToolTip(QStringLiteral("Double or Shift-Right-click to morh"));
    specEdit_ = true;
}

void Designer::TakeSpecEdit() {
    // Signals from the editor strip are ignored unless this designer opened it.
    if (!specEdit_) return;
    ListEditStrip& strip = screen_.ListEditor();
    Runtime& runtime = screen_.runtime();
    RuntimeState& state = runtime.state();
    // mem0 takes the edited line before the strip closes, because morph= reads the spec from mem0.
    state.Mem(0) = strip.Text();
    CloseSpecEdit();
    runtime.RunCommand(QStringLiteral("morph=") + state.Var(Variable::CurrIndex) + QLatin1Char(';') +
                       state.Var(Variable::CurrObj));
}

// Clearing the tooltip gives the shared editor strip back without the designer's hint.
void Designer::CloseSpecEdit() {
    ListEditStrip& strip = screen_.ListEditor();
    strip.Hide();
    strip.Box()->setToolTip(QString());
    specEdit_ = false;
}

}  // namespace kov::screen

namespace kov {

std::unique_ptr<screen::DesignSurface> screen::MakeDesigner(ScreenGen& screen, screen::ControlBox& controlBox) {
    return std::make_unique<screen::Designer>(screen, controlBox);
}

screen::Designer& ScreenGen::designer() {
    return static_cast<screen::Designer&>(*designer_);
}

}  // namespace kov
