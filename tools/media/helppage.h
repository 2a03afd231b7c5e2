#pragma once
// The help page for parents and teachers.

#include <QByteArray>

namespace mediatool {

QByteArray writeHelpPage();

inline constexpr int kHelpRecipeVersion = 1;

} // namespace mediatool
