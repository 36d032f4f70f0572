// Fuzz target: any text as an expression, optionally followed by ";" and a number picture, the way
// compute= and the calculator take them. Every input must end in an error code or a value.
#include <QDateTime>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/eval/Evaluator.h"
#include "core/platform/Platform.h"
#include "core/text/FormatPicture.h"

namespace {

// Answers everything at once; nothing is shown or started.
class QuietPlatform : public kov::Platform {
public:
    // Every message box an expression raises is answered with Ok at once, so evaluation never
    // waits on a user.
    kov::MessageAnswer MessageBox(const QString&, const QString&, kov::MessageButtons,
                                  kov::MessageIcon) override {
        return kov::MessageAnswer::Ok;
    }
    // This and every dialog below return nothing, so expressions that ask for input get an empty
    // answer instead of a window.
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString OpenFileDialog(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileDialog(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<qint32> ColorDialog(qint32) override { return {}; }
    QString FontDialog(const QString&) override { return {}; }
    QString PrinterDialog() override { return {}; }
    QString ClipboardText() override { return {}; }
    void SetClipboardText(const QString&) override {}
    QByteArray ClipboardImage() override { return {}; }
    void SetClipboardImage(const QByteArray&) override {}
    // Starting, opening, playing, killing and calling all report failure, so no expression reaches
    // the system.
    bool StartProgram(const QString&, const QStringList&, kov::WindowMode, const QString&) override {
        return false;
    }
    bool OpenDocument(const QString&) override { return false; }
    QString Environment(const QString&) override { return {}; }
    QStringList InstalledFonts() override { return {}; }
    // A fixed clock makes date functions, and the FormatDateTime call below, give the same result
    // on every run, so a crashing input repeats.
    QDateTime Now() override { return QDateTime(QDate(2026, 12, 13), QTime(14, 30, 25)); }
    qint64 ElapsedMs() override { return 0; }
    void Sleep(int) override {}
    // A constant random value keeps expressions that draw numbers repeatable.
    double Random() override { return 0.5; }
    void ProcessEvents() override {}
    bool PlayWave(const QString&, bool) override { return false; }
    void StopWave() override {}
    bool MachineControl(kov::MachineAction) override { return false; }
    bool KillProgram(const QString&) override { return false; }
    bool PlaceCall(const QString&) override { return false; }
    void Exit(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and shared by every run; every override above returns a constant or does nothing.
    static QuietPlatform platform;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Only the first ";" splits, so the picture may hold more: "1+2;0.00;x" gives expression "1+2"
    // and picture "0.00;x".
    const qsizetype semicolon = input.indexOf(QLatin1Char(';'));
    const QString expression = semicolon < 0 ? input : input.left(semicolon);
    const QString picture = semicolon < 0 ? QString() : input.mid(semicolon + 1);

    kov::Evaluator evaluator(platform);
    const double value = evaluator.Evaluate(expression, false);
    // A result without an error code must be a finite number; NaN or an infinity aborts.
    if (evaluator.Error() == 0 && !std::isfinite(value)) std::abort();
    // An error code must come with exactly kErrorValue, never a partial result.
    if (evaluator.Error() != 0 && value != kov::Evaluator::kErrorValue) std::abort();

    (void)kov::FormatNumber(value, picture, QLocale::c());
    (void)kov::FormatDateTime(platform.Now(), picture, QLocale::c());
    (void)kov::Evaluator::ReplaceText(expression, picture.left(4), picture.mid(4, 4));
    return 0;
}
