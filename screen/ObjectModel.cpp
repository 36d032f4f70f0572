// Creating objects from spec lines, re-applying lines to existing objects and reading them back.
#include <QWidget>

#include "core/process/ProcessText.h"
#include "core/process/ProcessWriter.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "screen/ScreenGen.h"
#include "screen/ScreenWindow.h"
#include "screen/kinds/Kinds.h"

namespace kov {

using namespace screen;

namespace {

using Maker = QWidget* (*)(ScreenGen&, int, QWidget*);
using Applier = void (*)(ScreenGen&, int);

Maker MakerOf(Kind kind) {
    static const Maker makers[kKindCount] = {MakeButton,      MakeLabel,    MakeTextBox,
                                             MakeImageButton, MakeComboBox, MakePasswordBox};
    return makers[int(kind)];
}

Applier ApplierOf(Kind kind) {
    static const Applier appliers[kKindCount] = {ApplyButton,      ApplyLabel,    ApplyTextBox,
                                                 ApplyImageButton, ApplyComboBox, ApplyPasswordBox};
    return appliers[int(kind)];
}

// The record of a whole spec line: the text after the first place the key occurs (any case) in the
// trimmed line. Empty when the line does not hold the key.
SpecRecord RecordFromLine(Kind kind, const QString& line) {
    if (kind != Kind::Password) return RecordFromSpecLine(SpecKind(kind), line);
    const QString trimmed = process::TrimBlanks(line);
    const QLatin1String key(Traits(kind).key);
    const qsizetype at = trimmed.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    return SplitSpecFields(trimmed.mid(at + key.size()), Traits(kind).fieldCount);
}

// The keys CreateFromSpecLine knows, in its order; kinds this screen does not build yet are named
// so that the trace says what was skipped.
struct CreatorKey {
    const char* key;
    int kind;  // a Kind, or -1 for a kind not built here
};
constexpr CreatorKey kCreatorKeys[] = {
    {"butnspec=", int(Kind::Button)},
    {"picspec=", -1},
    {"listbspec=", -1},
    {"passspec=", int(Kind::Password)},
    {"txtspec=", int(Kind::Text)},
    {"gridspec=", -1},
    {"checkspec=", -1},
    {"treespec=", -1},
    {"optionspec=", -1},
    {"slidespec=", -1},
    {"combspec=", int(Kind::Combo)},
    {"lblspec=", int(Kind::Label)},
    {"imgspec=", int(Kind::Image)},
    {"webspec=", -1},
    {"tdatspec=", -1},
};

}  // namespace

int ScreenGen::CreateFromSpecLine(const QString& key, const QString& line) {
    if (key.isEmpty() || !Dispatcher::SpecKeywordList().contains(key)) return 0;
    for (const CreatorKey& creator : kCreatorKeys) {
        if (key != QLatin1String(creator.key)) continue;
        if (creator.kind < 0) {
            KOV_TRACE(QStringLiteral("screen: %1 objects are not built yet").arg(key));
            return 0;
        }
        return CreateObject(Kind(creator.kind), line);
    }
    return 0;
}

int ScreenGen::CreateObject(Kind kind, const QString& line) {
    SpecRecord record = RecordFromLine(kind, line);
    if (record.isEmpty()) return 0;
    return CreateFromRecord(kind, std::move(record));
}

int ScreenGen::CreateFromRecord(Kind kind, SpecRecord record) {
    record.resize(Traits(kind).fieldCount);
    if (kind == Kind::Password && Count(kind) >= 1) {
        // The one password box is re-specified by each further line.
        spec_.password = std::move(record);
        spec_.passwordRead = true;
        ApplyRecord(kind, 1);
        return 1;
    }
    if (Count(kind) >= Traits(kind).limit) return 0;
    const int n = Count(kind) + 1;
    QWidget* object = MakerOf(kind)(*this, n, InnerPicture());
    objects_[size_t(kind)].push_back(object);
    if (kind == Kind::Password) {
        spec_.password = std::move(record);
        spec_.passwordRead = true;
    } else {
        spec_.Objects(SpecKind(kind)).append(std::move(record));
    }
    object->setEnabled(true);
    object->setVisible(true);
    ApplyRecord(kind, n);
    if (kind == Kind::Text) runtime_.state().currentText = n;
    if (kind == Kind::Image) currentImage = n;
    if (kind == Kind::Combo) FinishNewComboBox(*this, n);
    return n;
}

bool ScreenGen::ApplySpecLine(Kind kind, int n, const QString& line) {
    // A deleted object's record stays marked, so that saving still leaves it out.
    SpecRecord* stored = Exists(kind, n) ? Record(kind, n) : nullptr;
    if (!stored) return false;
    SpecRecord record = RecordFromLine(kind, line);
    if (record.isEmpty()) return false;
    *stored = std::move(record);
    ApplyRecord(kind, n);
    return true;
}

void ScreenGen::ApplyRecord(Kind kind, int n) {
    ApplierOf(kind)(*this, n);
}

QString ScreenGen::GetObjectSpec(int n, const QString& kindWord) {
    Kind kind;
    if (KindFromWord(kindWord, &kind)) {
        const SpecRecord* record = Record(kind, n);
        if (!record) return {};
        if (kind == Kind::Password) return QLatin1String(Traits(kind).key) + record->join(QLatin1Char(','));
        return ObjectSpecLine(SpecKind(kind), *record);
    }
    // Kinds without a control here still have the records the process file gave them.
    for (int k = 0; k < kObjectKindCount; ++k) {
        const KindInfo& info = KindOf(ObjectKind(k));
        if (kindWord != QLatin1String(info.word) || info.kind == ObjectKind::Web) continue;
        const QList<SpecRecord>& records = spec_.Objects(info.kind);
        if (n < 1 || n > records.size()) return {};
        return ObjectSpecLine(info.kind, records.at(n - 1));
    }
    return {};
}

void ScreenGen::ReapplyObjectSpec(int n, const QString& kindWord) {
    Kind kind;
    if (!KindFromWord(kindWord, &kind) || kind == Kind::Password) return;
    ApplySpecLine(kind, n, runtime_.state().Mem(0));
}

void ScreenGen::ReportBadSpec(const QString& kindName, const QString& specText) {
    runtime_.RunCommand(
        QStringLiteral("zmsgbox=") + QStringLiteral("There is a problem with the ") + kindName +
        QStringLiteral(" specification below:") + runtime_.state().lineBreak + specText +
        runtime_.state().lineBreak +
        QStringLiteral("The object may not perform properly. Notify QVR with the specification "
                       "above.") +
        QStringLiteral(";1;") + kindName + QStringLiteral(";4.8;2000;2000;|"));
}

}  // namespace kov
