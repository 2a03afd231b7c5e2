/*
 * Builds the offline parent pages' paths under the media tree's site folder and bundles them as
 * help-page media of the web page window, with the starting page first.
 */
#include "dressing/browser/browsercontent.h"

namespace dressing {

namespace {

QString site(const char *page) { return QStringLiteral("oxel files\\site\\") + QString::fromLatin1(page); }

} // namespace

QString sitestart() { return site("index.html"); }

QStringList sitepages() { return {sitestart(), site("parents.html"), site("contact.html")}; }

content::WindowContent browsercontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("frmbrowser");
    for (const QString &page : sitepages())
        c.files << media::MediaFile{page, media::MediaKind::HelpPage, {}};
    return c;
}

} // namespace dressing
