// The site's pages, as the web page and About windows show them: a local
// HTML file opened in the program's page view and laid out at the window's
// width (the pictures it names are looked for beside it).
#include "fuzzsupport.h"
#include "platform/forms/htmlview.h"

#include <QTextBrowser>
#include <QTextDocument>
#include <QWidget>

namespace {

QWidget *container()
{
    static QWidget *w = nullptr;
    if (!w) {
        w = new QWidget; // lives until the process ends
        w->resize(800, 600);
    }
    return w;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start(fuzzsupport::App::Widgets);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString page = fuzzsupport::scratchFile(QStringLiteral("page.htm"), fuzzsupport::bytesOf(data, size));
    platform::HtmlView view(container(), QStringLiteral("WebBrowser1"));
    view.openexternal = [](const QUrl &) {};
    view.resize(600, 400);
    view.navigate(page);
    QTextDocument *doc = view.browser()->document();
    doc->setTextWidth(560);
    FUZZ_CHECK(doc->size().width() >= 0 && doc->size().height() >= 0);
    doc->toPlainText();
    return 0;
}
