// Picture objects ("picspec="): surfaces that keep what is printed on them, show a background
// picture and hold other objects. A right release makes the picture current and runs field 1, a
// double click field 14 (both from the kind table). The picture and clipboard commands live here.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <functional>
#include <optional>

#include "core/commands/CommandArguments.h"
#include "core/commands/ValueSources.h"
#include "core/platform/Platform.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "core/text/Number.h"
#include "screen/ObjectFields.h"
#include "screen/Pictures.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"
#include "screen/kinds/DrawingSurface.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/ObjectDrag.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

// Height, left, top and width in the record (the kind table's layout).
const PlaceFields& kPlaceFields = KindOf(ObjectKind::Picture).layout.place;
constexpr int kPictureField = 13;

const QString kSaveTitle = QStringLiteral("Save Clip Graphic");

// picmod=: while on, dragging any picture moves or sizes it. One switch for the whole run.
bool pictureMove = false;

class PictureWidget : public RoutedWidget<DrawingSurface, kRouteMouse | kRouteKeys> {
public:
    using RoutedWidget::RoutedWidget;

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        RoutedWidget::mouseMoveEvent(event);
        EventRouter& events = router();
        // In design mode the designer drags; picture-move mode does the same step here.
        if (events.designMode() || !pictureMove || !events.mouseHeld()) return;
        if (SpecRecord* record = screen().Record(ObjectKind::Picture, number()))
            DragStep(this, *record, kPlaceFields, events.grabPoint(), event->position().toPoint(),
                     ScreenDragSwitches());
    }
};

QWidget* MakePicture(ScreenGen& screen, int n, QWidget* parent) {
    auto* picture = new PictureWidget(screen, ObjectKind::Picture, n, parent);
    picture->setFocusPolicy(Qt::ClickFocus);
    return picture;
}

PictureWidget* PictureAt(ScreenGen& screen, int n) {
    return static_cast<PictureWidget*>(screen.Object(ObjectKind::Picture, n));
}

void ApplyPicture(ScreenGen& screen, int n) {
    PictureWidget* picture = PictureAt(screen, n);
    SpecRecord* record = screen.Record(ObjectKind::Picture, n);
    if (!picture || !record) return;
    SpecRecord& r = *record;
    picture->setEnabled(true);
    SetFontName(screen, picture, FieldAt(r, 4));
    SetFontSize(picture, FieldAt(r, 5));
    SetBold(picture, FieldAt(r, 6));
    SetUnderline(picture, FieldAt(r, 7));
    SetItalic(picture, FieldAt(r, 8));
    ApplyPlace(screen, picture, r, ObjectKind::Picture);
    picture->setVisible(true);
    SetColor(picture, FieldAt(r, 2), {QPalette::Window});
    const QString field = FieldAt(r, kPictureField);
    const PictureSource source = ResolvePicture(screen, field);
    if (!source.Empty()) {
        picture->SetPicture(LoadPicture(source));
        r[kPictureField - 1] = StoredPictureField(field, source);
    }
    picture->raise();
}

void PicturePress(EventRouter& router, int n, QMouseEvent*) {
    if (QWidget* picture = router.screen().Object(ObjectKind::Picture, n)) {
        picture->setEnabled(true);
        picture->raise();
    }
}

void PictureRelease(EventRouter& router, int n, QMouseEvent* event) {
    if (event->button() == Qt::RightButton) router.screen().runtime().state().currentPicture = n;
    router.TableRelease(ObjectKind::Picture, n, event);
}

// --- Commands -------------------------------------------------------------------------------------

// The number of the picture the head of "P;rest" names, or 0; rest gets the text after the first ";".
int PictureNumber(ScreenGen& screen, const QString& argument, QString* rest = nullptr, bool* separated = nullptr) {
    const auto [head, tail, found] = commands::HeadTail(argument, QLatin1Char(';'));
    if (rest) *rest = tail;
    if (separated) *separated = found;
    return ExistingNumber(screen, ObjectKind::Picture, head);
}

PictureWidget* NamedPicture(ScreenGen& screen, const QString& argument, QString* rest = nullptr,
                            bool* separated = nullptr) {
    const int n = PictureNumber(screen, argument, rest, separated);
    return n ? PictureAt(screen, n) : nullptr;
}

void ClearPicture(ScreenGen& screen, const Command& command) {
    if (PictureWidget* picture = NamedPicture(screen, command.argument)) picture->Clear();
}

void SelectPicture(ScreenGen& screen, const Command& command) {
    if (const int n = ExistingNumber(screen, ObjectKind::Picture, command.argument))
        screen.runtime().state().currentPicture = n;
}

