#pragma once
// The media tree "oxel files": where it is (the media root, found once at
// start-up on a CD-ROM drive), how its per-letter files are named, and the
// full path of any file of it.

#include <QString>

// The root of the drive holding the tree ("D:\" for drive D); empty until
// findmediaroot has succeeded.
extern QString mediaroot;

// Folders of the tree, relative to the media root.
inline constexpr char kPicwavFolder[] = "oxel files\\picwav\\";
inline constexpr char kSentenceFolder[] = "oxel files\\picwav\\sentence\\";
inline constexpr char kSharedFolder[] = "oxel files\\shared\\";
inline constexpr char kFrmstartFolder[] = "oxel files\\frmstart\\";
// The file whose presence tells that a drive holds the tree.
inline constexpr char kMarkerFile[] = "oxel files\\picwav\\sentence\\a.bmp";

// The words for a drive's type, as "is a CD-ROM drive." for a CD-ROM drive;
// `letter` is the drive letter as text ("D").
QString drivedescription(const QString &letter);

// Searches every CD-ROM drive, "A" first, for the marker file; the last
// drive that holds it becomes the media root. When none does, shows "Is
// Zorbelle in CD drive?" and ends the program. Returns whether it found one.
bool findmediaroot();

// The per-letter naming rule: for a lower-case letter (code > 96) the
// letter followed by "l", otherwise the character itself (65 -> "A",
// 97 -> "al").
QString letterstem(int code);
// A per-letter file name: letterfile(65, ".bmp") -> "A.bmp",
// letterfile(97, ".wav") -> "al.wav".
QString letterfile(int code, const QString &extension);
// The per-letter card and recording, relative to the media root
// ("oxel files\picwav\A.bmp").
QString letterpicture(int code);
QString letterrecording(int code);
// The build-a-sentence files of a letter (capital's name: "As.wav",
// "sentence\A.bmp"), relative to the media root.
QString sentencerecording(int code);
QString sentencepicture(int code);

// The full path of a file of the tree: mediaroot followed by `relative`,
// which begins with "oxel files\".
QString mediapath(const QString &relative);
