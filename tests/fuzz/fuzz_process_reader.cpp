// Any bytes read as a process file: no crash, records of the kind's size within the limits, and a
// saved file that reads back to the same objects, command lists, menus and window fields.

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "core/process/ApplyScreenSpec.h"
#include "core/process/ProcessReader.h"
#include "core/process/ProcessWriter.h"

using namespace kov;

namespace {

// Aborting makes libFuzzer keep the input as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

// DataControl records count even when marked deleted; other kinds count only records that are not
// deleted.
qsizetype KeptObjects(const ScreenSpec& spec, ObjectKind kind) {
    qsizetype kept = 0;
    for (const SpecRecord& record : spec.Objects(kind)) {
        if (kind == ObjectKind::DataControl || !IsDeletedRecord(record)) ++kept;
    }
    return kept;
}

// "''" reads as "'", so such a field cannot come back unchanged.
bool HoldsDoubledQuote(const QStringList& fields) {
    for (const QString& field : fields) {
        if (field.contains(QLatin1String("''"))) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // fromRawData does not copy, so the bytes are valid only during this call; spec is fully built
    // from them before it returns.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const ScreenSpec spec = ReadScreenSpec(bytes);

    // Each kind stays within its limit, and each record holds exactly its kind's field count.
    for (int k = 0; k < kObjectKindCount; ++k) {
        const KindInfo& kind = KindOf(ObjectKind(k));
        Require(spec.objects[size_t(k)].size() <= kind.limit);
        for (const SpecRecord& record : spec.objects[size_t(k)]) Require(record.size() == kind.fieldCount);
    }
    Require(spec.window.fields.size() == kWindowFields && spec.frame.fields.size() == kFrameFields);
    Require(spec.date.fields.size() == kDateFields && spec.password.size() == kPasswordFields);
    Require(spec.popupMenus.size() <= kPopupMenuLimit);

    // Write and read again; the comparisons below compare counts, plus window and date fields
    // where they can match.
    const ScreenSpec back = ReadScreenSpec(WriteScreenSpec(spec));
    for (int k = 0; k < kObjectKindCount; ++k)
        Require(back.objects[size_t(k)].size() == KeptObjects(spec, ObjectKind(k)));
    Require(back.commandTable.size() == spec.commandTable.size());
    Require(back.postTable.size() == spec.postTable.size());
    // Empty pre-list entries are not counted back: a pre-list of "a", "" and "b" must read back
    // with 2 entries.
    Require(back.preList.size() == spec.preList.size() - spec.preList.count(QString()));
    Require(back.menuLines.size() == spec.menuLines.size());
    Require(back.popupMenus.size() == spec.popupMenus.size());
    Require(back.subMenus.size() == spec.subMenus.size());
    for (qsizetype i = 0; i < spec.subMenus.size(); ++i)
        Require(back.subMenus[i].items.size() == spec.subMenus[i].items.size());
    Require(back.date.read == spec.date.read);
    // Window fields are compared only when none holds "''", which cannot survive the round trip.
    if (!HoldsDoubledQuote(spec.window.fields)) Require(back.window.fields == spec.window.fields);
    if (spec.date.read && !HoldsDoubledQuote(spec.date.fields)) Require(back.date.fields == spec.date.fields);

    // Run only for crashes; the listing is discarded.
    ListScreenSpec(spec, true, true);
    ScreenSpec applied = spec;
    RuntimeState state;
    // A copy is applied so spec stays intact for the check below; the name function only trims.
    ApplyScreenSpec(applied, state, QStringLiteral("prcs/x.prc"),
                    [](const QString& name) { return name.trimmed(); });
    Require(state.commandTable.size() == spec.commandTable.size());
    return 0;
}
