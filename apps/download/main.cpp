// download: copies one web file to a local file, from its command line or its window.
#include <QApplication>
#include <QTimer>

#include "apps/download/CommandLine.h"
#include "apps/download/DownloadWindow.h"
#include "core/platform/BatchDialogs.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/QtPlatform.h"

namespace {

const kov::setup::ProgramInfo kDownload = {
    "download",
    "[URL FILE]",
    "Copies one web file (http or https) to a local file; without URL and FILE it opens its window.",
    "\n  URL and FILE are separated by a blank, else a comma, else a semicolon.\n"
    "  KOV_DOWNLOAD_STALL_SECONDS  seconds without a byte before a transfer fails (default 60)\n"
    "  SSL_CERT_FILE               a file of certificates to trust beside the system's own\n",
    kov::setup::kHome | kov::setup::kBatch | kov::setup::kAnswers,
    "  0  the file arrived whole (the window: closed after no failed transfer)\n"
    "  1  the transfer failed\n"
    "  2  no display\n",
    kov::setup::Needs::ScreenOrBatch,
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = kov::setup::AnswerInformationOptions(kDownload, argc, argv)) return *answered;
    if (kov::setup::ChooseDisplay(kDownload.needs, kov::BatchDialogs::Enabled()) == kov::setup::Display::Missing)
        return kov::setup::MissingDisplay(kDownload);

    QApplication app(argc, argv);
    kov::QtPlatform platform;
    kov::DownloadWindow window(platform);
    platform.SetOwnerWindow(&window);

    // The whole argument text is one string.
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    const auto request = kov::download::SplitCommandLine(words.join(QLatin1Char(' ')));
    if (!request) {
        window.show();
        const int closed = app.exec();
        return closed != 0 ? closed : window.LastTransferWhole() ? 0 : 1;
    }
    window.SetRequest(request->url, request->file);
    window.showMinimized();
    QTimer::singleShot(0, &window, [&] { app.exit(window.GetUrl() ? 0 : 1); });
    return app.exec();
}
