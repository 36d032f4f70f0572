#pragma once
// The in-place designer (picModBox): the strip at the top of the screen with the three mode buttons,
// the object button and the kind chooser. While design mode is on, objects are dragged or sized by
// the mouse and the screen's background drags the window; the object button creates, deletes and
// re-specifies objects, the last through the one-line editor strip.

#include <QPointer>
#include <QString>
#include <Qt>

#include "core/process/KindTable.h"
#include "screen/ScreenGen.h"

class QListWidget;
class QMouseEvent;
class QPushButton;
class QWidget;

namespace kov {
class ScreenGen;
}

namespace kov::screen {

class ControlBox;

class Designer;
// The maker kov installs (InstallDesigner) so that its screens have a designer.
std::unique_ptr<DesignSurface> MakeDesigner(ScreenGen& screen, ControlBox& controlBox);

class Designer : public DesignSurface {
public:
    // Installs the router's designer hooks; the widgets are made when first shown.
    Designer(ScreenGen& screen, ControlBox& controlBox);

    // The ModMode double click: on shows the strip and the save label and locks commands.
    void SetDesignMode(bool on) override;

    enum class Mode { Drag, Height, Grow };
    // A click on a mode button flips its switch and shows it.
    void ClickMode(Mode mode);
    // btnObjInf released: left shows the chooser, right asks to delete the current object, Shift and
    // right re-specifies it in the editor strip.
    void ObjectButtonClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // SetCurrentObject's caption on the object button.
    void ShowObjectCaption(const QString& caption) override;
    // The chooser's item row: creates an object of that kind.
    void Choose(int row);
    // mem0 = the current object's spec line; unchanged when the current kind has none.
    void MakeMorph();
    // While the editor strip holds a spec line.
    bool specEdit() const { return specEdit_; }

    // The widgets, made on first use.
    QWidget* Strip();
    QPushButton* ModeButton(Mode mode);
    QPushButton* ObjectButton();
    QListWidget* Chooser();

private:
    void Build();
    void ShowStrip(bool on);
    void PrepareObjects();
    void ShowModeButton(Mode mode);
    void ObjectPress(ObjectKind kind, int n);
    void ObjectMove(ObjectKind kind, int n, QMouseEvent* event);
    void BackgroundMove(QMouseEvent* event);
    void OpenSpecEdit();
    void TakeSpecEdit();
    void CloseSpecEdit();

    ScreenGen& screen_;
    ControlBox& controlBox_;
    QPointer<QWidget> strip_;
    QPushButton* modes_[3] = {};
    QPushButton* object_ = nullptr;
    QListWidget* chooser_ = nullptr;
    QString caption_;
    bool specEdit_ = false;
};

}  // namespace kov::screen
