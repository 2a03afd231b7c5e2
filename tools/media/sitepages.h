#pragma once
// The maker's small offline site for parents, shown by the web page window.

#include <QByteArray>
#include <QString>

#include <optional>

namespace mediatool {

// The page at a tree path ("oxel files\site\index.html"), or nothing for
// a path that is not one of the site's pages.
std::optional<QByteArray> writeSitePage(const QString &path);

inline constexpr int kSiteRecipeVersion = 1;

} // namespace mediatool
