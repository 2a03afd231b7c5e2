/*
 * Checks every argument after the program name for the flag. When it is present, it asks for the
 * word on stderr, reads one line from stdin and stores it through setaccessword. The exit code is
 * 1 when that refuses the word, else 0.
 */
#include "app/accesscommand.h"

#include "shell/accessword.h"

#include <QTextStream>

#include <cstring>

namespace app {

bool accesscommand(int argc, char **argv, int &exitcode)
{
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::strcmp(argv[i], "--set-access-word") == 0;
    if (!asked)
        return false;
    QTextStream in(stdin);
    QTextStream err(stderr);
    err << "Type the new word for the teachers' window and press Enter: " << Qt::flush;
    const QString word = in.readLine();
    if (!shell::setaccessword(word)) {
        err << "No word given: the word stays as it was.\n";
        exitcode = 1;
    } else {
        err << "The new word is set.\n";
        exitcode = 0;
    }
    return true;
}

} // namespace app
