/*
 * Collects every content table into one list: the mascot's and the frame's first, then each window
 * row's in table order. From those tables it builds a media tree. The tree starts with the letter
 * files and appends each table's recorded prompts, recordings and files. A path already present in
 * any letter case is skipped. Both lists are built once, on first use.
 */
#include "app/programcontent.h"

#include "activities/frame/framecontent.h"
#include "app/programwindows.h"
#include "mascot/mascotcontent.h"

#include <QSet>

namespace app {

namespace {

QVector<content::WindowContent> buildTables()
{
    QVector<content::WindowContent> tables{mascot::mascotcontent(), activities::framecontent()};
    for (const shell::WindowRow &row : programwindowrows())
        tables << row.content();
    return tables;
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
