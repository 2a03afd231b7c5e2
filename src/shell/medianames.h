#pragma once
// The names of the "oxel files" media tree: the per-letter naming rules and
// the fixed files by name; the windows' content tables name the rest. Paths are program paths below the
// media root ("oxel files\picwav\A.bmp"), with backslashes; the drive layer
// matches them without regard to letter case.

#include <QChar>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace media {

enum class MediaKind { Picture, Recording, Music, Character, HelpPage };

struct MediaFile {
    QString path;  // "oxel files\..." with backslashes
    MediaKind kind = MediaKind::Picture;
    QSize size;    // pictures: the size in pixels the tree holds them at
};

inline MediaFile pictureFile(const QString &path, QSize size) { return {path, MediaKind::Picture, size}; }

// The folder every media path begins with.
inline constexpr char kTreeFolder[] = "oxel files";

// The file a drive must hold to count as the media drive.
QString markerFile();

// Per-letter names. The stem of character code n: the letter itself for a
// capital, the letter followed by "l" for a small letter (97 -> "al").
QString letterStem(int charCode);
QString letterPicture(int charCode);   // "oxel files\picwav\A.bmp", "...\al.bmp"
QString letterRecording(int charCode); // "oxel files\picwav\A.wav", "...\al.wav"
QString sentenceRecording(QChar letter); // "oxel files\picwav\As.wav" (capital)
QString sentencePicture(QChar letter);   // "oxel files\picwav\sentence\a.bmp"

// Recorded prompts: "oxel files\shared\" + stem + ".wav".
QString promptRecording(const QString &stem);

// The main menu's swaying head: n from -4 to 4, no blank before the number.
QString headFrame(int n);

// Fixed files, by name.
namespace files {
QString nothing();          // frmstart\nothing.wav
QString uhoh();             // shared\uhoh.wav
QString startIntroMascot(); // frmstart\pemmickstart.wav
QString startIntroHuman();  // frmstart\start.wav
QString frmstartRecording(const QString &name); // frmstart\<name>.wav
QString teachersWord();     // frmsettings\teachers.wav
QString art(const QString &name);        // art\<name>
QString background(const QString &name); // background\<name>
QString music(const QString &name);      // music\<name>
QString defaultMusic();     // music\Yakety Sax.mid
QString character();        // pemmick\pemmick.acs
QString helpPage();         // help\help.html
} // namespace files

// Sizes of the pictures, in pixels.
namespace sizes {
inline constexpr QSize card{320, 240};
inline constexpr QSize sentence{320, 240};
inline constexpr QSize head{362, 326};
inline constexpr QSize navigation{48, 48};
inline constexpr QSize eye{48, 48};
inline constexpr QSize mainMenu480{632, 425};
inline constexpr QSize mainMenu600{792, 545};
inline constexpr QSize noBorder{800, 600};
inline constexpr QSize ellipse{640, 450};
inline constexpr QSize settingsStars{640, 450};
inline constexpr QSize sideStrip{9, 600};
inline constexpr QSize bottomStrip{800, 9};
} // namespace sizes

// The per-letter files of all 26 letters: cards, their recordings, the
// sentence recordings and pictures.
const QVector<MediaFile> &letterFiles();

// The program path of a tree file as a relative host path
// ("oxel files/picwav/A.bmp").
QString hostRelativePath(const QString &programPath);

} // namespace media
