/*
 * Lists the about window's media: the ellipse picture at its ellipse size, and the help page with
 * an empty size.
 */
#include "dressing/about/aboutcontent.h"

namespace dressing {

QString ellipsepicture() { return media::files::background(QStringLiteral("elipse2.bmp")); }

content::WindowContent aboutcontent()
{
    content::WindowContent c;
    c.window = QStringLiteral("frmabout");
    c.files << media::MediaFile{ellipsepicture(), media::MediaKind::Picture, media::sizes::ellipse}
            << media::MediaFile{media::files::helpPage(), media::MediaKind::HelpPage, {}};
    return c;
}

} // namespace dressing
