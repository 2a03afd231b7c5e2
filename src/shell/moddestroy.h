#pragma once
// Moddestroy: closing other programs. The teachers' window records the
// titles of the windows open at that moment in the spared-titles file; the
// main menu's rings later ask every titled window whose title is not in it
// to close. Titles are compared whole: a spared window whose title merely
// contains the title of one being closed is spared all the same.

#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

// "destroy.lbl" in the user's data folder ($XDG_DATA_HOME/zorbelle, else
// ~/.local/share/zorbelle): an installed program's own folder is read-only.
QString sparedtitlesfile();

// The file's lines (CR LF or LF ended), or nothing when it is missing or
// cannot be read.
std::optional<QStringList> readsparedtitles();

// The main menu's and the teachers' captions are never written nor closed
// (another copy of the program shows them too).

// Writes the titles of the windows open now, one a line, leaving out
// untitled windows; then sets `destroyset` and stores "setupdestroy" =
// "True". When windows cannot be listed here or the file cannot be
// written, nothing changes and `why` says why.
bool recordsparedtitles(QString *why = nullptr);

enum class Closing {
    Asked,        // every window not spared was asked to close
    NoSparedList, // the file is missing or unreadable: nothing was asked
    Unavailable,  // no window list here (Wayland, no X11): said once per run
};
// How long a window asked to close is left to answer (its program may be
// asking its user) before it is asked again.
constexpr qint64 kCloseAnswerUs = 10'000'000;
// Reads the file afresh and looks at the windows once, asking each titled
// window whose title is not a line of the file to close (every titled
// window when the file is empty), except one asked within kCloseAnswerUs.
Closing closeotherprograms();

} // namespace shell
