/*
 * Builds every media path the program uses as a backslash path under kTreeFolder. Letter files
 * follow fixed patterns per character code, and the files namespace names single files.
 * letterFiles builds its table once and keeps it for the whole run. hostRelativePath turns a
 * program path into slash form.
 */
#include "shell/medianames.h"

namespace media {

namespace {

QString inTree(const QString &rest)
{
    return QLatin1String(kTreeFolder) + QLatin1Char('\\') + rest;
}

MediaFile recording(const QString &path) { return {path, MediaKind::Recording, {}}; }

QVector<MediaFile> buildLetterTable()
{
    QVector<MediaFile> t;
    // Each of A to Z adds six entries: the upper-case picture, the lower-case picture (c + 32 is
    // the ASCII lower case), the recordings for both cases, the sentence recording and the
    // sentence picture. That gives 26 × 6 = 156 files.
    for (int c = 'A'; c <= 'Z'; ++c) {
        t << pictureFile(letterPicture(c), sizes::card) << pictureFile(letterPicture(c + 32), sizes::card)
          << recording(letterRecording(c)) << recording(letterRecording(c + 32))
          << recording(sentenceRecording(QChar(c)))
          << pictureFile(sentencePicture(QChar(c)), sizes::sentence);
    }
    return t;
}

} // namespace

QString markerFile() { return inTree(QStringLiteral("picwav\\sentence\\a.bmp")); }

QString letterStem(int charCode)
{
    const QChar c(charCode);
    // Codes above 96 (lower case) get an 'l' suffix: 65 'A' gives "A", while 97 'a' gives "al".
    // This keeps the two cases apart in file names.
    return charCode > 96 ? QString(c) + QLatin1Char('l') : QString(c);
}

QString letterPicture(int charCode) { return inTree(QStringLiteral("picwav\\") + letterStem(charCode) + QStringLiteral(".bmp")); }
QString letterRecording(int charCode) { return inTree(QStringLiteral("picwav\\") + letterStem(charCode) + QStringLiteral(".wav")); }

QString sentenceRecording(QChar letter)
{
    // The letter is always upper-cased here, so 'a' and 'A' both give "As.wav".
    return inTree(QStringLiteral("picwav\\") + letter.toUpper() + QStringLiteral("s.wav"));
}

QString sentencePicture(QChar letter)
{
    // The letter is lower-cased, so 'A' and 'a' share "sentence\a.bmp".
    return inTree(QStringLiteral("picwav\\sentence\\") + letter.toLower() + QStringLiteral(".bmp"));
}

QString promptRecording(const QString &stem) { return inTree(QStringLiteral("shared\\") + stem + QStringLiteral(".wav")); }

QString headFrame(int n)
{
    return inTree(QStringLiteral("800 600 head\\362 326head(") + QString::number(n) + QStringLiteral(").bmp"));
}

namespace files {
QString nothing() { return frmstartRecording(QStringLiteral("nothing")); }
QString uhoh() { return inTree(QStringLiteral("shared\\uhoh.wav")); }
QString startIntroMascot() { return frmstartRecording(QStringLiteral("pemmickstart")); }
QString startIntroHuman() { return frmstartRecording(QStringLiteral("start")); }
QString frmstartRecording(const QString &name) { return inTree(QStringLiteral("frmstart\\") + name + QStringLiteral(".wav")); }
QString teachersWord() { return inTree(QStringLiteral("frmsettings\\teachers.wav")); }
QString art(const QString &name) { return inTree(QStringLiteral("art\\") + name); }
QString background(const QString &name) { return inTree(QStringLiteral("background\\") + name); }
QString music(const QString &name) { return inTree(QStringLiteral("music\\") + name); }
QString defaultMusic() { return music(QStringLiteral("Yakety Sax.mid")); }
QString character() { return inTree(QStringLiteral("pemmick\\pemmick.acs")); }
QString helpPage() { return inTree(QStringLiteral("help\\help.html")); }
} // namespace files

const QVector<MediaFile> &letterFiles()
{
    // Built on the first call and shared by every later one.
    static const QVector<MediaFile> table = buildLetterTable();
    return table;
}

QString hostRelativePath(const QString &programPath)
{
    QString p = programPath;
    // replace changes only the local copy, so the caller's string keeps its backslashes.
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace media