// piczord= P;n: below 10, 0 brings P to the front and 1 sends it to the back.
void PictureOrder(ScreenGen& screen, const Command& command) {
    QString rest;
    bool found = false;
    PictureWidget* picture = NamedPicture(screen, command.argument, &rest, &found);
    const int order = ReadInteger(rest);
    if (!picture || !found || order >= 10) return;
    if (order == 0) picture->raise();
    if (order == 1) picture->lower();
}

void PictureFromWindow(ScreenGen& screen, const Command& command) {
    PictureWidget* picture = NamedPicture(screen, command.argument);
    if (!picture || screen.spec().window.fields.isEmpty()) return;
    const QString file = screen.LocatePicture(screen.spec().window.fields.at(0));
    if (!file.isEmpty()) picture->SetPicture(ScreenGen::Picture(file));
}

// The open dialog with the filter as [prompt]; empty when cancelled.
QString ChooseFile(ScreenGen& screen, const QString& filter) {
    Runtime& runtime = screen.runtime();
    runtime.state().Var(Variable::Prompt) = filter;
    return valuesources::ChooseFileToOpen(runtime);
}

// picin= P;source: a file, a built-in icon name or "open".
void PictureIn(ScreenGen& screen, const Command& command) {
    QString source;
    const int n = PictureNumber(screen, command.argument, &source);
    if (!n) return;
    if (source.trimmed().compare(QLatin1String("open"), Qt::CaseInsensitive) == 0) {
        source = ChooseFile(screen, QStringLiteral("Graphic files|*.bmp;*.jpg;*.gif;*.wmf;|All files|*.*"));
        if (source.isEmpty()) return;
    }
    const PictureSource found = ResolvePicture(screen, source);
    const QPixmap pixmap = LoadPicture(found);
    if (pixmap.isNull()) return;
    PictureAt(screen, n)->SetPicture(pixmap);
    (*screen.Record(ObjectKind::Picture, n))[kPictureField - 1] = StoredPictureField(source, found);
}

// A text that is the number of a text box stands for that box's text.
QString TextOrTextBox(ScreenGen& screen, const QString& text) {
    bool number = false;
    const int n = text.trimmed().toInt(&number);
    return number && screen.HasTextBox(n) ? screen.TextBoxText(n) : text;
}

void PictureText(ScreenGen& screen, const Command& command) {
    QString text;
    bool found = false;
    PictureWidget* picture = NamedPicture(screen, command.argument, &text, &found);
    if (picture && found) picture->Print(TextOrTextBox(screen, text));
}

// picmove= P;left;top and picsize= P;height;width: an empty value keeps that one; the record keeps
// the new values.
void PlacePicture(ScreenGen& screen, const Command& command, bool size) {
    const QStringList parts = command.argument.split(QLatin1Char(';'));
    const int n = ExistingNumber(screen, ObjectKind::Picture, parts.value(0));
    if (!n || parts.size() < 2) return;
    PictureWidget* picture = PictureAt(screen, n);
    SpecRecord& record = *screen.Record(ObjectKind::Picture, n);
    using Setter = void (*)(QWidget*, const QString&);
    const Setter setters[2] = {size ? &SetHeight : &SetLeft, size ? &SetWidth : &SetTop};
    const int fields[2] = {size ? kPlaceFields[0] : kPlaceFields[1], size ? kPlaceFields[3] : kPlaceFields[2]};
    picture->hide();
    for (int i = 0; i < 2; ++i) {
        const QString value = parts.value(i + 1).trimmed();
        if (value.isEmpty()) continue;
        setters[i](picture, value);
        record[fields[i] - 1] = value;
    }
    screen.platform().ProcessEvents();
    picture->show();
}
void MovePicture(ScreenGen& screen, const Command& command) {
    PlacePicture(screen, command, false);
}
void SizePicture(ScreenGen& screen, const Command& command) {
    PlacePicture(screen, command, true);
}

void PictureMove(ScreenGen&, const Command& command) {
    pictureMove = command.argument.contains(QLatin1String("on"));
}

QByteArray PngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QImage ClipboardPicture(ScreenGen& screen) {
    const QByteArray png = screen.platform().ClipboardImage();
    return png.isEmpty() ? QImage() : QImage::fromData(png, "PNG");
}

void PictureToClipboard(ScreenGen& screen, const Command& command) {
    if (PictureWidget* picture = NamedPicture(screen, command.argument))
        screen.platform().SetClipboardImage(PngOf(picture->Image()));
}

void PictureFromClipboard(ScreenGen& screen, const Command& command) {
    PictureWidget* picture = NamedPicture(screen, command.argument);
    if (!picture) return;
    const QImage image = ClipboardPicture(screen);
    if (!image.isNull()) picture->SetPicture(QPixmap::fromImage(image));
}

