// Web objects ("webspec="): a panel holding a browser, with an address box and a title line above it
// and an online/offline button below. The browser comes from the web module, loaded from the program
// folder with the first web object, so a screen without one never loads the browser engine.
// A right release on the panel runs field 24, Shift with another button field 23.
#include "screen/kinds/Web.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "core/text/Number.h"
#include "screen/ObjectFields.h"
#include "screen/Pictures.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"
#include "ui/web/WebView.h"

namespace kov::screen {

namespace {

constexpr const char* kModuleFile = "kovwebview.so";

// Fields of the record.
constexpr int kNameField = 1;
constexpr int kPictureField = 7;
constexpr int kShiftField = 23;
constexpr int kRightField = 24;
constexpr int kPlace[4] = {3, 4, 5, 6};  // height, left, top, width

// The parts' places inside the panel, twips. Browser and address box keep 160 twips of the panel's
// width free, the browser 1200 of its height; the button stands 40 below the browser.
constexpr int kMargin = 80;
constexpr int kTitleTop = 40;
constexpr int kAddressTop = 360;
constexpr int kRowHeight = 300;
constexpr int kBrowserTop = 700;
constexpr int kLineWidth = 1200;
constexpr int kLineHeight = 360;

constexpr qint32 kOfflineColor = 0x0000C0C0;
constexpr qint32 kOnlineColor = 0x00C0C000;

// The page shown for a first field that is neither an address nor a file.
const QUrl kDefaultPage(QStringLiteral("about:blank"));
const QString kPreviewFile = QStringLiteral("webtemp.htm");

// --- The module ------------------------------------------------------------------------------------

QString& ModuleFolder() {
    static QString folder;
    return folder;
}

MakeWebView ViewMaker() {
    static MakeWebView make = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Only the module beside the programs of the suite, never one a process file names.
        const QString folder =
            ModuleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : ModuleFolder();
        auto* library = new QLibrary(folder + QLatin1Char('/') + QLatin1String(kModuleFile));
        if (library->load()) make = reinterpret_cast<MakeWebView>(library->resolve("kov_web_view"));
    }
    return make;
}

// --- The widgets -----------------------------------------------------------------------------------

// txtWebUrl: a double click opens its text; Enter and a mouse release remember it as typed.
class AddressBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> open;
    std::function<void()> typed;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QLineEdit::mouseDoubleClickEvent(event);
        if (open) open();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        if (typed) typed();
    }
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        if (IsEnterKey(event) && typed) typed();
    }
};

// picWeb: the panel, its picture drawn at its top left corner.
class WebPanel : public RoutedWidget<QWidget, kRouteMouse> {
public:
    WebPanel(ScreenGen& screen, int n, QWidget* parent) : RoutedWidget(screen, ObjectKind::Web, n, parent) {
        setAutoFillBackground(true);
    }

    QPointer<QLabel> title;          // lblWebTit
    QPointer<AddressBox> address;    // txtWebUrl
    QPointer<QPushButton> line;      // cmdWebLine
    WebView* browser = nullptr;      // Web; its widget is a child of the panel
    QPointer<QWidget> browserWidget;
    QPixmap picture;
    bool partsMade = false;

    WebView* Browser() const { return browserWidget ? browser : nullptr; }

    // The parts follow the panel's size.
    void Arrange() {
        const int width = ToTwips(this->width());
        const int height = ToTwips(this->height());
        const bool big = !address;
        if (title) title->setGeometry(ToPixels(kMargin), ToPixels(kTitleTop), ToPixels(width - 160), ToPixels(kRowHeight));
        if (address)
            address->setGeometry(ToPixels(kMargin), ToPixels(kAddressTop), ToPixels(width - 160), ToPixels(kRowHeight));
        // Without the title and address rows the browser takes the whole panel.
        const int top = big ? kMargin : kBrowserTop;
        const int browserHeight = std::max(big ? height - 160 : height - 1200, 0);
        if (browserWidget)
            browserWidget->setGeometry(ToPixels(kMargin), ToPixels(top), ToPixels(std::max(width - 160, 0)),
                                       ToPixels(browserHeight));
        if (line)
            line->setGeometry(ToPixels(kMargin), ToPixels(top + browserHeight + 40), ToPixels(kLineWidth),
                              ToPixels(kLineHeight));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Arrange();
    }
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (picture.isNull()) return;
        QPainter painter(this);
        painter.drawPixmap(0, 0, picture);
    }
};

