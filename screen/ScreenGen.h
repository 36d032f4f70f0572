#pragma once
// The process screen: one window (ScreenGen) with the outer picture that clips the view and the
// inner picture that holds every object and scrolls. It reads the process file, builds the objects,
// lays the screen out and hands object events to the router.

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/process/ScreenSpec.h"
#include "core/runtime/ScreenAccess.h"
#include "screen/Banner.h"
#include "screen/EventRouter.h"
#include "screen/ObjectStore.h"

class QLabel;
class QScrollBar;
class QSystemTrayIcon;
class QTimer;
class QWidget;

namespace kov {

class Platform;
class Runtime;

namespace screen {
class ControlBox;
class DatePickers;
class Designer;
class ListEditStrip;
class ScreenWindow;
class InnerPicture;
class LinkState;

// What the screen asks of the designer. The designer itself is linked only into programs that
// install it (kov); a screen without one has no design mode.
class DesignSurface {
public:
    virtual ~DesignSurface() = default;
    virtual void SetDesignMode(bool on) = 0;
    virtual void ShowObjectCaption(const QString& caption) = 0;
};
using DesignerMaker = std::unique_ptr<DesignSurface> (*)(ScreenGen& screen, ControlBox& controlBox);
// Every screen made afterwards gets its designer from maker.
void InstallDesigner(DesignerMaker maker);
}  // namespace screen

class ScreenGen : public ScreenAccess {
public:
    explicit ScreenGen(Runtime& runtime);
    ~ScreenGen() override;
    ScreenGen(const ScreenGen&) = delete;
    ScreenGen& operator=(const ScreenGen&) = delete;

    // Batch mode: the runtime ends once start-up and the pre-list have run.
    void SetBatch(bool batch) { batch_ = batch; }

    // ScreenAccess.
    bool ScreenFileOpen(const QString& processFile) override;
    bool HasTextBox(int n) const override;
    QString TextBoxText(int n) const override;
    void SetTextBoxText(int n, const QString& text) override;
    bool HasLabel(int n) const override;
    void SetLabelCaption(int n, const QString& caption) override;
    void SetLabelBackColor(int n, qint32 color) override;
    void SetLabelFont(int n, const QString& fontName) override;
    void SetObjectInfoCaption(const QString& caption) override;
    int TextBoxCursor(int n) const override;
    void SetTextBoxRememberedText(int n, const QString& text) override;
    void RestoreTextBoxLook(int n) override;
    void SetLabelRememberedCaption(int n, const QString& caption) override;
    bool HasComboBox(int n) const override;
    void ClearCombo(int n) override;
    void AddComboItem(int n, const QString& text, int position) override;
    void AddComboItems(int n, const QStringList& items, int position) override;
    void SetComboText(int n, const QString& text) override;
    QString ComboText(int n) const override;
    bool HasGrid(int n) const override;
    void FillGridFromText(int grid, const QString& text) override;
    void LoadGridFromFile(const QString& file, int grid) override;
    void SetPasswordBoxText(const QString& text) override;
    void Repaint() override;
    int DataControlCount() const override;
    QStringList* DataControlRecord(int n) override;
    QStringList* DataControlColumns(int n) override;
    // A "tdatspec=" line given while the screen runs (a command, a pre-list entry): the control is
    // made as one read from the process file is, then filled. 0 when its data set does not exist or
    // the screen holds 399 already; else its number.
    int CreateDataControl(const QString& line);
    QString ListEditText() const override;
    void SetListEditText(const QString& text) override;

    Runtime& runtime() const { return runtime_; }
    Platform& platform() const;
    ScreenSpec& spec() { return spec_; }
    screen::EventRouter& router() { return router_; }
    QWidget* Window() const;
    QWidget* OuterPicture() const { return outer_; }
    QWidget* InnerPicture() const;
    // Frame(0): the frame strip, visible while the process has a "frmspec=" line.
    QWidget* FrameBox() const { return frame_; }
    // The one-line editor strip of list boxes and the designer, made when first asked for.
    screen::ListEditStrip& ListEditor();
    // The designer strip and its tools (defined with the designer, for programs that link it).
    screen::Designer& designer();
    // The installed designer, nullptr when the program has none.
    screen::DesignSurface* designSurface() { return designer_.get(); }
    // The date and time pickers, made when datetime= first asks for them.
    screen::DatePickers& Pickers();

    // The objects and their records.
    screen::ObjectStore& objects() { return objects_; }
    QWidget* Object(ObjectKind kind, int n) const { return objects_.Object(kind, n); }
    int Count(ObjectKind kind) const { return objects_.Count(kind); }
    bool Exists(ObjectKind kind, int n) const { return objects_.Exists(kind, n); }
    SpecRecord* Record(ObjectKind kind, int n) { return objects_.Record(kind, n); }
    // Inserts text at the caret of text box n (replacing a selection), the caret after it.
    void InsertIntoTextBox(int n, const QString& text);
    // The surface an object with this container field goes into.
    QWidget* Container(const QString& field) const;

