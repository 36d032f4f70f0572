#pragma once
// The screen's objects: the control of every object of every built kind (element 0 of each kind is
// its hidden template) next to its record in the process spec; creating objects from spec lines,
// re-applying lines, reading them back and deleting objects.

#include <QString>
#include <array>
#include <vector>

#include "core/process/ScreenSpec.h"

class QWidget;

namespace kov {

class ScreenGen;

namespace screen {

class ObjectStore {
public:
    explicit ObjectStore(ScreenGen& screen) : screen_(screen) {}

    // Room for the hidden template of every built kind (element 0), made when first asked for:
    // a screen that never uses one never pays for it.
    void ReserveTemplates();

    // nullptr when no such object exists (deleted ones included); 0 is the kind's template.
    QWidget* Object(ObjectKind kind, int n) const;
    // Objects made so far (deleted ones included), the template not counted.
    int Count(ObjectKind kind) const;
    bool Exists(ObjectKind kind, int n) const { return n >= 1 && Object(kind, n) != nullptr; }
    // The stored record of an object (the password box's is the single password record).
    SpecRecord* Record(ObjectKind kind, int n);
    // How many objects of a four-letter kind word the screen knows: its controls for the kinds built
    // here, its spec records for the others.
    int KnownCount(const QString& kindWord);

    // Creates one object from a spec line whose key names a kind; returns its number, or 0.
    int CreateFromSpecLine(const QString& key, const QString& line);
    // Creates an object of the kind from a whole line; 0 when the line lacks the key or the kind is full.
    int CreateObject(ObjectKind kind, const QString& line);
    int CreateFromRecord(ObjectKind kind, SpecRecord record);
    // Stores the line's fields in the object's record and applies them; false when the key is missing.
    bool ApplySpecLine(ObjectKind kind, int n, const QString& line);
    void ApplyRecord(ObjectKind kind, int n);
    // The object's spec line as the writer builds it; empty when there is no such object.
    QString GetObjectSpec(int n, const QString& kindWord);
    void ReapplyObjectSpec(int n, const QString& kindWord);
    // delobj=: removes the object and marks its record deleted, so that saving leaves it out.
    void DeleteObject(int n, const QString& kindWord);

private:
    ScreenGen& screen_;
    mutable std::array<std::vector<QWidget*>, kObjectKindCount> objects_;
};

}  // namespace screen
}  // namespace kov
