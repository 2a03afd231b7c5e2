#include "app/programwindows.h"

#include "activities/catch/frmcatch.h"
#include "activities/common/common.h"
#include "activities/familiar/familiar.h"
#include "activities/hits/hits.h"
#include "activities/key/key.h"
#include "activities/letpic/letpic.h"
#include "activities/listen/frmlisten.h"
#include "activities/pictoletter/pictoletter.h"
#include "activities/sentence/sentence.h"
#include "activities/spelling1/spelling1.h"
#include "activities/trace/trace.h"
#include "dressing/about/frmabout.h"
#include "dressing/browser/frmbrowser.h"
#include "menu/frmmoreactivities.h"
#include "menu/frmsplash.h"
#include "menu/frmstart.h"
#include "shell/windowtable.h"
#include "teachers/settings/frmsettings.h"
#include "teachers/teachers/frmteachers.h"

namespace app {

namespace {

using shell::ProgramWindow;
using shell::WindowId;
using shell::WindowRow;

template <class T> std::function<ProgramWindow *()> made()
{
    return [] { return new T; };
}

} // namespace

// Places in the orders, 1 first (0: not in that order):
//   click  - a click, double click or drag of the mascot goes to the window
//   hide   - the child's hiding of the mascot: it comes back with a joke
//   listen - the end of listening: the window sends the child to listen and speak
//   title  - the window the gradient caption attaches to
// A row without `make` is a window still to be built: it is never in front.
void installprogramwindows()
{
    auto row = [](WindowId id, const char *name, std::function<ProgramWindow *()> make, int click, int hide,
                  int listen, int title) {
        WindowRow r;
        r.id = id;
        r.name = QString::fromLatin1(name);
        r.make = std::move(make);
        r.mascotclick = click;
        r.mascothide = hide;
        r.listencomplete = listen;
        r.titlebar = title;
        return r;
    };
    //                                                                     click hide listen title
    QVector<WindowRow> rows{
        row(WindowId::Splash, "frmsplash", made<frmsplashForm>(),              0,   0,   0,    0),
        row(WindowId::MainMenu, "frmstart", made<frmstartForm>(),              0,   0,   0,    1),
        row(WindowId::Spelling1, "spelling1", made<spelling1Form>(),           1,   2,   4,    2),
        row(WindowId::Familiar, "Frmfamiliar", made<FrmfamiliarForm>(),         2,   0,   1,    3),
        row(WindowId::Common, "frmcommon", made<frmcommonForm>(),              3,   0,   6,    4),
        row(WindowId::Sentence, "frmsentence", made<frmsentenceForm>(),        4,   6,   8,    5),
        row(WindowId::Hits, "frmhits", made<frmhitsForm>(),                    5,   0,   0,    6),
        row(WindowId::Key, "frmkey", made<frmkeyForm>(),                       6,   5,   7,    7),
        row(WindowId::Letpic, "frmletpic", made<frmletpicForm>(),              7,   0,   2,    8),
        row(WindowId::Pictoletter, "pictoletter", made<pictoletterForm>(),     8,   4,   5,    9),
        row(WindowId::Trace, "frmtrace", made<frmtraceForm>(),                 9,   3,   3,   10),
        row(WindowId::Listen, "Frmlisten", made<FrmlistenForm>(),             10,   1,   0,   11),
        row(WindowId::Catch, "Frmcatch", made<FrmcatchForm>(),                11,   7,   9,   12),
        row(WindowId::Hub, "Frmmoreactivities", made<FrmmoreactivitiesForm>(), 12,   0,  11,   13),
        row(WindowId::Settings, "frmsettings", made<frmsettingsForm>(),        13,   0,  10,   14),
        row(WindowId::Teachers, "Frmteachers", made<FrmteachersForm>(),         0,   0,   0,   15),
        row(WindowId::About, "frmabout", made<frmaboutForm>(),                 0,   0,   0,    0),
        row(WindowId::Browser, "frmbrowser", made<frmbrowserForm>(),           0,   0,   0,    0),
    };
    for (WindowRow &r : rows) {
        // The settings window keeps its plain caption; the listen and speak
        // window hears its own listening.
        r.plaincaption = r.id == WindowId::Settings;
        r.ownlistening = r.id == WindowId::Listen;
    }
    shell::installwindowtable(std::move(rows));
}

} // namespace app
