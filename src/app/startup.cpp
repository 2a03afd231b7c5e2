#include "app/startup.h"

#include "app/programwindows.h"
#include "shell/modsecurity.h"
#include "shell/windowtable.h"

void Main()
{
    writefirstrunvalues();
    app::installprogramwindows();
    shell::window(shell::WindowId::Splash).show();
}
