/*
 * Builds, once, a table of window content for windows that do not bring their own. Each entry
 * pairs a window's name with its prompts, and some entries add recordings and media files. Small
 * helpers make the shared shapes: entry sets the name and prompts, and help makes a "help" prompt.
 * A Prompt is built from three values in order: its kind, its spoken lines and its stem. The table
 * is made on the first call to pendingcontent and kept for the rest of the run.
 */
#include "app/pendingcontent.h"

namespace app {

namespace {

using content::Prompt;
namespace sizes = media::sizes;

// Two phrasings of the same click instruction: most windows use kNav, while the hub's picture
// prompts use kHub. Each is joined in front of a line, e.g. kHub plus "catch a letter".
const QString kNav = QStringLiteral("click the left button on your mouse to ");
const QString kHub = QStringLiteral("click on your left mouse button to ");


// Every help prompt has the kind "help"; the stem is the third field and is copied from Latin-1
// text.
Prompt help(const char *stem, QStringList lines) { return {QStringLiteral("help"), std::move(lines), QLatin1String(stem)}; }

// Leaves recordings and files empty; callers that need them fill them in on the returned copy.
content::WindowContent entry(const char *window, QVector<Prompt> prompts)
{
    content::WindowContent t;
    t.window = QLatin1String(window);
    t.prompts = std::move(prompts);
    return t;
}

content::WindowContent hub()
{
    // Each flip prompt has exactly one line. The "about" entry is the one flip line without the
    // kHub prefix, and the settings line uses kNav instead.
    auto flip = [](const char *stem, QString line) { return Prompt{QStringLiteral("flip"), {std::move(line)}, QLatin1String(stem)}; };
    return entry("Frmmoreactivities",
                 {flip("letpic", kHub + QStringLiteral("match the letter to the picture")),
                  flip("piclet", kHub + QStringLiteral("match the picture to the letter")),
                  flip("common", kHub + QStringLiteral("find the common letter")),
                  flip("key", kHub + QStringLiteral("use the keyboard to find a letter")),
                  flip("trace", kHub + QStringLiteral("draw on the blackboard")),
                  flip("about", QStringLiteral("This is boooring grown up stuff")),
                  flip("sent", kHub + QStringLiteral("make a sentence")),
                  flip("catch", kHub + QStringLiteral("catch a letter")),
                  flip("listen", kHub + QStringLiteral("listen and speak")),
                  flip("settings", kNav + QStringLiteral("change the background music")),
                  help("mactivehelp", {QStringLiteral("click on the pictures and letters with your right mouse button to find out what they do")})});
}

content::WindowContent trace()
{
    // The help prompt's four lines are separate entries, so "my green head" follows the line
    // before it as its own line. The yellow and green prompts use the stems "clear" and "next
    // letter".
    return entry("frmtrace",
                 {help("tracehelp", {QStringLiteral("draw a picture on the blackboard"),
                                     QStringLiteral("or click your right mouse button on my yellow head"),
                                     QStringLiteral("my green head"), QStringLiteral("or the images at the bottom right")}),
                  {QStringLiteral("yellow"), {QStringLiteral("click here with your left mouse button to clear the drawing area")}, QStringLiteral("clear")},
                  {QStringLiteral("green"), {QStringLiteral("click here with your left mouse button to go to the next letter")}, QStringLiteral("next letter")}});
}

content::WindowContent sentence()
{
    // Both "blink" prompts share a kind and differ only in their line and their stem, "hide" or
    // "see".
    content::WindowContent t = entry(
        "frmsentence",
        {help("senthelp", {QStringLiteral("left click the words on the top line"),
                           QStringLiteral("and drag my head to where you think they belong on the second line"),
                           QStringLiteral("or right click the eye"), QStringLiteral("my green or yellow head"),
                           QStringLiteral("or the images at the top right of the screen")}),
         {QStringLiteral("green"), {kNav + QStringLiteral("test your answer")}, QStringLiteral("test")},
         {QStringLiteral("yellow"), {kNav + QStringLiteral("try again")}, QStringLiteral("try")},
         {QStringLiteral("blink"), {kNav + QStringLiteral("hide the answer at the bottom")}, QStringLiteral("hide")},
         {QStringLiteral("blink"), {kNav + QStringLiteral("see the answer at the bottom")}, QStringLiteral("see")}});
    // The closed and open eye pictures are both added at the eye size.
    for (const char *name : {"closed3.bmp", "open3.bmp"})
        t.files << media::pictureFile(media::files::art(QLatin1String(name)), sizes::eye);
    return t;
}

content::WindowContent settings()
{
    auto music = [](const char *stem, const char *rest) {
        return Prompt{QStringLiteral("music"), {kNav + QLatin1String(rest)}, QLatin1String(stem)};
    };
    content::WindowContent t =
        entry("frmsettings", {help("settingshelp", {QStringLiteral("right click the images to find out what they do")}),
                              music("default", "make Yakety Yax the background music"),
                              music("change music", "change the background music"),
                              music("off", "turn the background music off"), music("on", "turn the background music on")});
    // The one recording is keyed by the teachers' word path and carries one line.
    t.recordings = {{media::files::teachersWord(), {QStringLiteral("teachers, type the word")}}};
    t.files << media::pictureFile(media::files::background(QStringLiteral("2 star.bmp")), sizes::settingsStars)
            << media::pictureFile(media::files::background(QStringLiteral("no border.bmp")), sizes::noBorder);
    // The three music icons are added at the navigation size, after the two background pictures.
    for (const char *name : {"music48.bmp", "yesmusic48.bmp", "nomusic48.bmp"})
        t.files << media::pictureFile(media::files::music(QLatin1String(name)), sizes::navigation);
    return t;
}

content::WindowContent browser()
{
    content::WindowContent t;
    t.window = QStringLiteral("frmbrowser");
    // A single help-page file with an empty size, and no prompts.
    t.files = {{media::files::helpPage(), media::MediaKind::HelpPage, {}}};
    return t;
}

QVector<content::WindowContent> buildPending()
{
    // The order here is the order of the returned table: the hub first, then the activities,
    // settings and the browser.
    return {
        hub(),
        entry("frmletpic", {help("letpichelp", {QStringLiteral("left click the letter"),
                                                QStringLiteral("and drag my head to where you think it belongs"),
                                                QStringLiteral("or right click the images at the top right to find out what they do")})}),
        entry("pictoletter", {help("piclethelp", {QStringLiteral("left click your mouse on the picture"),
                                                  QStringLiteral("and drag my head to the letter where you think it belongs"),
                                                  QStringLiteral("or right click the images at the bottom right to find out what they do")})}),
        entry("frmcommon", {help("commonhelp", {QStringLiteral("click the letters that match two of the pictures"),
                                                QStringLiteral("or right click the images at the bottom to find out what they do")})}),
        entry("Frmfamiliar", {help("familiarhelp", {QStringLiteral("click on a letter"), QStringLiteral("picture"),
                                                    QStringLiteral("or the arrow"),
                                                    QStringLiteral("or click your right mouse button on the arrow at the right")})}),
        entry("frmkey", {help("keyhelp", {QStringLiteral("type the letter on the keyboard that matches the picture"),
                                          QStringLiteral("or right click the images on the left right and bottom to find out what they do")})}),
        trace(),
        sentence(),
        entry("Frmcatch", {help("catchhelp", {QStringLiteral("drag my head to the letter"),
                                              QStringLiteral("or double click my head to go back")})}),
        // The listening help names the four command words: their defaults.
        entry("Frmlisten", {help("listenhelp", {QStringLiteral("press down the number 1 on your keyboard and speak into the microphone"),
                                                QStringLiteral("say painting"), QStringLiteral("symbol"), QStringLiteral("you"),
                                                QStringLiteral("or bingo"),
                                                QStringLiteral("otherwise click your right mouse button on the pictures at the bottom right of the screen"),
                                                QStringLiteral("teachers click your right mouse button on me")})}),
        settings(),
        browser(),
    };
}

} // namespace

const QVector<content::WindowContent> &pendingcontent()
{
    // A function-local static, so buildPending runs only on the first call. Later calls return the
    // same table, which lives until the program ends.
    static const QVector<content::WindowContent> table = buildPending();
    return table;
}

} // namespace app