WebPanel* PanelAt(ScreenGen& screen, int n) {
    return n >= 1 ? static_cast<WebPanel*>(screen.Object(ObjectKind::Web, n)) : nullptr;
}

// --- The state of the screen's web objects -----------------------------------------------------------

struct WebState {
    int selected = 0;
    QString lastTyped;
    // Authoring: the HTML edit box, the preview web object, and the loads of the preview page not yet
    // ended (the page is deleted once the last has).
    int editBox = 0;
    int preview = 0;
    bool authoring = false;
    int previewLoads = 0;
    std::vector<QMetaObject::Connection> watched;
};

WebState& State() {
    static WebState state;
    return state;
}

int Current(ScreenGen& screen) {
    return screen.runtime().state().Var(Variable::WebIndex).toInt();
}

void SetCurrent(ScreenGen& screen, int n) {
    screen.runtime().state().Var(Variable::WebIndex) = QString::number(n);
}

// W of a command: an existing web object, else the current one (0 when there is none).
int NumberOrCurrent(ScreenGen& screen, const QString& text) {
    if (const int n = ExistingNumber(screen, ObjectKind::Web, text)) return n;
    const int current = Current(screen);
    return screen.Exists(ObjectKind::Web, current) ? current : 0;
}

// An address as typed: a file the file rule finds opens as a file, anything else as an address.
QUrl AddressOf(ScreenGen& screen, const QString& text) {
    const QString file = text.trimmed().isEmpty() ? QString() : LocateFile(screen.runtime(), text.trimmed());
    if (!file.isEmpty()) return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    return QUrl::fromUserInput(text.trimmed());
}

void Navigate(WebPanel* panel, const QUrl& url) {
    if (WebView* browser = panel ? panel->Browser() : nullptr; browser && url.isValid()) browser->Navigate(url);
}

// The online/offline switch of web object n.
void ToggleLine(ScreenGen& screen, int n) {
    WebPanel* panel = PanelAt(screen, n);
    WebView* browser = panel ? panel->Browser() : nullptr;
    if (!browser) return;
    const bool offline = !browser->Offline();
    browser->SetOffline(offline);
    if (QPushButton* line = panel->line) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Button, ToQColor(offline ? kOfflineColor : kOnlineColor));
        line->setPalette(palette);
        line->setAutoFillBackground(true);
        line->setText(QString::number(n) + (offline ? QLatin1String("  Off") : QLatin1String("  On")));
        line->update();
    }
}

// The preview page has loaded: once no further load of it is under way, it goes.
void PreviewLoaded(ScreenGen& screen, int n) {
    WebState& state = State();
    if (n != state.preview || state.previewLoads <= 0) return;
    if (--state.previewLoads == 0) QFile::remove(InProgramFolder(screen.runtime(), kPreviewFile));
}

