#pragma once
// Setting one property of an object from one field of its record. Each setter leaves the property
// as it was when the field holds a value the widget cannot use.

#include <QPalette>
#include <QString>

#include "core/process/ScreenSpec.h"

class QWidget;

namespace kov {
class ScreenGen;
}

namespace kov::screen {

// Field n (from 1) of a record; empty past its end.
QString FieldAt(const SpecRecord& record, int n);
bool SwitchOn(const QString& field);

// Sizes and positions in twips. A negative size is refused.
void SetHeight(QWidget* object, const QString& field);
void SetWidth(QWidget* object, const QString& field);
void SetLeft(QWidget* object, const QString& field);
void SetTop(QWidget* object, const QString& field);

// Colour fields through ColorFromSpec into the given palette roles.
void SetColor(QWidget* object, const QString& field, std::initializer_list<QPalette::ColorRole> roles);

void SetFontName(ScreenGen& screen, QWidget* object, const QString& field);
// Point sizes below 1 are refused.
void SetFontSize(QWidget* object, const QString& field);
void SetBold(QWidget* object, const QString& field);
void SetItalic(QWidget* object, const QString& field);
void SetUnderline(QWidget* object, const QString& field);
void SetStrikeOut(QWidget* object, const QString& field);

// The text before the first "::" becomes the tool tip.
void SetTip(QWidget* object, const QString& field);
// A container field of 1 or more moves the object into that picture object. A picture object is never
// put into itself or into one of its own children (it would leave the screen).
void SetContainer(ScreenGen& screen, QWidget* object, const QString& field);

// The place fields of the kind's layout (the kind table): the container, then height, left, top and
// width, then the tool tip. The one run every kind's Apply makes.
void ApplyPlace(ScreenGen& screen, QWidget* object, const SpecRecord& record, ObjectKind kind);

}  // namespace kov::screen
