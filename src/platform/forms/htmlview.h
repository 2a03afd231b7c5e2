#pragma once
// A light view of local HTML pages (Qt's rich-text browser, no web
// engine): it follows links between local pages and keeps their history;
// a link to the internet opens in the user's own browser, never inside
// the program.

#include "platform/forms/control.h"

#include <QUrl>

#include <functional>

class QTextBrowser;

namespace platform {

class HtmlView : public Control {
    Q_OBJECT
public:
    HtmlView(QWidget *container, const QString &name, int index = -1);
    // Shows the local page at the host path.
    void navigate(const QString &hostPath);
    // One page back; false when there is none.
    bool goback();
    QUrl source() const;
    QTextBrowser *browser() const { return browser_; }
    // Where an internet link goes (the desktop's browser unless replaced, as tests do).
    std::function<void(const QUrl &)> openexternal;
    // Asked before an internet link leaves the program; unset: it leaves.
    std::function<bool(const QUrl &)> mayopenexternal;

private:
    void follow(const QUrl &url);
    QTextBrowser *browser_;
};

} // namespace platform
