#include "shell/medianames.h"

namespace media {

namespace {

QString inTree(const QString &rest)
{
    return QLatin1String(kTreeFolder) + QLatin1Char('\\') + rest;
}

MediaFile picture(const QString &path, QSize size) { return {path, MediaKind::Picture, size}; }
MediaFile recording(const QString &path) { return {path, MediaKind::Recording, {}}; }

// Recordings of the main menu's figures and events.
const char *const kFrmstartRecordings[] = {
    "nothing", "pemmickstart", "start", "spelling1", "Familiarise", "mactivities", "bye",
    "destroy", "setupdestroy", "frmstart image1 click", "lost file",
};

QVector<MediaFile> buildTable()
{
    QVector<MediaFile> t;
    for (int c = 'A'; c <= 'Z'; ++c) {
        t << picture(letterPicture(c), sizes::card) << picture(letterPicture(c + 32), sizes::card)
          << recording(letterRecording(c)) << recording(letterRecording(c + 32))
          << recording(sentenceRecording(QChar(c)))
          << picture(sentencePicture(QChar(c)), sizes::sentence);
    }
    for (const QString &stem : promptStems())
        t << recording(promptRecording(stem));
    t << recording(files::uhoh());
    for (const char *name : kFrmstartRecordings)
        t << recording(files::frmstartRecording(QLatin1String(name)));
    t << recording(files::teachersWord());

    for (const char *name : {"aprh1.bmp", "aprh2.bmp", "aprh3.bmp", "head(0).bmp"})
        t << picture(files::art(QLatin1String(name)), sizes::head);
    for (int n = -4; n <= 4; ++n)
        t << picture(headFrame(n), sizes::head);
    for (const char *name : {"48backtwo.bmp", "back48red.bmp", "jack48.bmp", "ab48.bmp"})
        t << picture(files::art(QLatin1String(name)), sizes::navigation);
    for (const char *name : {"closed3.bmp", "open3.bmp"})
        t << picture(files::art(QLatin1String(name)), sizes::eye);

    t << picture(files::background(QStringLiteral("elipse2.bmp")), sizes::ellipse)
      << picture(files::background(QStringLiteral("no border.bmp")), sizes::noBorder)
      << picture(files::background(QStringLiteral("632 425.bmp")), sizes::mainMenu480)
      << picture(files::background(QStringLiteral("myscreenlrb.bmp")), sizes::mainMenu600)
      << picture(files::background(QStringLiteral("full thin border.bmp")), sizes::mainMenu600)
      << picture(files::background(QStringLiteral("left.bmp")), sizes::sideStrip)
      << picture(files::background(QStringLiteral("right.bmp")), sizes::sideStrip)
      << picture(files::background(QStringLiteral("bottom.bmp")), sizes::bottomStrip)
      << picture(files::background(QStringLiteral("2 star.bmp")), sizes::settingsStars);

    for (const char *name : {"music48.bmp", "yesmusic48.bmp", "nomusic48.bmp"})
        t << picture(files::music(QLatin1String(name)), sizes::navigation);
    t << MediaFile{files::defaultMusic(), MediaKind::Music, {}}
      << MediaFile{files::character(), MediaKind::Character, {}}
      << MediaFile{files::helpPage(), MediaKind::HelpPage, {}};
    return t;
}

} // namespace

QString markerFile() { return inTree(QStringLiteral("picwav\\sentence\\a.bmp")); }

QString letterStem(int charCode)
{
    const QChar c(charCode);
    return charCode > 96 ? QString(c) + QLatin1Char('l') : QString(c);
}

QString letterPicture(int charCode) { return inTree(QStringLiteral("picwav\\") + letterStem(charCode) + QStringLiteral(".bmp")); }
QString letterRecording(int charCode) { return inTree(QStringLiteral("picwav\\") + letterStem(charCode) + QStringLiteral(".wav")); }

QString sentenceRecording(QChar letter)
{
    return inTree(QStringLiteral("picwav\\") + letter.toUpper() + QStringLiteral("s.wav"));
}

QString sentencePicture(QChar letter)
{
    return inTree(QStringLiteral("picwav\\sentence\\") + letter.toLower() + QStringLiteral(".bmp"));
}

QString promptRecording(const QString &stem) { return inTree(QStringLiteral("shared\\") + stem + QStringLiteral(".wav")); }

QStringList promptStems()
{
    return {QStringLiteral("Left sequential"), QStringLiteral("about"),        QStringLiteral("catch"),
            QStringLiteral("catchhelp"),       QStringLiteral("change music"), QStringLiteral("clear"),
            QStringLiteral("common"),          QStringLiteral("commonhelp"),   QStringLiteral("default"),
            QStringLiteral("familiarhelp"),    QStringLiteral("hide"),         QStringLiteral("key"),
            QStringLiteral("keyhelp"),         QStringLiteral("leftback"),     QStringLiteral("leftrandom"),
            QStringLiteral("leftstart"),       QStringLiteral("letpic"),       QStringLiteral("letpichelp"),
            QStringLiteral("listen"),          QStringLiteral("listenhelp"),   QStringLiteral("listenspeak"),
            QStringLiteral("mactivehelp"),     QStringLiteral("next letter"),  QStringLiteral("off"),
            QStringLiteral("on"),              QStringLiteral("piclet"),       QStringLiteral("piclethelp"),
            QStringLiteral("see"),             QStringLiteral("sent"),         QStringLiteral("senthelp"),
            QStringLiteral("settings"),        QStringLiteral("settingshelp"), QStringLiteral("spelling1help"),
            QStringLiteral("test"),            QStringLiteral("trace"),        QStringLiteral("tracehelp"),
            QStringLiteral("try")};
}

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

const QVector<MediaFile> &mediaFiles()
{
    static const QVector<MediaFile> table = buildTable();
    return table;
}

QString hostRelativePath(const QString &programPath)
{
    QString p = programPath;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace media
