#include "shell/missingmedia.h"

#include "platform/forms/askingform.h"
#include "platform/forms/form.h"
#include "shell/runstate.h"

#include <cstdio>

void reportmissingmedia(const char *what, const QString &programPath)
{
    // Windows ask for the same files again at every load: once a run is enough.
    QSet<QString> &named = shell::run().reportedmedia;
    const QString key = programPath.toLower();
    if (named.contains(key))
        return;
    named.insert(key);
    const platform::Form *form = platform::askingForm();
    const QString window = form ? form->objectName() : QStringLiteral("no window");
    std::fprintf(stderr, "zorbelle: cannot load the %s \"%s\" (window %s)\n", what, qPrintable(programPath),
                 qPrintable(window));
}