void MakeParts(ScreenGen& screen, WebPanel* panel, int n, bool big) {
    panel->partsMade = true;
    if (!big) {
        panel->title = new QLabel(QStringLiteral("Web Browser %1").arg(n), panel);
        panel->title->setObjectName(QStringLiteral("lblWebTit"));
        panel->address = new AddressBox(panel);
        panel->address->setObjectName(QStringLiteral("txtWebUrl"));
        panel->line = new QPushButton(QStringLiteral("OffLine"), panel);
        panel->line->setObjectName(QStringLiteral("cmdWebLine"));
        QPointer<WebPanel> guarded = panel;
        panel->address->open = [&screen, guarded] {
            if (guarded) Navigate(guarded, AddressOf(screen, guarded->address->text()));
        };
        panel->address->typed = [guarded] {
            if (guarded) State().lastTyped = guarded->address->text();
        };
        QObject::connect(panel->line, &QPushButton::clicked, panel, [&screen, panel, n] {
            if (screen.router().commandLock()) return;
            panel->raise();
            SetCurrent(screen, n);
            ToggleLine(screen, n);
        });
        for (QWidget* part : {static_cast<QWidget*>(panel->title.data()), static_cast<QWidget*>(panel->address.data()),
                              static_cast<QWidget*>(panel->line.data())}) {
            part->setEnabled(true);
            part->show();
            part->raise();
        }
    }
    const MakeWebView make = ViewMaker();
    if (!make) return;
    panel->browser = make(panel);
    if (!panel->browser) return;
    panel->browserWidget = panel->browser->Widget();
    panel->browserWidget->setObjectName(QStringLiteral("Web"));
    panel->browserWidget->show();
    WebView* browser = panel->browser;
    QPointer<WebPanel> guarded = panel;
    browser->statusChanged = [guarded, browser] {
        if (!guarded) return;
        if (guarded->address) guarded->address->setText(browser->Address());
        if (guarded->title) guarded->title->setText(browser->Title());
    };
    browser->loaded = [&screen, n, browser](bool ok) {
        KOV_TRACE(QStringLiteral("web: %1 %2 %3").arg(n).arg(QLatin1String(ok ? "loaded" : "failed"), browser->Address()));
        PreviewLoaded(screen, n);
    };
}

QWidget* MakeWeb(ScreenGen& screen, int n, QWidget* parent) {
    return new WebPanel(screen, n, parent);
}

// ApplyWebSpec: the record onto the panel and its parts. The parts are made the first time, without
// title, address box and button when the name holds "big=".
void ApplyWeb(ScreenGen& screen, int n) {
    WebPanel* panel = PanelAt(screen, n);
    SpecRecord* record = screen.Record(ObjectKind::Web, n);
    if (!panel || !record) return;
    SpecRecord& r = *record;
    const bool big = FieldAt(r, kNameField).contains(QLatin1String("big="));
    if (!panel->partsMade && n >= 1) MakeParts(screen, panel, n, big);
    SetColor(panel, FieldAt(r, 2), {QPalette::Window});
    ApplyPlace(screen, panel, r, ObjectKind::Web);
    const QString pictureField = FieldAt(r, kPictureField);
    const PictureSource source = ResolvePicture(screen, pictureField);
    if (!source.Empty()) {
        panel->picture = LoadPicture(source);
        r[kPictureField - 1] = StoredPictureField(pictureField, source);
        panel->update();
    }
    if (!big) {
        const auto applyFont = [](QWidget* part, const QString& size, const QString& bold, bool italicOff) {
            if (!part) return;
            SetFontSize(part, size);
            SetBold(part, bold);
            if (italicOff) SetItalic(part, QStringLiteral("0"));
        };
        applyFont(panel->line, FieldAt(r, 10), FieldAt(r, 11), true);
        applyFont(panel->address, FieldAt(r, 16), FieldAt(r, 17), false);
        applyFont(panel->title, FieldAt(r, 21), FieldAt(r, 22), true);
    }
    panel->Arrange();
    panel->raise();
}

void WebCreated(ScreenGen& screen, int n) {
    SetCurrent(screen, n);
    screen.runtime().state().Var(Variable::WebNo) = QString::number(screen.Count(ObjectKind::Web));
}

// A name beginning "big=|" enlarges the panel to the visible screen.
void Enlarge(ScreenGen& screen, WebPanel* panel) {
    const QWidget* view = screen.OuterPicture();
    if (!view) return;
    const QPoint origin = panel->parentWidget()->mapFrom(view, QPoint(0, 0));
    panel->setGeometry(QRect(origin, view->size()));
}

