#pragma once
// The browser inside a web object, as the web module (kovwebview.so) makes it. The runtime never
// links the browser engine: it loads the module with the first web object and speaks to the browser
// through this class only.

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace kov {

class WebView {
public:
    virtual ~WebView() = default;

    // The browser's widget; it belongs to the parent it was made in.
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const QUrl& url) = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Reload() = 0;
    // Offline, only pages of this machine's files load: every request that would leave it is refused.
    virtual void SetOffline(bool offline) = 0;
    virtual bool Offline() const = 0;
    virtual QString Address() const = 0;
    virtual QString Title() const = 0;
    // Prints the page on the named printer, or into the PDF file when pdfFile is not empty; done gets
    // whether it worked.
    virtual void Print(const QString& printer, const QString& pdfFile, std::function<void(bool)> done) = 0;

    // Set by the runtime: the address or title changed; a load ended (true when it worked).
    std::function<void()> statusChanged;
    std::function<void(bool)> loaded;
};

// The module's one entry point, "kov_web_view": a new browser inside parent.
using MakeWebView = WebView* (*)(QWidget* parent);

}  // namespace kov
