/*
 * Builds the fixed content tables for two windows. The main menu table holds the window name, each
 * spoken recording with its lines, and every picture file paired with the size it is shown at. The
 * splash table holds the window name and two backgrounds. Each public function builds its table on
 * the first call into a function-local static and returns it by const reference, so every caller
 * shares that one table for the rest of the program.
 */
#include "menu/menucontent.h"

namespace menu {

namespace {

using content::Recording;
namespace sizes = media::sizes;


// Pairs the frmstart recording named `name` with the lines spoken in it. The Recording's other
// fields keep their default values, so only entries written out in full can carry a voice such as
// Voice::Mascot.
Recording said(const char *name, QStringList lines)
{
    return {media::files::frmstartRecording(QLatin1String(name)), std::move(lines)};
}

content::WindowContent buildMainMenuContent()
{
    using media::files::art;
    using media::files::background;
    content::WindowContent t;
    t.window = QStringLiteral("frmstart");
    // The first two entries are the same introduction in two voices. Only the first is marked
    // Voice::Mascot, and the second leaves its voice at the default.
    t.recordings = {
        {media::files::startIntroMascot(),
         {QStringLiteral("Hello! I am Pemmick."), QStringLiteral("Welcome to Zorbelle!"),
          QStringLiteral("Click the letter in the diamond to play with the letters,"),
          QStringLiteral("or click one of the moving pictures to find more games."),
          QStringLiteral("Click them with the right button, and I will tell you what they do.")},
         Recording::Voice::Mascot},
        {media::files::startIntroHuman(),
         {QStringLiteral("Hello, and welcome to Zorbelle!"),
          QStringLiteral("Click the letter in the diamond to play with the letters,"),
          QStringLiteral("or click one of the moving pictures to find more games."),
          QStringLiteral("Click them with the right button to find out what they do.")}},
        said("spelling1", {QStringLiteral("click the letter with your left mouse button to match the letter to the letter")}),
        said("Familiarise", {QStringLiteral("click here with your left mouse button to get to know the letters and their pictures")}),
        said("mactivities", {QStringLiteral("click here with your left mouse button to find more activities")}),
        said("bye", {QStringLiteral("click here with your left mouse button to stop playing."), QStringLiteral("Goodbye!")}),
        said("destroy", {QStringLiteral("click here with your left mouse button to close the other programs on the computer")}),
        said("setupdestroy", {QStringLiteral("closing the other programs is not set up yet."),
                              QStringLiteral("A teacher can set it up in the teachers window.")}),
        said("frmstart image1 click", {QStringLiteral("Hello! That is my head!"),
                                       QStringLiteral("Click the letter or the moving pictures to play.")}),
    };
    // The three approach pictures and the still head, each loaded at the head size.
    for (const char *name : {"aprh1.bmp", "aprh2.bmp", "aprh3.bmp", "head(0).bmp"})
        t.files << media::pictureFile(art(QLatin1String(name)), sizes::head);
    // Nine swaying-head frames, one for each index from n = -4 to n = 4, all at the head size.
    for (int n = -4; n <= 4; ++n)
        t.files << media::pictureFile(media::headFrame(n), sizes::head);
    // Each background and strip is paired with its own named size. The two main-menu backgrounds
    // carry different sizes (mainMenu480 and mainMenu600), and left and right share sideStrip.
    t.files << media::pictureFile(background(QStringLiteral("632 425.bmp")), sizes::mainMenu480)
            << media::pictureFile(background(QStringLiteral("myscreenlrb.bmp")), sizes::mainMenu600)
            << media::pictureFile(background(QStringLiteral("no border.bmp")), sizes::noBorder)
            << media::pictureFile(background(QStringLiteral("left.bmp")), sizes::sideStrip)
            << media::pictureFile(background(QStringLiteral("right.bmp")), sizes::sideStrip)
            << media::pictureFile(background(QStringLiteral("bottom.bmp")), sizes::bottomStrip);
    return t;
}

content::WindowContent buildSplashContent()
{
    content::WindowContent t;
    t.window = QStringLiteral("frmsplash");
    t.files = {media::pictureFile(media::files::background(QStringLiteral("elipse2.bmp")), sizes::ellipse),
               media::pictureFile(media::files::background(QStringLiteral("no border.bmp")), sizes::noBorder)};
    return t;
}

} // namespace

const content::WindowContent &mainmenucontent()
{
    // A function-local static is initialised once, on the first call, and that initialisation is
    // thread-safe, so the returned reference stays valid until the program exits.
    static const content::WindowContent table = buildMainMenuContent();
    return table;
}

const content::WindowContent &splashcontent()
{
    static const content::WindowContent table = buildSplashContent();
    return table;
}

} // namespace menu