// Each object's first page once the screen stands: the name, substituted, as an address or a file.
void WebFilled(ScreenGen& screen, int n) {
    WebPanel* panel = PanelAt(screen, n);
    const SpecRecord* record = screen.Record(ObjectKind::Web, n);
    if (!panel || !record || IsDeletedRecord(*record)) return;
    QString text = screen.runtime().Substitute(FieldAt(*record, kNameField));
    if (text.startsWith(QLatin1String("big=|"), Qt::CaseInsensitive)) {
        Enlarge(screen, panel);
        text = text.mid(5);
    }
    text.remove(QLatin1Char('|'));
    QUrl url;
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || text.contains(QLatin1String("http"))) {
        url = QUrl::fromUserInput(text.trimmed());
    } else {
        const QString file = text.trimmed().isEmpty() ? QString() : LocateFile(screen.runtime(), text.trimmed());
        url = file.isEmpty() ? kDefaultPage : QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    }
    Navigate(panel, url);
}

// --- Events ----------------------------------------------------------------------------------------

void WebPress(EventRouter& router, int n, QMouseEvent*) {
    SetCurrent(router.screen(), n);
    if (WebPanel* panel = PanelAt(router.screen(), n)) {
        panel->setEnabled(true);
        panel->raise();
    }
}

void WebRelease(EventRouter& router, int n, QMouseEvent* event) {
    State().selected = n;
    QPointer<WebPanel> panel = PanelAt(router.screen(), n);
    if (panel) panel->setEnabled(false);
    if (event->button() == Qt::RightButton)
        router.RunField(ObjectKind::Web, n, kRightField);
    else if (event->modifiers() & Qt::ShiftModifier)
        router.RunField(ObjectKind::Web, n, kShiftField);
    if (panel) panel->setEnabled(true);
    router.FocusInner();
}

// --- Authoring ----------------------------------------------------------------------------------------

