// download: copies one web file to a local file, from its command line or its window.
#include <QApplication>
#include <QTimer>
#include <memory>

#include "apps/download/CommandLine.h"
#include "apps/download/DownloadWindow.h"
#include "apps/download/Fetch.h"
#include "apps/download/Outcome.h"
#include "core/platform/BatchDialogs.h"
#include "core/platform/SystemPlatform.h"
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

    // The whole argument text is one string. A transfer starts before the window system is up.
    QStringList words;
    for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
    const auto request = kov::download::SplitCommandLine(words.join(QLatin1Char(' ')));
    std::unique_ptr<kov::download::Transfer> early;
    if (request)
        early = std::make_unique<kov::download::Transfer>(request->url, request->file,
                                                         kov::download::StallSecondsFromEnvironment());

    // In batch mode the window would never be seen: the command line's transfer runs without it,
    // with the same lines, and the outcome box answered as every batch dialog is.
    if (request && kov::BatchDialogs::Enabled()) {
        QCoreApplication app(argc, argv);
        kov::SystemPlatform platform;
        return kov::download::RunWithoutWindow(platform, *early, request->file) ? 0 : 1;
    }

    QApplication app(argc, argv);
    kov::QtPlatform platform;
    kov::DownloadWindow window(platform);
    platform.SetOwnerWindow(&window);
    if (!request) {
        window.show();
        const int closed = app.exec();
        return closed != 0 ? closed : window.LastTransferWhole() ? 0 : 1;
    }
    window.SetRequest(request->url, request->file);
    window.showMinimized();
    QTimer::singleShot(0, &window, [&] { app.exit(window.GetUrl(std::move(early)) ? 0 : 1); });
    return app.exec();
}