QPlainTextEdit* TextBoxAt(ScreenGen& screen, const QString& argument) {
    const int n = ExistingNumber(screen, ObjectKind::Text, argument);
    return n ? qobject_cast<QPlainTextEdit*>(screen.Object(ObjectKind::Text, n)) : nullptr;
}

// clipfrtext= T: the selection; without one, the text from the caret to the end.
void ClipboardFromText(ScreenGen& screen, const Command& command) {
    QPlainTextEdit* box = TextBoxAt(screen, command.argument);
    if (!box) return;
    const QTextCursor cursor = box->textCursor();
    QString text = cursor.hasSelection() ? cursor.selectedText() : box->toPlainText().mid(cursor.position());
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    screen.platform().SetClipboardText(text);
}

void TextFromClipboard(ScreenGen& screen, const Command& command) {
    const int n = ExistingNumber(screen, ObjectKind::Text, command.argument);
    const QString text = n ? screen.platform().ClipboardText().trimmed() : QString();
    if (!text.isEmpty()) screen.InsertIntoTextBox(n, text);
}

// clipform=: a picture of the active window onto the clipboard.
void ClipboardFromWindow(ScreenGen& screen, const Command&) {
    QWidget* window = QApplication::activeWindow();
    if (!window) window = screen.Window();
    if (window) screen.platform().SetClipboardImage(PngOf(window->grab().toImage()));
}

// The BMP file of an entered name in the program folder. A name that is too short or would leave
// the folder gives the empty text.
QString BitmapPath(ScreenGen& screen, const QString& name) {
    if (name.size() < 2 || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return {};
    return QDir(screen.runtime().ProgramFolder()).filePath(name + QLatin1String(".bmp"));
}

// Asks for a name and saves the image as that BMP file in the program folder. A short name or no
// image ends the command; a file that could not be written is named in a message.
void SaveBitmap(ScreenGen& screen, const QString& prompt, const std::function<QImage()>& takeImage) {
    Platform& platform = screen.platform();
    const std::optional<QString> answer = platform.InputBox(prompt, kSaveTitle, QString());
    if (!answer || answer->size() < 2) return;
    const QImage image = takeImage();
    if (image.isNull()) return;
    const QString path = BitmapPath(screen, *answer);
    if (path.isEmpty() || !image.save(path, "BMP")) {
        platform.MessageBox(*answer + QLatin1String(".bmp could not be saved."), kSaveTitle, MessageButtons::Ok,
                            MessageIcon::Error);
        return;
    }
    if (screen.runtime().state().Mem(0).contains(QLatin1String("memonly")))
        platform.MessageBox(*answer + QLatin1String(".bmp has been saved."), kSaveTitle, MessageButtons::Ok,
                            MessageIcon::Information);
}

void ClipboardToFile(ScreenGen& screen, const Command&) {
    SaveBitmap(screen, QStringLiteral("Enter a file name to save without an extension."),
               [&screen] { return ClipboardPicture(screen); });
}

void PictureToFile(ScreenGen& screen, const Command& command) {
    if (PictureWidget* picture = NamedPicture(screen, command.argument))
        SaveBitmap(screen, QStringLiteral("Enter a file name to save with no extension."),
                   [picture] { return picture->Image(); });
}

// The file of picplay= and animplay=: as written, or chosen in the open dialog; empty when cancelled.
// A relative name is taken from the program folder.
QString MediaFile(ScreenGen& screen, const QString& written) {
    QString file = written.trimmed();
    if (file.isEmpty()) file = ChooseFile(screen, QStringLiteral("Video files|*.avi;*.mp*;*.wmv"));
    if (file.isEmpty()) return {};
    return QDir::isAbsolutePath(file) ? file : InProgramFolder(screen.runtime(), file);
}

// The media commands a video in this window stands for go to the trace; the platform plays it.
void TraceVideoCommands(const QString& path, const QWidget* target, QSize size) {
    if (!Trace::On()) return;
    const QLatin1String type(path.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive) ? "AVIVideo" : "MPEGVideo");
    for (const QString& line :
         {QStringLiteral("Open %1 type %2 alias vidFile parent %3 style 1073741824")
              .arg(path, type)
              .arg(quintptr(target)),
          QStringLiteral("put vidFile Window at 0 0 %1 %2").arg(size.width()).arg(size.height()),
          QStringLiteral("seek vidFile to start"), QStringLiteral("Play vidFile wait"), QStringLiteral("Close vidFile")})
        Trace::Write(QStringLiteral("media: ") + line);
}

