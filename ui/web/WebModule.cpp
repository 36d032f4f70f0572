// The browser of web objects on Qt WebEngine, loaded on the first web object (see screen/kinds/Web).
#include <QPointer>
#include <QPrinter>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <atomic>

#include "ui/web/WebView.h"

namespace {

// Every browser of the process shares one profile that keeps nothing on disk: a process screen
// leaves no cookies or cache behind.
QWebEngineProfile* Profile() {
    static QWebEngineProfile* profile = new QWebEngineProfile;
    return profile;
}

bool IsLocal(const QUrl& url) {
    static const QStringList kLocal = {QStringLiteral("file"), QStringLiteral("data"), QStringLiteral("about"),
                                       QStringLiteral("blob"), QStringLiteral("qrc")};
    return kLocal.contains(url.scheme().toLower());
}

// While offline, refuses every request for something that is not on this machine.
class OfflineGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    std::atomic<bool> offline{false};
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (offline && !IsLocal(info.requestUrl())) info.block(true);
    }
};

class Browser : public QWebEngineView, public kov::WebView {
public:
    explicit Browser(QWidget* parent) : QWebEngineView(parent) {
        guard_ = new OfflineGuard(this);
        page_ = new QWebEnginePage(Profile(), this);
        page_->setUrlRequestInterceptor(guard_);
        setPage(page_);
        // A certificate the engine doubts is never accepted.
        connect(page_, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
            QWebEngineCertificateError refused = error;
            refused.rejectCertificate();
        });
        connect(this, &QWebEngineView::urlChanged, this, [this] { Report(); });
        connect(this, &QWebEngineView::titleChanged, this, [this] { Report(); });
        connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (loaded) loaded(ok);
        });
    }
    ~Browser() override {
        // The page reports as it goes, to an owner that may be gone already.
        statusChanged = nullptr;
        loaded = nullptr;
        // The page uses the guard: it goes first.
        delete page_.data();
    }

    QWidget* Widget() override { return this; }
    void Navigate(const QUrl& url) override { load(url); }
    void Back() override { back(); }
    void Forward() override { forward(); }
    void Reload() override { reload(); }
    void SetOffline(bool offline) override { guard_->offline = offline; }
    bool Offline() const override { return guard_->offline; }
    QString Address() const override { return url().toString(); }
    QString Title() const override { return title(); }

    void Print(const QString& printer, const QString& pdfFile, std::function<void(bool)> done) override {
        if (!pdfFile.isEmpty()) {
            connect(page_, &QWebEnginePage::pdfPrintingFinished, this,
                    [done](const QString&, bool ok) { done(ok); }, Qt::SingleShotConnection);
            page_->printToPdf(pdfFile);
            return;
        }
        // The printer lives until the engine has finished with it.
        auto* target = new QPrinter(QPrinter::HighResolution);
        target->setPrinterName(printer);
        connect(this, &QWebEngineView::printFinished, this,
                [target, done](bool ok) {
                    delete target;
                    done(ok);
                },
                Qt::SingleShotConnection);
        print(target);
    }

private:
    void Report() {
        if (statusChanged) statusChanged();
    }

    OfflineGuard* guard_ = nullptr;
    QPointer<QWebEnginePage> page_;
};

}  // namespace

extern "C" Q_DECL_EXPORT kov::WebView* kov_web_view(QWidget* parent) {
    return new Browser(parent);
}
