#pragma once
// The object kinds of the screen: each makes its widget (reporting events to the router) and applies
// its stored record to it, field by field in the kind's order.

#include <QString>

class QWidget;

namespace kov {
class ScreenGen;
}

namespace kov::screen {

// Each Make function builds the control of object n (0 is the template) inside parent.
QWidget* MakeButton(ScreenGen& screen, int n, QWidget* parent);
void ApplyButton(ScreenGen& screen, int n);
QWidget* MakeLabel(ScreenGen& screen, int n, QWidget* parent);
void ApplyLabel(ScreenGen& screen, int n);
QWidget* MakeTextBox(ScreenGen& screen, int n, QWidget* parent);
void ApplyTextBox(ScreenGen& screen, int n);
QWidget* MakeImageButton(ScreenGen& screen, int n, QWidget* parent);
void ApplyImageButton(ScreenGen& screen, int n);
QWidget* MakeComboBox(ScreenGen& screen, int n, QWidget* parent);
void ApplyComboBox(ScreenGen& screen, int n);
// After a new combo box's spec: its two first items and the front.
void FinishNewComboBox(ScreenGen& screen, int n);
QWidget* MakePasswordBox(ScreenGen& screen, int n, QWidget* parent);
void ApplyPasswordBox(ScreenGen& screen, int n);

// The text a text box, password box or combo box holds, line breaks as CR LF; empty for others.
QString ObjectTextOf(const QWidget* object);
void SetObjectText(QWidget* object, const QString& text);

}  // namespace kov::screen