    void ReportBadSpec(const QString& kindName, const QString& specText);

    // The image button created last (the current text box and combo box live in the runtime state).
    int currentImage = 1;

    // Layout.
    void ScreenFill();
    void SetUpScrolling();
    void GoSystemTray();
    void RestoreWindow();
    void SetTransparency(int opacity);
    void SetStayOnTop(bool on);
    void ScreenSave();
    // What ScreenSave writes: the records as the screen holds them, with the switches that are on
    // now and the command table and post-list as they stand.
    ScreenSpec RunningSpec() const;
    void SetNotice(const QString& text);
    // ctrlbox=: toggles the control box, placed 350 twips above the bottom edge.
    void ToggleControlBox();
    // scrollon= and scrolloff=; vscrollon=/vscrolloff= and hscrollon=/hscrolloff= for one bar.
    void SetScrolling(bool on);
    void SetVerticalScrolling(bool on);
    void SetHorizontalScrolling(bool on);
    // winmove= and winsize= (twips; an empty value keeps that one), stored in the window spec.
    void MoveWindow(const QString& left, const QString& top);
    void SizeWindow(const QString& height, const QString& width);
    // winmin=, winmax=, winnorm=.
    void MinimiseWindow();
    void MaximiseWindow();
    void NormalWindow();
    // winimg=: the picture behind the window and both panels, kept as the window spec's picture.
    bool SetWindowPicture(const QString& path);
    // protosend=: the hidden link text box (zComText).
    void SetLinkText(const QString& text);
    QString LinkText() const;
    // The link timer (zComTimer, 1600 ms, off at start) and the link state, made on first use.
    QTimer* LinkTimer() const { return linkTimer_; }
    screen::LinkState& Links();
    // The control box's hidden twin buttons, pressed by commands.
    void PressTips();
    void PressStayOnTop();
    void PressTray();
    void PressSave();
    screen::Banner& banner() { return *banner_; }
    // One clock tick: the date and time labels.
    void ClockTick();

    // The window's switches and the sizes it keeps while minimised or maximised.
    struct WindowState {
        bool moveSwitch = true;  // pressing on the background and moving moves the window
        bool scrollSwitch = false;
        bool vScrollSwitch = false;
        bool hScrollSwitch = false;
        int holdHeight = 0;
        int holdTop = 0;
        QString holdCaption;
        QSize normalSize;  // the fixed size before winmax=
    };
    WindowState& windowState() { return windowState_; }

    // A font name field resolved against the installed fonts (FontFromSpec), remembered per text.
    QString ResolveFont(const QString& field, const QString& current);
    // A picture field resolved with LocateFile; empty when no such file.
    QString LocatePicture(const QString& field) const;
    // The picture of a file, decoded once while the file stays unchanged (a screen often shows the
    // same picture as window icon, background and image button).
    static QPixmap Picture(const QString& path);

    // Window events (from the window and the inner picture).
    void WindowClosing();
    void WindowResized();

private:
    void BuildForm();
    void ApplyWindowSpec();
    void BuildObjects(std::array<QList<SpecRecord>, kObjectKindCount>& existing);
    void GrowInner(QWidget* object);
    void ShowScreen();
    void RunPreList();
    void SetWindowIcon();
    void PlaceFurniture();

    Runtime& runtime_;
    ScreenSpec spec_;
    screen::EventRouter router_;
    std::unique_ptr<screen::ScreenWindow> window_;
    QWidget* outer_ = nullptr;
    screen::InnerPicture* inner_ = nullptr;
    QScrollBar* hBar_ = nullptr;
    QScrollBar* vBar_ = nullptr;
    screen::ControlBox* controlBox_ = nullptr;
    QWidget* frame_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QTimer* clock_ = nullptr;                 // Timer1
    std::unique_ptr<screen::Banner> banner_;  // Timer2
    QTimer* linkTimer_ = nullptr;             // zComTimer
    QString linkText_;                        // zComText
    screen::ListEditStrip* listEditor_ = nullptr;  // ListEditfrm
    screen::DatePickers* pickers_ = nullptr;       // picCal and picTime
    screen::LinkState* links_ = nullptr;           // modLink, a child of the window
    WindowState windowState_;
    QString lastTime_;
    QSystemTrayIcon* tray_ = nullptr;
    screen::ObjectStore objects_;
    QHash<QString, bool> fontFound_;
    QStringList installedFonts_;
    bool fontsRead_ = false;
    bool batch_ = false;
    bool resizing_ = false;
    int innerWidth_ = 0;   // twips
    int innerHeight_ = 0;  // twips
    std::vector<QStringList> dataControlColumns_;  // per data control, from the screen fill on
    QString processPath_;
    std::unique_ptr<screen::DesignSurface> designer_;
};

}  // namespace kov
