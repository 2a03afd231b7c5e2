/*
 * Supplies the help page for parents and teachers as one complete HTML document, held in the
 * program as a single literal. writeHelpPage takes no input and keeps no state, so every call
 * returns the same bytes. The header declares kHelpRecipeVersion beside it, following the same
 * pattern as the card and character recipe versions.
 */
#include "helppage.h"

namespace mediatool {

// Returns the page as bytes rather than as a QString, so the text is passed on without any
// conversion. The page declares its own charset as UTF-8, which holds only while its bytes are
// UTF-8. The current text is plain ASCII, so any non-ASCII character added later must reach the
// literal encoded as UTF-8.
QByteArray writeHelpPage()
{
    // A raw string literal, so the many double quotes and angle brackets in the page need no
    // escaping. The literal ends at the first close parenthesis followed by a double quote, so the
    // page text must never contain that pair; quoted phrases inside brackets, such as ("ants on
    // the apple"), are fine because the quote comes before the parenthesis. QByteArrayLiteral lays
    // the data out at compile time, so returning it needs no heap allocation at run time. The
    // style is inline and the page loads no other file, so it displays on its own wherever it is
    // saved. The command line and the file names quoted in the Own recordings section are only
    // text here and nothing checks them, so a change to the tool's options or tree names must be
    // copied into this page by hand.
    return QByteArrayLiteral(R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Zorbelle - help for parents and teachers</title>
<style>
body { font-family: sans-serif; max-width: 46em; margin: 1em auto; padding: 0 1em; color: #222; background: #fffdf4; }
h1 { color: #6a2fb0; } h2 { color: #b0501f; border-bottom: 2px solid #f3c76b; }
dt { font-weight: bold; margin-top: .6em; } .tip { background: #eef6ff; padding: .5em 1em; border-radius: 8px; }
</style>
</head>
<body>
<h1>Zorbelle: help for parents and teachers</h1>
<p>Zorbelle teaches young children the letters of the alphabet, capitals and small letters, with pictures,
sounds, a talking mascot called Pemmick and cheerful background music. Everything is done with the mouse,
except typing a letter and the listening game.</p>

<h2>Getting started</h2>
<p>The program opens on the <b>main menu</b>. Pemmick's head grows and then sways, and a welcome message
explains what to do. On the main menu:</p>
<dl>
<dt>The letter in the diamond (top left)</dt><dd>opens <i>Match the Letter to the Letter</i>.</dd>
<dt>The box tracer (top right)</dt><dd>opens <i>Familiarise</i>.</dd>
<dt>The beads (bottom left)</dt><dd>open <i>More Activities</i>.</dd>
<dt>The rings (middle left)</dt><dd>close other programs on the computer, once a teacher has set this up.</dd>
<dt>The hourglass (bottom right)</dt><dd>ends the program.</dd>
<dt>About</dt><dd>shows the program's version, this help page and the maker's web page.</dd>
</dl>
<p class="tip">Click anything with the <b>right</b> mouse button to hear what it does. Click Pemmick with the
left button for help in any activity.</p>

<h2>The activities</h2>
<dl>
<dt>Match the Letter to the Letter</dt>
<dd>All 52 letters are shown in a grid. Drag the single letter below the grid onto the same letter. A right
answer shows the letter's picture card and plays its sound.</dd>
<dt>Familiarise</dt>
<dd>Pages of letters with their pictures. Click a letter or a picture to hear it; the arrows turn the pages.</dd>
<dt>Match the Letter to the Picture</dt>
<dd>Drag the letter onto the picture whose word begins with it, among twelve pictures.</dd>
<dt>Match the Picture to the Letter</dt>
<dd>Drag the picture onto its letter.</dd>
<dt>Find the Common Letter</dt>
<dd>Three pictures are shown; click the letter that two of them share.</dd>
<dt>Type a Letter on the Keyboard</dt>
<dd>Press the key of the letter shown with its picture.</dd>
<dt>Copy the Letter</dt>
<dd>Draw the letter on the blackboard with the mouse. The yellow head clears the board, the green head goes to
the next letter.</dd>
<dt>Build a Sentence</dt>
<dd>Drag the words of a short sentence ("ants on the apple") into the right order, then click the green head to
test it. The eye shows or hides the answer; the yellow head deals the words again.</dd>
<dt>Catch the Letter</dt>
<dd>Drag Pemmick's head onto the big letter; he says the letter and a word for it. Double-click Pemmick to go
back.</dd>
<dt>Listen and Speak</dt>
<dd>Hold down the <b>1</b> key and say one of four words: <i>painting</i> paints the letter's picture,
<i>symbol</i> shows the letter again, <i>you</i> makes Pemmick say the letter, <i>bingo</i> goes to the next
letter. A microphone is needed. Right-click Pemmick for a menu with the same commands.</dd>
<dt>Score</dt>
<dd>Shows the tries and right answers of all activities since the program started, and the success rate.</dd>
</dl>
<p>In most activities the pictures on the side choose the order of the letters: <b>ab</b> for alphabetical
order, the <b>playing card</b> for random order, the <b>red arrow</b> goes back and the <b>double arrow</b>
goes to the start.</p>

<h2>Pemmick, the mascot</h2>
<p>Pemmick is a friendly creature with a big head and spiky hair. He shows where to look, explains the
controls and gives help when clicked. He can be dragged around the screen; if a child hides him in some
activities he comes back after two seconds. His voice can be the computer voice or the recorded voice (see the
teachers' window).</p>

<h2>Music</h2>
<p>Background music plays on the main menu and restarts a few seconds after returning from an activity. The
default tune is a cheerful piece made for Zorbelle. In the <b>Settings</b> window (from More Activities) the
music can be switched off and on, another music file (MIDI, WAV, MP3) can be chosen, or the default tune
restored.</p>

<h2>Settings and the teachers' window</h2>
<p>The Settings window is opened from More Activities. To reach the <b>teachers' window</b>, click the small
hidden spot between the two pictures at the bottom right of the Settings window (you will hear "teachers, type
the word"), then type the teachers' word on the keyboard. The word is given in the teacher's documentation
that came with the program; keep it away from the children.</p>
<p>In the teachers' window you can choose the letter font and its size, switch the welcome message, full
screen mode and the recorded or computer voice, change the four command words of Listen and Speak, and set up
closing other programs.</p>

<h2>Own recordings</h2>
<p>Every recording of the program can be replaced by a teacher's own WAV file: put the files in a folder with
the same names as in the "oxel files" tree (for example <code>picwav/A.wav</code> or
<code>shared/catchhelp.wav</code>) and rebuild the media with
<code>zorbelle-media build FOLDER --recordings YOUR-FOLDER</code>.</p>
</body>
</html>
)");
}

} // namespace mediatool