// picplay= P;file: clears P and plays the video inside it at its inner size, to the end.
void PlayVideo(ScreenGen& screen, const Command& command) {
    QString rest;
    const int n = PictureNumber(screen, command.argument, &rest);
    if (!n) return;
    const QString path = MediaFile(screen, rest);
    if (path.isEmpty()) return;
    PictureWidget* picture = PictureAt(screen, n);
    picture->Clear();
    if (!QFileInfo(path).isFile()) return;
    const QSize size = picture->contentsRect().size();
    TraceVideoCommands(path, picture, size);
    screen.platform().PlayVideoInto(path, picture, size.width(), size.height());
}

// Animation slots (zAnim) are labels on the inner picture, made when first named and taken away when
// what they were to show cannot be shown. A GIF runs in its slot as a movie and the command returns;
// any other file plays there as a video, to the end. A new slot stands at the top left, as large as
// its movie, or 4800 by 3600 twips for a video.
const QString kSlotName = QStringLiteral("zAnim%1");

QLabel* AnimationSlot(ScreenGen& screen, int n) {
    QWidget* surface = screen.InnerPicture();
    if (!surface) return nullptr;
    if (auto* slot = surface->findChild<QLabel*>(kSlotName.arg(n), Qt::FindDirectChildrenOnly)) return slot;
    auto* slot = new QLabel(surface);
    slot->setObjectName(kSlotName.arg(n));
    slot->setGeometry(0, 0, ToPixels(4800), ToPixels(3600));
    return slot;
}

// Shows the movie in the slot; the error text and number when the file holds none.
MediaResult ShowMovie(QLabel* slot, const QString& path) {
    auto* movie = new QMovie(path, QByteArray(), slot);
    // A file cut short passes the header check; its first frame tells.
    if (!movie->isValid() || !movie->jumpToFrame(0) || movie->currentImage().isNull()) {
        const QString text = movie->lastErrorString();
        const MediaResult failed{int(movie->lastError()) + 1,
                                 text.isEmpty() ? QStringLiteral("Unreadable animation") : text};
        delete movie;
        return failed;
    }
    if (QMovie* old = slot->movie()) old->deleteLater();
    slot->resize(movie->frameRect().size());
    slot->setMovie(movie);
    movie->start();
    return {};
}

// animplay= n;file: shows animation slot n playing the file; on failure the slot goes and a message
// says why.
void PlayAnimation(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = commands::HeadTail(command.argument, QLatin1Char(';'));
    const int n = ReadInteger(head);
    if (n < 1) return;
    const QString path = MediaFile(screen, tail);
    if (path.isEmpty()) return;
    // Events run while a video plays, and one of them may take the slot away.
    const QPointer<QLabel> slot = AnimationSlot(screen, n);
    if (!slot) return;
    KOV_TRACE(QStringLiteral("media: stop video1"));
    slot->setEnabled(true);
    slot->show();
    slot->raise();
    MediaResult result;
    if (!QFileInfo(path).isFile())
        result = {53, QStringLiteral("File not found: ") + path};
    else if (path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        result = ShowMovie(slot, path);
    else
        result = screen.platform().PlayVideoInto(path, slot, slot->width(), slot->height());
    if (result.error == 0) return;
    delete slot.data();
    screen.platform().MessageBox(
        QStringLiteral("%1\n%2\nInvalid KOV Avi format").arg(result.description).arg(result.error),
        QStringLiteral("KOV"), MessageButtons::Ok, MessageIcon::Error);
}

constexpr ScreenCommandEntry kPictureCommands[] = {
    {"picon=", ShowObject<ObjectKind::Picture>},
    {"picoff=", HideObject<ObjectKind::Picture>},
    {"picclr=", ClearPicture},
    {"picsel=", SelectPicture},
    {"selpic=", SelectPicture},
    {"piczord=", PictureOrder},
    {"picback=", PictureFromWindow},
    {"picin=", PictureIn},
    {"pictext=", PictureText},
    {"picmove=", MovePicture},
    {"picsize=", SizePicture},
    {"picmod=", PictureMove},
    {"piclipset=", PictureToClipboard},
    {"piclipget=", PictureFromClipboard},
    {"clip2pic=", PictureFromClipboard},
    {"clipfrtext=", ClipboardFromText},
    {"clip2text=", TextFromClipboard},
    {"clipform=", ClipboardFromWindow},
    {"clip2file=", ClipboardToFile},
    {"pic2file=", PictureToFile},
    {"picplay=", PlayVideo},
    {"animplay=", PlayAnimation},
};

}  // namespace

const KindModule kPictureModule{
    .kind = ObjectKind::Picture,
    .make = MakePicture,
    .apply = ApplyPicture,
    .press = PicturePress,
    .release = PictureRelease,
    .commands = kPictureCommands,
    .family = Family::Picture,
};

}  // namespace kov::screen