// Writes the edit box's HTML as the preview page and shows it in the preview object.
void Preview(ScreenGen& screen) {
    WebState& state = State();
    WebPanel* panel = PanelAt(screen, state.preview);
    if (!state.authoring || !panel || !screen.HasTextBox(state.editBox)) return;
    const QString path = InProgramFolder(screen.runtime(), kPreviewFile);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(screen.TextBoxText(state.editBox).toUtf8() + "\r\n");
    file.close();
    panel->show();
    if (panel->Browser()) {
        ++state.previewLoads;
        Navigate(panel, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }
    if (QWidget* box = screen.Object(ObjectKind::Text, state.editBox)) box->setFocus(Qt::OtherFocusReason);
    screen.platform().ProcessEvents();
}

// While authoring is on, every change of any text box renews the preview.
void SetAuthoring(ScreenGen& screen, bool on) {
    WebState& state = State();
    state.authoring = on;
    for (const QMetaObject::Connection& connection : state.watched) QObject::disconnect(connection);
    state.watched.clear();
    if (!on) return;
    for (int n = 1; n <= screen.Count(ObjectKind::Text); ++n) {
        if (auto* box = qobject_cast<QPlainTextEdit*>(screen.Object(ObjectKind::Text, n)))
            state.watched.push_back(
                QObject::connect(box, &QPlainTextEdit::textChanged, box, [&screen] { Preview(screen); }));
    }
}

// --- Commands --------------------------------------------------------------------------------------

QStringList Arguments(const Command& command) {
    return command.argument.trimmed().split(QLatin1Char(';'));
}

// The panel of W (or the current one) named by the first argument.
WebPanel* PanelOf(ScreenGen& screen, const QStringList& arguments, int* number = nullptr) {
    const int n = NumberOrCurrent(screen, arguments.value(0));
    if (number) *number = n;
    return PanelAt(screen, n);
}

void ShowWeb(ScreenGen& screen, const Command& command) {
    if (WebPanel* panel = PanelOf(screen, Arguments(command))) panel->show();
}

void HideWeb(ScreenGen& screen, const Command& command) {
    if (WebPanel* panel = PanelOf(screen, Arguments(command))) panel->hide();
}

void SelectWeb(ScreenGen& screen, const Command& command) {
    int n = 0;
    if (WebPanel* panel = PanelOf(screen, Arguments(command), &n)) {
        State().selected = n;
        panel->raise();
    }
}

void WebIndex(ScreenGen& screen, const Command& command) {
    const QString index = screen.runtime().state().Var(Variable::WebIndex);
    const int box = ReadInteger(command.argument.trimmed());
    if (screen.HasTextBox(box)) screen.SetTextBoxText(box, index);
    screen.runtime().state().Mem(0) = index;
}

void WebText(ScreenGen& screen, const Command& command) {
    const QStringList arguments = Arguments(command);
    WebPanel* panel = PanelOf(screen, arguments);
    if (panel && panel->address) panel->address->setText(arguments.value(1));
}

// The number after a target word ("text3", "label 2"); -1 when the target is not that word.
int TargetNumber(const QString& target, QLatin1String word) {
    if (!target.startsWith(word)) return -1;
    return ReadInteger(target.mid(word.size()));
}

// weburl2= W;target: the address box's text into a label, a text box, a combo box or a memory
// ("mem 5": written "mem5" the memory's name would be replaced by its value before the command
// runs); mem0 receives it too, except for a combo box.
void AddressTo(ScreenGen& screen, const Command& command) {
    const QStringList arguments = Arguments(command);
    WebPanel* panel = PanelOf(screen, arguments);
    if (!panel) return;
    // An object made with "big=" has no address box: its browser's address stands in.
    const QString text = panel->address ? panel->address->text() : panel->Browser() ? panel->Browser()->Address() : QString();
    const QString target = arguments.value(1).trimmed().toLower();
    RuntimeState& state = screen.runtime().state();
    if (const int n = TargetNumber(target, QLatin1String("label")); n >= 0) {
        if (screen.HasLabel(n)) screen.SetLabelCaption(n, text);
    } else if (const int t = TargetNumber(target, QLatin1String("text")); t >= 0) {
        if (screen.HasTextBox(t)) screen.SetTextBoxText(t, text);
    } else if (const int c = TargetNumber(target, QLatin1String("comb")); c >= 0) {
        if (screen.HasComboBox(c)) {
            screen.AddComboItem(c, text, 0);
            screen.SetComboText(c, text);
        }
        return;
    } else if (const int m = TargetNumber(target, QLatin1String("mem")); m >= 0 && m < kMemoryCount) {
        state.Mem(m) = text;
    }
    state.Mem(0) = text;
}

// websize= and webpos=: both numbers must be above 99.
void PlaceWeb(ScreenGen& screen, const Command& command, bool size) {
    const QStringList arguments = Arguments(command);
    WebPanel* panel = PanelOf(screen, arguments);
    const QString first = arguments.value(1).trimmed();
    const QString second = arguments.value(2).trimmed();
    if (!panel || ReadNumber(first) <= 99 || ReadNumber(second) <= 99) return;
    if (size) {
        SetHeight(panel, first);
        SetWidth(panel, second);
    } else {
        SetLeft(panel, first);
        SetTop(panel, second);
    }
    panel->update();
}

void SizeWeb(ScreenGen& screen, const Command& command) {
    PlaceWeb(screen, command, true);
}

void MoveWeb(ScreenGen& screen, const Command& command) {
    PlaceWeb(screen, command, false);
}

void RestoreWeb(ScreenGen& screen, const Command& command) {
    int n = 0;
    WebPanel* panel = PanelOf(screen, Arguments(command), &n);
    if (!panel) return;
    const SpecRecord& r = *screen.Record(ObjectKind::Web, n);
    SetHeight(panel, FieldAt(r, kPlace[0]));
    SetLeft(panel, FieldAt(r, kPlace[1]));
    SetTop(panel, FieldAt(r, kPlace[2]));
    SetWidth(panel, FieldAt(r, kPlace[3]));
    panel->update();
}

void WebControl(ScreenGen& screen, const Command& command) {
    const QStringList arguments = Arguments(command);
    int n = 0;
    WebPanel* panel = PanelOf(screen, arguments, &n);
    WebView* browser = panel ? panel->Browser() : nullptr;
    if (!browser) return;
    const QString action = arguments.value(1).trimmed().toLower();
    if (action == QLatin1String("back"))
        browser->Back();
    else if (action == QLatin1String("fore"))
        browser->Forward();
    else if (action == QLatin1String("ref"))
        browser->Reload();
    else if (action == QLatin1String("line"))
        ToggleLine(screen, n);
    else if (action == QLatin1String("goto") && panel->address)
        Navigate(panel, AddressOf(screen, panel->address->text()));
}

void WebDesign(ScreenGen& screen, const Command& command) {
    const QString mode = Arguments(command).value(1);
    if (mode.contains(QLatin1String("on")))
        screen.router().SetDesignMode(true);
    else if (mode.contains(QLatin1String("off")))
        screen.router().SetDesignMode(false);
}

void WebBackground(ScreenGen& screen, const Command& command) {
    WebPanel* panel = PanelAt(screen, ExistingNumber(screen, ObjectKind::Web, Arguments(command).value(0)));
    if (!panel || screen.spec().window.fields.isEmpty()) return;
    const QString file = screen.LocatePicture(screen.spec().window.fields.at(0));
    if (file.isEmpty()) return;
    panel->picture = ScreenGen::Picture(file);
    panel->update();
}

// webprint= W: the page on the printer the dialog chooses (a name ending ".pdf" is a PDF file in the
// program folder unless a path is given). The command returns when the printing has ended.
void PrintWeb(ScreenGen& screen, const Command& command) {
    WebPanel* panel = PanelAt(screen, ExistingNumber(screen, ObjectKind::Web, Arguments(command).value(0)));
    WebView* browser = panel ? panel->Browser() : nullptr;
    if (!browser) return;
    const QString choice = screen.platform().PrinterDialog().trimmed();
    if (choice.isEmpty()) return;
    const bool pdf = choice.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const QString file = !pdf ? QString() : IsRootedName(choice) ? MapPath(choice) : InProgramFolder(screen.runtime(), choice);
    QEventLoop wait;
    bool ended = false;
    browser->Print(pdf ? QString() : choice, file, [&wait, &ended](bool) {
        ended = true;
        wait.quit();
    });
    // An engine that never reports must not hold the screen.
    if (!ended) {
        QTimer::singleShot(30000, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

void WebEdit(ScreenGen& screen, const Command& command) {
    const QStringList arguments = Arguments(command);
    const int box = ReadInteger(arguments.value(0).trimmed());
    const int web = ExistingNumber(screen, ObjectKind::Web, arguments.value(1));
    if (!screen.HasTextBox(box) || !web) return;
    WebState& state = State();
    state.editBox = box;
    state.preview = web;
    SetAuthoring(screen, false);
    PanelAt(screen, web)->hide();
}

void WebAuthor(ScreenGen& screen, const Command& command) {
    SetAuthoring(screen, command.argument.trimmed().startsWith(QLatin1String("on"), Qt::CaseInsensitive));
}

constexpr ScreenCommandEntry kWebCommands[] = {
    {"webon=", ShowWeb},       {"weboff=", HideWeb},   {"websel=", SelectWeb},     {"webindex=", WebIndex},
    {"webtext=", WebText},     {"weburl2=", AddressTo}, {"websize=", SizeWeb},      {"webpos=", MoveWeb},
    {"webrest=", RestoreWeb},  {"webctrl=", WebControl}, {"webmod=", WebDesign},    {"webback=", WebBackground},
    {"webprint=", PrintWeb},   {"webedit=", WebEdit},  {"webauth=", WebAuthor},
};

}  // namespace

void SetWebModuleFolder(const QString& folder) {
    ModuleFolder() = folder;
}

int SelectedWebObject() {
    return State().selected;
}

QString LastTypedAddress() {
    return State().lastTyped;
}

const KindModule kWebModule{
    .kind = ObjectKind::Web,
    .make = MakeWeb,
    .apply = ApplyWeb,
    .created = WebCreated,
    .filled = WebFilled,
    .press = WebPress,
    .release = WebRelease,
    .commands = kWebCommands,
    .family = Family::Web,
};

}  // namespace kov::screen
