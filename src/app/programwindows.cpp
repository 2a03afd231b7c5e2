#include "app/programwindows.h"

#include "activities/catch/catchcontent.h"
#include "activities/catch/frmcatch.h"
#include "activities/common/common.h"
#include "activities/common/commoncontent.h"
#include "activities/familiar/familiar.h"
#include "activities/familiar/familiarcontent.h"
#include "activities/hits/hits.h"
#include "activities/hits/hitscontent.h"
#include "activities/key/key.h"
#include "activities/key/keycontent.h"
#include "activities/letpic/letpic.h"
#include "activities/letpic/letpiccontent.h"
#include "activities/listen/frmlisten.h"
#include "activities/listen/listencontent.h"
#include "activities/pictoletter/pictoletter.h"
#include "activities/pictoletter/pictolettercontent.h"
#include "activities/sentence/sentence.h"
#include "activities/sentence/sentencecontent.h"
#include "activities/spelling1/spelling1.h"
#include "activities/spelling1/spelling1content.h"
#include "activities/trace/trace.h"
#include "activities/trace/tracecontent.h"
#include "dressing/about/aboutcontent.h"
#include "dressing/about/frmabout.h"
#include "dressing/browser/browsercontent.h"
#include "dressing/browser/frmbrowser.h"
#include "menu/frmmoreactivities.h"
#include "menu/frmsplash.h"
#include "menu/frmstart.h"
#include "menu/menucontent.h"
#include "menu/moreactivitiescontent.h"
#include "shell/windowtable.h"
#include "teachers/settings/frmsettings.h"
#include "teachers/settings/settingscontent.h"
#include "teachers/teachers/frmteachers.h"
#include "teachers/teachers/teacherscontent.h"

namespace app {

namespace {

using Content = std::function<content::WindowContent()>;
using shell::HubEntry;

// A window's row: the window class T (its id, and how it is made), its
// content table, the hub's entry that opens it and its places in the orders.
template <class T>
shell::WindowRow row(Content content, std::optional<HubEntry> hubentry, int click, int hide, int listen, int title)
{
    shell::WindowRow r{T::windowid, [] { return new T; }, std::move(content), hubentry};
    r.mascotclick = click;
    r.mascothide = hide;
    r.listencomplete = listen;
    r.titlebar = title;
    return r;
}

} // namespace

// Places in the orders, 1 first (0: not in that order):
//   click  - a click, double click or drag of the mascot goes to the window
//   hide   - the child's hiding of the mascot: it comes back with a joke
//   listen - the end of listening: the window sends the child to listen and speak
//   title  - the window the gradient caption attaches to
// The rows stand in the order of the content tables in the media tree.
QVector<shell::WindowRow> programwindowrows()
{
    const std::nullopt_t none = std::nullopt;
    // clang-format off
    //   window, content, hub entry                                                                click hide listen title
    QVector<shell::WindowRow> rows{
        row<menu::frmsplashForm>(menu::splashcontent, none,                                           0,   0,   0,    0),
        row<menu::frmstartForm>(menu::mainmenucontent, HubEntry::Back,                                0,   0,   0,    1),
        row<activities::spelling1Form>(activities::spelling1content, none,                            1,   2,   4,    2),
        row<menu::FrmmoreactivitiesForm>(menu::moreactivitiescontent, none,                          12,   0,  11,   13),
        row<activities::frmletpicForm>(activities::letpiccontent, HubEntry::Letpic,                   7,   0,   2,    8),
        row<activities::pictoletterForm>(activities::pictolettercontent, HubEntry::Pictoletter,       8,   4,   5,    9),
        row<activities::frmcommonForm>(activities::commoncontent, HubEntry::Common,                   3,   0,   6,    4),
        row<activities::frmhitsForm>(activities::hitscontent, HubEntry::Score,                        5,   0,   0,    6),
        row<activities::FrmfamiliarForm>(activities::familiarcontent, none,                           2,   0,   1,    3),
        row<activities::frmkeyForm>(activities::keycontent, HubEntry::Key,                            6,   5,   7,    7),
        row<activities::frmtraceForm>(activities::tracecontent, HubEntry::Copy,                       9,   3,   3,   10),
        row<activities::frmsentenceForm>(activities::sentencecontent, HubEntry::Sentence,             4,   6,   8,    5),
        row<activities::FrmcatchForm>(activities::catchcontent, HubEntry::Catch,                     11,   7,   9,   12),
        row<activities::FrmlistenForm>(activities::listencontent, HubEntry::Listen,                  10,   1,   0,   11),
        row<teachers::frmsettingsForm>(teachers::settingscontent, HubEntry::Settings,                13,   0,  10,   14),
        row<teachers::FrmteachersForm>(teachers::teacherscontent, none,                               0,   0,   0,   15),
        row<dressing::frmaboutForm>(dressing::aboutcontent, none,                                     0,   0,   0,    0),
        row<dressing::frmbrowserForm>(dressing::browsercontent, none,                                 0,   0,   0,    0),
    };
    // clang-format on
    for (shell::WindowRow &r : rows) {
        // The settings window keeps its plain caption; the listen and speak
        // window hears its own listening.
        r.plaincaption = r.id == teachers::frmsettingsForm::windowid;
        r.ownlistening = r.id == activities::FrmlistenForm::windowid;
    }
    return rows;
}

void installprogramwindows() { shell::installwindowtable(programwindowrows()); }

} // namespace app
