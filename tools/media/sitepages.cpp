/*
 * Serves a few fixed HTML pages for the program's offline site. Every page shares one header and
 * link bar, the pages sit in a lookup table keyed by lower-cased file name, and writeSitePage
 * strips the site prefix from a tree path before looking the rest up.
 */
#include "sitepages.h"

#include <QHash>

namespace mediatool {

namespace {

// Wraps BODY in a full HTML document; TITLE is inserted twice, as the window title and as the page
// heading, and the link bar is the same on every page.
QByteArray page(const char *title, const char *body)
{
    return QByteArrayLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>") + title +
           QByteArrayLiteral("</title>\n</head>\n<body bgcolor=\"#fffdf4\">\n"
                             "<p><a href=\"index.html\">Home</a> | <a href=\"parents.html\">For parents</a> | "
                             "<a href=\"contact.html\">Contact</a></p>\n<h1>") +
           title + QByteArrayLiteral("</h1>\n") + body + QByteArrayLiteral("\n</body>\n</html>\n");
}

// Built once, on the first call, as a function-local static; its keys are lower case, so every
// lookup must be lower-cased too.
const QHash<QString, QByteArray> &pages()
{
    static const QHash<QString, QByteArray> table{
        {QStringLiteral("index.html"),
         page("Kestrune Learning",
              "<p>Kestrune makes small, calm programs that help young children take their first steps with letters "
              "and sounds. Zorbelle is our alphabet program: Pemmick the mascot talks, listens and plays along.</p>\n"
              "<p>These pages come with the program and need no internet connection.</p>")},
        {QStringLiteral("parents.html"),
         page("For parents",
              "<h2>Playing together</h2>\n<p>Sit with your child for the first sessions. Let them click Pemmick "
              "for help, and right click any picture to hear what it does.</p>\n"
              "<h2>Short and often</h2>\n<p>Ten minutes a day does more than an hour once a week. Stop while it is "
              "still fun.</p>\n<h2>Settings</h2>\n<p>Music, the letter font and the voice are in the settings and "
              "teachers' windows, reached from More Activities.</p>")},
        {QStringLiteral("contact.html"),
         page("Contact",
              "<p>Questions and ideas are welcome: hello@kestrune.example</p>\n"
              "<p>Our website: <a href=\"https://kestrune.example/\">kestrune.example</a> (opens in your own "
              "browser).</p>")},
    };
    return table;
}

} // namespace

std::optional<QByteArray> writeSitePage(const QString &path)
{
    const QString prefix = QStringLiteral("oxel files\\site\\");
    if (!path.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    // The rest is lower-cased, so "oxel files\Site\Index.HTML" finds "index.html", while a deeper
    // path such as "site\x\index.html" matches no key.
    const auto it = pages().find(path.mid(prefix.size()).toLower());
    if (it == pages().end())
        return std::nullopt;
    return *it;
}

} // namespace mediatool
