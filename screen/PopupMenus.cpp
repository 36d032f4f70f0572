/*
 * Turns the numbered pop-up menu blocks of the screen spec into nested QMenus, lets the user
 * choose through a replaceable choice step, and runs the chosen item's command list. It also
 * builds the window's menu bar from sub-menu records, toggles window flags for the border
 * commands, and holds the command table that MenuCommands exposes and RunMenuCommand searches by
 * word. The choice step is one process-wide function: SetMenuChoice swaps it, and Choose falls
 * back to QMenu::exec, or to batch answers, while it is empty. The bar is found again by its
 * object name, so ShowMenuBar removes any existing bar before adding its own, keeping at most one
 * findable bar.
 */
#include "screen/PopupMenus.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <memory>
#include <utility>

#include "core/commands/CommandArguments.h"
#include "core/commands/ValueSources.h"
#include "core/platform/BatchDialogs.h"
#include "core/process/PopupMenuBlock.h"
#include "core/process/ProcessReader.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenGen.h"
#include "screen/TimedMessage.h"
#include "screen/Units.h"

namespace kov::screen {

namespace {

// MenuBar looks for this name among the window's direct children only.
const QString kMenuBarName = QStringLiteral("kovMenuBar");
// Put into the Prompt variable before the file chooser opens.
const QString kMenuFileFilter = QStringLiteral("KOV Menu Files(.pop)|*.pop|All files|*.*");
// Only the first ten sub-menu records become bar menus; later ones are ignored.
constexpr int kMenuBarMenus = 10;

MenuChoice& ChoiceStep() {
    // A function-local static: one step for the whole process, empty until SetMenuChoice fills it.
    static MenuChoice choice;
    return choice;
}

// Batch mode names the shown panel's captions and takes the captions to follow from the next
// answer, separated by ">" ("Selected Apps > Notepad").
int DefaultChoice(QMenu& menu, QPoint globalPos) {
    if (BatchDialogs::Enabled()) {
        QStringList captions;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator()) captions << action->text();
        BatchDialogs::Report(QStringLiteral("menu"), menu.title(), captions.join(QLatin1Char('|')));
        const auto answer = BatchDialogs::NextChoice();
        // Without an answer nothing is chosen. "Selected Apps > Notepad" splits into two captions,
        // which ChooseByCaptions trims and follows.
        return answer ? ChooseByCaptions(menu, answer->split(QLatin1Char('>'))) : 0;
    }
    const QAction* chosen = menu.exec(globalPos);
    // Leaf items carry their identifier as action data; a dismissed menu gives null and so 0.
    return chosen ? chosen->data().toInt() : 0;
}

int Choose(QMenu& menu, QPoint globalPos) {
    const MenuChoice& step = ChoiceStep();
    // An empty std::function tests false, which selects the default step.
    return step ? step(menu, globalPos) : DefaultChoice(menu, globalPos);
}

// The panels of one menu as QMenus: panel n is the returned one, the others its children, made only
// when an item names them. Which items open which panels is SubMenuLinks's choice.
class PanelBuilder {
public:
    // The returned menu stands for the highest panel number, menu.panels. The loop indexes links
    // by item, so SubMenuLinks must give one entry per item.
    explicit PanelBuilder(const PopupMenu& menu) : menu_(menu), top_(std::make_unique<QMenu>()) {
        panels_.insert(menu.panels, top_.get());
        const QList<int> links = SubMenuLinks(menu);
        for (qsizetype i = 0; i < menu.items.size(); ++i) Add(menu.items[i], links[i]);
    }
    std::unique_ptr<QMenu> Take() { return std::move(top_); }

private:
    QMenu* Panel(int k) {
        if (k < 1 || k > menu_.panels) return nullptr;
        QMenu*& panel = panels_[k];
        // Other panels are made only when first named and are parented to the top menu, so they
        // are destroyed with it.
        if (!panel) panel = new QMenu(top_.get());
        return panel;
    }

