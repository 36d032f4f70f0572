/*
 * Keeps, for each object kind, a vector of controls indexed by object number next to the records
 * in the screen's spec. Element 0 is a hidden template made on first request, and numbers from 1
 * match spec records; every number of the password kind maps to the single spec.password record. A
 * spec line goes through CreateFromSpecLine, CreateObject and CreateFromRecord, which makes the
 * control, stores its record and applies it through the kind's module. ReserveTemplates is
 * expected to run first: without the null slot 0, the first object of a kind would land at index 0
 * while being numbered 1. Deleting nulls a control's slot but keeps its record, marked, so later
 * objects keep their numbers.
 */
#include "screen/ObjectStore.h"

#include <QWidget>

#include "core/process/ProcessWriter.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindModule.h"

namespace kov::screen {

namespace {

// Written into field 0 of a deleted object's record.
constexpr QLatin1String kDeletedMark("||||");

}  // namespace

void ObjectStore::ReserveTemplates() {
    // Only kinds with a module get a slot, so a kind without one keeps an empty vector and Count
    // gives 0 for it.
    for (const KindModule* module : Modules()) objects_[size_t(module->kind)].push_back(nullptr);
}

QWidget* ObjectStore::Object(ObjectKind kind, int n) const {
    // objects_ is mutable so that this const reader can fill the template slot on first request.
    std::vector<QWidget*>& list = objects_[size_t(kind)];
    if (n < 0 || size_t(n) >= list.size()) return nullptr;
    // The template is made with number 0 and hidden at once. The size check above guarantees that
    // slot 0 exists here.
    if (n == 0 && !list[0]) {
        list[0] = ModuleOf(kind)->make(screen_, 0, screen_.InnerPicture());
        list[0]->hide();
    }
    return list[size_t(n)];
}

int ObjectStore::Count(ObjectKind kind) const {
    // Slot 0 is the template, so a size of 4 means 3 objects. An empty vector gives 0 rather than
    // -1.
    return std::max(int(objects_[size_t(kind)].size()) - 1, 0);
}

SpecRecord* ObjectStore::Record(ObjectKind kind, int n) {
    // The bound is the number of controls made, not of records, so kinds without a module always
    // get null here.
    if (n < 1 || n > Count(kind)) return nullptr;
    ScreenSpec& spec = screen_.spec();
    if (kind == ObjectKind::Password) return &spec.password;
    QList<SpecRecord>& records = spec.Objects(kind);
    // The record list can be shorter than the control count; that gives null rather than an
    // out-of-range access.
    return n <= records.size() ? &records[n - 1] : nullptr;
}

int ObjectStore::KnownCount(const QString& kindWord) {
    const KindInfo* info = KindByWord(kindWord);
    if (!info) return 0;
    if (ModuleOf(info->kind)) return Count(info->kind);
    // A kind that is neither built nor listed counts 0.
    return info->listed ? int(screen_.spec().Objects(info->kind).size()) : 0;
}

int ObjectStore::CreateFromSpecLine(const QString& key, const QString& line) {
    // The substring test rejects most keys cheaply; the loop below still needs an exact key match.
    if (key.isEmpty() || !ObjectKeyText().contains(key)) return 0;
    for (const KindInfo& info : Kinds()) {
        if (key != QLatin1String(info.key)) continue;
        // A data control is a record without a control of its own.
        if (info.kind == ObjectKind::DataControl) return screen_.CreateDataControl(line);
        if (!ModuleOf(info.kind)) {
            KOV_TRACE(QStringLiteral("screen: %1 objects are not built yet").arg(key));
            return 0;
        }
        return CreateObject(info.kind, line);
    }
    return 0;
}

int ObjectStore::CreateObject(ObjectKind kind, const QString& line) {
    SpecRecord record = RecordFromSpecLine(kind, line);
    // An empty record creates nothing and gives 0.
    if (record.isEmpty()) return 0;
    return CreateFromRecord(kind, std::move(record));
}

int ObjectStore::CreateFromRecord(ObjectKind kind, SpecRecord record) {
    const KindModule* module = ModuleOf(kind);
    if (!module) return 0;
    const KindInfo& info = KindOf(kind);
    // Pads or cuts the record to the kind's field count, so later field access such as field 0 on
    // delete stays in range.
    record.resize(info.fieldCount);
    ScreenSpec& spec = screen_.spec();
    // An unlisted kind that already has its object is never created again: each further line
    // overwrites the record and re-applies it to object 1, and the limit is not checked.
    if (!info.listed && Count(kind) >= 1) {
        // The one password box is re-specified by each further line.
        spec.password = std::move(record);
        spec.passwordRead = true;
        ApplyRecord(kind, 1);
        return 1;
    }
    // Deleted objects still count, so a kind with limit 10 and 10 made, some deleted, accepts no
    // more.
    if (Count(kind) >= info.limit) return 0;
    // Count + 1 is the index that push_back gives, because slot 0 holds the template.
    const int n = Count(kind) + 1;
    QWidget* object = module->make(screen_, n, screen_.InnerPicture());
    // The control must be in its slot before ApplyRecord, since the module finds it by number.
    objects_[size_t(kind)].push_back(object);
    if (!info.listed) {
        spec.password = std::move(record);
        spec.passwordRead = true;
    } else {
        spec.Objects(kind).append(std::move(record));
    }
    object->setEnabled(true);
    object->setVisible(true);
    ApplyRecord(kind, n);
    // The created hook is optional and runs only after the control is shown and its record
    // applied.
    if (module->created) module->created(screen_, n);
    return n;
}

bool ObjectStore::ApplySpecLine(ObjectKind kind, int n, const QString& line) {
    // A deleted object's record stays marked, so that saving still leaves it out.
    SpecRecord* stored = Exists(kind, n) ? Record(kind, n) : nullptr;
    // A deleted object fails Exists, so its marked record is never overwritten.
    if (!stored) return false;
    SpecRecord record = RecordFromSpecLine(kind, line);
    if (record.isEmpty()) return false;
    *stored = std::move(record);
    ApplyRecord(kind, n);
    return true;
}

void ObjectStore::ApplyRecord(ObjectKind kind, int n) {
    // Kinds without a module have nothing to apply.
    if (const KindModule* module = ModuleOf(kind)) module->apply(screen_, n);
}

QString ObjectStore::GetObjectSpec(int n, const QString& kindWord) {
    const KindInfo* info = KindByWord(kindWord);
    if (!info) return {};
    if (ModuleOf(info->kind)) {
        const SpecRecord* record = Record(info->kind, n);
        if (!record) return {};
        // An unlisted kind's line is its key followed directly by its comma-joined fields, not
        // built by ObjectSpecLine.
        if (!info->listed) return QLatin1String(info->key) + record->join(QLatin1Char(','));
        return ObjectSpecLine(info->kind, *record);
    }
    // Kinds without a control here still have the records the process file gave them.
    if (!info->listed || info->kind == ObjectKind::Web) return {};
    const QList<SpecRecord>& records = screen_.spec().Objects(info->kind);
    if (n < 1 || n > records.size()) return {};
    return ObjectSpecLine(info->kind, records.at(n - 1));
}

void ObjectStore::ReapplyObjectSpec(int n, const QString& kindWord) {
    const KindInfo* info = KindByWord(kindWord);
    if (!info || !info->listed || !ModuleOf(info->kind)) return;
    // mem0 holds the replacement line, for example one that getspec= put there and the program
    // then edited.
    ApplySpecLine(info->kind, n, screen_.runtime().state().Mem(0));
}

void ObjectStore::DeleteObject(int n, const QString& kindWord) {
    // mem0 is cleared first, even when the kind word is unknown or the object does not exist.
    screen_.runtime().state().Mem(0).clear();
    const KindInfo* info = KindByWord(kindWord);
    if (!info) return;
    if (ModuleOf(info->kind)) {
        // The password box is never deleted.
        if (!info->listed || !Exists(info->kind, n)) return;
        // The pointer is taken before its slot is nulled, so it can still be hidden and deleted
        // below.
        QWidget* object = Object(info->kind, n);
        // Nulling rather than erasing keeps the numbers of later objects and the Count.
        objects_[size_t(info->kind)][size_t(n)] = nullptr;
        object->hide();
        // A picture may hold other objects: it stays, hidden and disabled, so that they stay too.
        if (info->kind == ObjectKind::Picture)
            object->setEnabled(false);
        else
            // The object's own event may be running this command: the control goes once it returns.
            object->deleteLater();
        // The record is still found after the slot is nulled, because Record checks Count, not
        // Exists.
        SpecRecord* record = Record(info->kind, n);
        if (record && !record->isEmpty()) (*record)[0] = kDeletedMark;
        return;
    }
    // Kinds without a control here: their records are all there is to delete. Data controls are
    // never deleted.
    if (!info->listed || info->kind == ObjectKind::DataControl) return;
    QList<SpecRecord>& records = screen_.spec().Objects(info->kind);
    if (n < 1 || n > records.size()) return;
    SpecRecord& record = records[n - 1];
    // An empty record gains one field so that the mark has somewhere to go.
    if (record.isEmpty()) record.append(QString());
    record[0] = kDeletedMark;
}

}  // namespace kov::screen
