/*
 * A linear search: the first prompt whose stem matches wins.
 */
#include "shell/contentlookup.h"

namespace content {

Prompt promptwithstem(const WindowContent &table, const QString &stem)
{
    for (const Prompt &p : table.prompts)
        if (p.stem == stem)
            return p;
    return {};
}

} // namespace content
