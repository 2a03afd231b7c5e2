/*
 * Wraps a QTextBrowser in a Control and routes every clicked link through follow, which resolves
 * it against the current page. Local or scheme-less targets load in the browser and so join the
 * history that goback walks. Any other target goes to openexternal, after mayopenexternal agrees
 * when it is set.
 */
#include "platform/forms/htmlview.h"

#include <QDesktopServices>
#include <QTextBrowser>

namespace platform {

HtmlView::HtmlView(QWidget *container, const QString &name, int index)
    : Control(container, name, index), browser_(new QTextBrowser)
{
    browser_->setAccessibleName(objectName());
    // Off, so the browser only emits anchorClicked and never loads a link itself; every link then
    // passes through follow.
    browser_->setOpenLinks(false);
    setInner(browser_);
    openexternal = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { follow(url); });
}

void HtmlView::navigate(const QString &hostPath) { browser_->setSource(QUrl::fromLocalFile(hostPath)); }

bool HtmlView::goback()
{
    if (!browser_->isBackwardAvailable())
        return false;
    browser_->backward();
    return true;
}

QUrl HtmlView::source() const { return browser_->source(); }

void HtmlView::follow(const QUrl &url)
{
    const QUrl target = browser_->source().resolved(url);
    // A relative link resolves against the page shown: "b.html" on a local page becomes a local
    // file beside it.
    if (target.isLocalFile() || target.scheme().isEmpty())
        browser_->setSource(target);
    else if (openexternal && (!mayopenexternal || mayopenexternal(target)))
        openexternal(target);
}

} // namespace platform
