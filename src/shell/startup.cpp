/*
 * Program entry: stores the first-run values, then shows the splash window.
 */
#include "shell/startup.h"

#include "shell/frmsplash.h"
#include "shell/modsecurity.h"

void Main()
{
    writefirstrunvalues();
    frmsplash().show();
}
