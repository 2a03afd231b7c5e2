#include "app/programcontent.h"

#include "activities/catch/catchcontent.h"
#include "activities/common/commoncontent.h"
#include "activities/familiar/familiarcontent.h"
#include "activities/frame/framecontent.h"
#include "activities/hits/hitscontent.h"
#include "activities/key/keycontent.h"
#include "activities/letpic/letpiccontent.h"
#include "activities/listen/listencontent.h"
#include "activities/pictoletter/pictolettercontent.h"
#include "activities/sentence/sentencecontent.h"
#include "activities/spelling1/spelling1content.h"
#include "activities/trace/tracecontent.h"
#include "dressing/about/aboutcontent.h"
#include "dressing/browser/browsercontent.h"
#include "mascot/mascotcontent.h"
#include "menu/menucontent.h"
#include "menu/moreactivitiescontent.h"
#include "teachers/settings/settingscontent.h"
#include "teachers/teachers/teacherscontent.h"

#include <QSet>

namespace app {

namespace {

QVector<content::WindowContent> buildTables()
{
    return {mascot::mascotcontent(),
            activities::framecontent(),
            splashcontent(),
            mainmenucontent(),
            spelling1content(),
            menu::moreactivitiescontent(),
            letpiccontent(),
            pictolettercontent(),
            commoncontent(),
            hitscontent(),
            familiarcontent(),
            keycontent(),
            tracecontent(),
            sentencecontent(),
            catchcontent::table(),
            listencontent::table(),
            settings::settingscontent(),
            teachers::teacherscontent(),
            about::aboutcontent(),
            browser::browsercontent()};
}

QVector<media::MediaFile> buildTree()
{
    QVector<media::MediaFile> tree = media::letterFiles();
    QSet<QString> seen;
    for (const media::MediaFile &f : tree)
        seen.insert(f.path.toLower());
    // The drive ignores case: a path named twice in any case is one file.
    auto add = [&](const media::MediaFile &f) {
        if (!seen.contains(f.path.toLower())) {
            seen.insert(f.path.toLower());
            tree << f;
        }
    };
    for (const content::WindowContent &table : contenttables()) {
        for (const content::Prompt &p : table.prompts)
            if (!p.stem.isEmpty())
                add({media::promptRecording(p.stem), media::MediaKind::Recording, {}});
        for (const content::Recording &r : table.recordings)
            add({r.path, media::MediaKind::Recording, {}});
        for (const media::MediaFile &f : table.files)
            add(f);
    }
    return tree;
}

} // namespace

const QVector<content::WindowContent> &contenttables()
{
    static const QVector<content::WindowContent> tables = buildTables();
    return tables;
}

const QVector<media::MediaFile> &mediatree()
{
    static const QVector<media::MediaFile> tree = buildTree();
    return tree;
}

} // namespace app
