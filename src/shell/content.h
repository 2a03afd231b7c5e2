#pragma once
// What a window says and shows, as data: its spoken prompts (help,
// explanations) with the recorded stems that stand for them in human-voice
// mode, its other recordings with their words, and the pictures and files
// it loads from the media tree. The window reads its table; the media
// builder makes every recording and picture the tables name; the
// completeness test compares the tree with them.

#include "shell/medianames.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace content {

// One animation of the mascot followed by lines of speech; in human-voice
// mode the recording "oxel files\shared\<stem>.wav" plays instead.
struct Prompt {
    QString animation;
    QStringList lines;
    QString stem;
};

// A recording of the tree with the words it says.
struct Recording {
    enum class Voice { Human, Mascot };
    QString path; // program path ("oxel files\frmstart\bye.wav")
    QStringList lines;
    Voice voice = Voice::Human;
};

struct WindowContent {
    QString window; // the window's name ("spelling1"), or a shared part ("frame")
    QVector<Prompt> prompts;
    QVector<Recording> recordings;
    QVector<media::MediaFile> files; // pictures and other files it loads
};

} // namespace content
