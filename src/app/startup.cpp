/*
 * Writes the first-run values, inside the store's batch when a store is installed and directly
 * otherwise. It then reads the start settings and installs the window table, which must happen
 * before the splash is looked up and shown.
 */
#include "app/startup.h"

#include "app/programwindows.h"
#include "menu/frmsplash.h"
#include "platform/core/services.h"
#include "platform/store/settingsstore.h"
#include "shell/modsecurity.h"
#include "shell/startsettings.h"
#include "shell/windowtable.h"

void Main()
{
    // The first-run values go in as one transaction, synced once.
    if (platform::SettingsStore *store = platform::services().store)
        store->batch([] { writefirstrunvalues(); });
    else
        writefirstrunvalues();
    shell::readstartsettings();
    app::installprogramwindows();
    shell::window(menu::frmsplashForm::windowid).show();
}
