#include "screen/Dialogs.h"

#include <QLabel>

#include "core/commands/DialogCommands.h"
#include "core/runtime/Runtime.h"
#include "screen/ObjectStore.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/DrawingSurface.h"

namespace kov {

namespace screen {

// Field 13 of a picture's record is its picture.
void SetPictureObjectFile(ScreenGen& screen, int n, const QString& path) {
    auto* picture = dynamic_cast<DrawingSurface*>(screen.Object(ObjectKind::Picture, n));
    SpecRecord* record = screen.Record(ObjectKind::Picture, n);
    if (!picture || !record) return;
    if (record->size() < 13) record->resize(13);
    (*record)[12] = path;
    // An empty name clears the picture; applying the record cannot, since it keeps a picture it
    // cannot resolve.
    if (path.trimmed().isEmpty()) picture->SetPicture(QPixmap());
    screen.objects().ApplyRecord(ObjectKind::Picture, n);
    picture->update();
}

}  // namespace screen

namespace {

template <int Mode>
void ShowMode(ScreenGen& screen, const Command&) {
    dialogs::ShowDialog(screen.runtime(), Mode);
}

// diagpic=: picture 1 becomes current and visible, then shows the chosen file. A cancel keeps the
// picture it has, as every dialog's cancel keeps its target ([prompt] still takes the name the dialog
// state holds).
void DialogPicture(ScreenGen& screen, const Command&) {
    Runtime& runtime = screen.runtime();
    runtime.state().currentPicture = 1;
    if (QWidget* picture = screen.Object(ObjectKind::Picture, 1)) picture->show();
    if (!dialogs::ShowDialog(runtime, dialogs::kPictureObject)) return;
    screen::SetPictureObjectFile(screen, 1, runtime.state().Var(Variable::Prompt));
}

// diagimg=: the current image button shows the chosen file (field 9 of its record); a cancel keeps
// its picture.
void DialogImage(ScreenGen& screen, const Command&) {
    Runtime& runtime = screen.runtime();
    if (!dialogs::ShowDialog(runtime, dialogs::kImageButton)) return;
    const int n = screen.currentImage;
    auto* image = static_cast<QLabel*>(screen.Object(ObjectKind::Image, n));
    SpecRecord* record = screen.Record(ObjectKind::Image, n);
    if (!image || !record) return;
    const QString name = runtime.state().Var(Variable::Prompt);
    if (record->size() < 9) record->resize(9);
    (*record)[8] = name;
    if (name.isEmpty()) image->clear();
    screen.objects().ApplyRecord(ObjectKind::Image, n);
    image->update();
}

constexpr ScreenCommandEntry kDialogCommands[] = {
    {"diagcolor=", ShowMode<dialogs::kColor>},
    {"diagfont=", ShowMode<dialogs::kFont>},
    {"diagopen=", ShowMode<dialogs::kOpen>},
    {"diagsave=", ShowMode<dialogs::kSave>},
    {"diagprinters=", ShowMode<dialogs::kPrinter>},
    {"diagos=", ShowMode<dialogs::kAbout>},
    {"diagosabout=", ShowMode<dialogs::kAbout>},
    {"diagfind=", ShowMode<dialogs::kFindComputer>},
    {"diagsearch=", ShowMode<dialogs::kFindFile>},
    {"diagformat=", ShowMode<dialogs::kFormatDrive>},
    {"diagicon=", ShowMode<dialogs::kPickIcon>},
    {"diagprops=", ShowMode<dialogs::kProperties>},
    {"diagboot=", ShowMode<dialogs::kRestart>},
    {"diagrun=", ShowMode<dialogs::kRun>},
    {"diagshut=", ShowMode<dialogs::kShutDown>},
    {"diagpic=", DialogPicture},
    {"diagimg=", DialogImage},
};

}  // namespace

std::span<const ScreenCommandEntry> DialogCommands() {
    return kDialogCommands;
}

}  // namespace kov