    void Add(const PopupItem& item, int sub) {
        QMenu* into = Panel(item.panel);
        // An item naming a panel outside 1 to menu.panels is dropped.
        if (!into) return;
        if (item.flags & kPopupSeparator) {
            into->addSeparator();
            return;
        }
        auto* action = new QAction(item.caption, into);
        // An item that opens a sub-menu gets no identifier, so choosing it can never run a
        // command.
        if (sub > 0)
            action->setMenu(Panel(sub));
        else
            action->setData(item.identifier);
        // Greyed and disabled items are both shown disabled.
        action->setEnabled(!(item.flags & (kPopupGreyed | kPopupDisabled)));
        if (item.flags & kPopupChecked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        into->addAction(action);
    }

    const PopupMenu& menu_;
    std::unique_ptr<QMenu> top_;
    QHash<int, QMenu*> panels_;
};

// The bar keeps the width of the window it sits on.
class ScreenMenuBar : public QMenuBar {
public:
    explicit ScreenMenuBar(QWidget* window) : QMenuBar(window) {
        setObjectName(kMenuBarName);
        window->installEventFilter(this);
    }
    // Spans the full width of the window at its top-left, with the bar's own preferred height.
    void Fit() { setGeometry(0, 0, parentWidget()->width(), sizeHint().height()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Refits on each window resize and still passes the event on.
        if (watched == parentWidget() && event->type() == QEvent::Resize) Fit();
        return QMenuBar::eventFilter(watched, event);
    }
};

// The window-type and hint changes of borderfix= and borderset=: a window shows again after its
// flags change.
void SetWindowFlags(QWidget* window, Qt::WindowFlags flags) {
    // Qt hides a visible widget when its flags change, so visibility is read beforehand and
    // restored afterwards.
    const bool visible = window->isVisible();
    window->setWindowFlags(flags);
    if (visible) window->show();
}

// The object a kind text names: the first of these words that the text holds, in this order.
struct KindWord {
    QLatin1String word;
    ObjectKind kind;  // Count_: the screen itself
};
// Order matters because the first word the text contains wins: "imagebutton" gives Button, since
// "button" comes before "image".
constexpr KindWord kKindWords[] = {
    {QLatin1String("button"), ObjectKind::Button},    {QLatin1String("picture"), ObjectKind::Picture},
    {QLatin1String("screengen"), ObjectKind::Count_}, {QLatin1String("image"), ObjectKind::Image},
    {QLatin1String("text"), ObjectKind::Text},        {QLatin1String("label"), ObjectKind::Label},
    {QLatin1String("grid"), ObjectKind::Grid},        {QLatin1String("listbox"), ObjectKind::ListBox},
    {QLatin1String("sliderh"), ObjectKind::Slider},   {QLatin1String("sliderv"), ObjectKind::Slider},
    {QLatin1String("checkbox"), ObjectKind::Check},   {QLatin1String("option"), ObjectKind::Option},
};

// popupmenu=m[;x[;y]]: a missing or non-positive coordinate is the last recorded mouse position.
void PopupMenuCommand(ScreenGen& screen, const Command& command) {
    const QStringList args = command.argument.split(QLatin1Char(';'));
    const QPoint recorded = screen.router().lastMenuPoint;
    // A missing coordinate reads as 0 and so takes the recorded value: "popupmenu=2;0;50" uses the
    // recorded x and y 50.
    const int x = args.size() > 1 ? ReadInteger(args[1]) : 0;
    const int y = args.size() > 2 ? ReadInteger(args[2]) : 0;
    ShowPopupMenu(screen, ReadInteger(args[0]), x > 0 ? x : recorded.x(), y > 0 ? y : recorded.y());
}

// popscreen=kind;i;m: beside the object, which is disabled while the menu is open.
void PopScreenCommand(ScreenGen& screen, const Command& command) {
    const QStringList args = command.argument.split(QLatin1Char(';'));
    if (args.size() < 3) return;
    const QString kindText = args[0].toLower();
    const KindWord* named = nullptr;
    for (const KindWord& entry : kKindWords) {
        if (kindText.contains(entry.word)) {
            named = &entry;
            break;
        }
    }
    const int n = ReadInteger(args[1]);
    QWidget* window = screen.Window();
    if (!named || n < 1 || !window) return;
    QWidget* object = window;
    // For the screen itself the place is the window's geometry on the desktop; an object's place
    // is mapped into window coordinates.
    QRect place = window->geometry();  // the screen itself: the window on the desktop
    if (named->kind != ObjectKind::Count_) {
        object = screen.Exists(named->kind, n) ? screen.Object(named->kind, n) : nullptr;
        if (!object) return;
        place = QRect(object->mapTo(window, QPoint(0, 0)), object->size());
    }
    const double left = ToTwips(place.x()), top = ToTwips(place.y());
    const double width = ToTwips(place.width()), height = ToTwips(place.height());
    // The point lies a sixth of the way into the object. For example, left 1440 and width 720
    // twips give round((1440 + 120) / 14.4 + 6) = 114.
    const int x = int(RoundHalfEven((left + width / 6) / 14.4 + 6));
    const int y = int(RoundHalfEven((top + height / 6) / 15 + 8));
    // The chosen command may delete the object; the guard re-enables it only if it still exists.
    QPointer<QWidget> guard(object);
    object->setEnabled(false);
    ShowPopupMenu(screen, ReadInteger(args[2]), x, y);
    if (guard) guard->setEnabled(true);
}

// popget=[path]: replaces every pop-up menu by the blocks of a menu file.
void PopGetCommand(ScreenGen& screen, const Command& command) {
    Runtime& runtime = screen.runtime();
    QString name = commands::TrimBlanks(command.argument);
    if (name.isEmpty()) {
        runtime.state().Var(Variable::Prompt) = kMenuFileFilter;
        name = valuesources::ChooseFileToOpen(runtime);
        // A cancelled chooser leaves the existing menus untouched.
        if (name.isEmpty()) return;
    }
    const QString path = LocateFile(runtime, name);
    if (path.isEmpty()) return;
    // Existing menus are cleared only once a path is found, and the file's blocks replace them.
    screen.spec().popupMenus.clear();
    LoadMenuFile(screen, path);
}

// smenu=show or smenu=close.
void SMenuCommand(ScreenGen& screen, const Command& command) {
    const QString what = commands::TrimBlanks(command.argument).toLower();
    if (what == QLatin1String("show"))
        ShowMenuBar(screen);
    else if (what == QLatin1String("close"))
        HideMenuBar(screen);
}

// borderfix=: the minimise and maximise buttons come and go.
void BorderFixCommand(ScreenGen& screen, const Command&) {
    if (QWidget* window = screen.Window())
        SetWindowFlags(window,
                       window->windowFlags() ^ (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// borderset=: the narrow caption of a tool window comes and goes.
void BorderSetCommand(ScreenGen& screen, const Command&) {
    QWidget* window = screen.Window();
    if (!window) return;
    const Qt::WindowFlags flags = window->windowFlags();
    // Toggles between Tool and Window; masking keeps every hint bit and replaces only the type
    // bits.
    const Qt::WindowType type = window->windowType() == Qt::Tool ? Qt::Window : Qt::Tool;
    SetWindowFlags(window, (flags & ~Qt::WindowType_Mask) | type);
}

void ZMsgBoxCommand(ScreenGen& screen, const Command& command) {
    RunTimedMessage(screen, command.argument);
}

const ScreenCommandEntry kMenuCommands[] = {
    {"popupmenu=", PopupMenuCommand}, {"popscreen=", PopScreenCommand}, {"popget=", PopGetCommand},
    {"smenu=", SMenuCommand},         {"borderfix=", BorderFixCommand}, {"borderset=", BorderSetCommand},
    {"zmsgbox=", ZMsgBoxCommand},
};

}  // namespace

MenuChoice SetMenuChoice(MenuChoice choice) {
    // Returns the previous step so that a caller can put it back later.
    return std::exchange(ChoiceStep(), std::move(choice));
}

int ChooseByCaptions(QMenu& menu, const QStringList& captions) {
    QMenu* panel = &menu;
    // A caption that leads nowhere stops the walk, and an empty caption list gives 0.
    for (qsizetype i = 0; i < captions.size() && panel; ++i) {
        const QString caption = captions[i].trimmed();
        QAction* found = nullptr;
        for (QAction* action : panel->actions()) {
            // Captions are compared trimmed, the first match wins, and separators are skipped.
            if (!action->isSeparator() && action->text().trimmed() == caption) {
                found = action;
                break;
            }
        }
        if (!found || !found->isEnabled()) return 0;
        // The last caption must name a leaf: naming a sub-menu opener gives 0.
        if (i + 1 == captions.size()) return found->menu() ? 0 : found->data().toInt();
        panel = found->menu();
    }
    return 0;
}

bool LoadMenuFile(ScreenGen& screen, const QString& path) {
    QFile file(path);
    // An unreadable file returns false and leaves the menu list as it was.
    if (!file.open(QIODevice::ReadOnly)) return false;
    const ScreenSpec read = ReadScreenSpec(file.readAll());
    QList<QStringList>& menus = screen.spec().popupMenus;
    for (const QStringList& block : read.popupMenus) {
        // Blocks beyond the limit are dropped silently, and the call still reports success.
        if (menus.size() >= kPopupMenuLimit) break;
        menus.append(block);
    }
    return true;
}

void ShowPopupMenu(ScreenGen& screen, int menuNumber, int x, int y) {
    const QList<QStringList>& blocks = screen.spec().popupMenus;
    if (menuNumber < 1 || menuNumber > blocks.size()) return;
    // A block that does not parse into a showable menu does nothing.
    const PopupMenu menu = ReadPopupMenu(blocks[menuNumber - 1]);
    if (!menu.Showable()) return;
    int chosen = 0;
    {
        std::unique_ptr<QMenu> shown = PanelBuilder(menu).Take();
        const QWidget* window = screen.Window();
        // x and y are the window's client pixels; without a window they are used as desktop
        // points.
        chosen = Choose(*shown, window ? window->mapToGlobal(QPoint(x, y)) : QPoint(x, y));
    }
    // Only an identifier that ItemNumber resolves runs a command; 0 from a cancelled menu runs
    // nothing.
    if (const PopupItem* item = menu.ItemNumber(chosen)) screen.runtime().RunCommandList(item->command);
}

QMenuBar* MenuBar(ScreenGen& screen) {
    QWidget* window = screen.Window();
    return window ? window->findChild<QMenuBar*>(kMenuBarName, Qt::FindDirectChildrenOnly) : nullptr;
}

void ShowMenuBar(ScreenGen& screen) {
    // Removes any shown bar first, so repeated smenu=show leaves only one bar.
    HideMenuBar(screen);
    QWidget* window = screen.Window();
    if (!window) return;
    auto* bar = new ScreenMenuBar(window);
    // Captured by pointer; each connection uses the bar as its context object, so it ends when the
    // bar is destroyed.
    Runtime* runtime = &screen.runtime();
    for (const SubMenuSpec& record : screen.spec().subMenus.mid(0, kMenuBarMenus)) {
        QMenu* menu = bar->addMenu(record.title);
        for (const auto& [commandText, caption] : record.items) {
            QAction* entry = menu->addAction(caption);
            QObject::connect(entry, &QAction::triggered, bar,
                             [runtime, text = commandText] { RunMenuBarEntry(*runtime, text); });
        }
    }
    // Fit sizes the bar before raise puts it above the window's other children.
    bar->Fit();
    bar->raise();
    bar->show();
}

void HideMenuBar(ScreenGen& screen) {
    // An entry of the bar may be what closes it: it goes once its signal is done.
    if (QMenuBar* bar = MenuBar(screen)) {
        bar->hide();
        // Clearing the name stops MenuBar from finding this bar while its deletion is pending, so
        // a ShowMenuBar right after it builds a fresh one.
        bar->setObjectName(QString());
        bar->deleteLater();
    }
}

void RunMenuBarEntry(Runtime& runtime, const QString& commands) {
    const QStringList lines = commands::SplitLines(commands);
    // A first line shorter than two characters cancels the whole entry, later lines included.
    if (lines.isEmpty() || lines.first().size() < 2) return;
    for (const QString& line : lines)
        if (!line.isEmpty()) runtime.RunCommandList(line);
}

std::span<const ScreenCommandEntry> MenuCommands() {
    return kMenuCommands;
}

void RunMenuCommand(ScreenGen& screen, const Command& command) {
    // Words are matched exactly and in table order; the first match runs and ends the search.
    for (const ScreenCommandEntry& entry : kMenuCommands) {
        if (command.word == QLatin1String(entry.word)) {
            entry.handler(screen, command);
            return;
        }
    }
}

}  // namespace kov::screen
