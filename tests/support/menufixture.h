#pragma once
// A run for the windows behind the menus (settings, teachers, about): the
// fakes of the platform, the desktop
// shown at scale 1 for the driver, a media drive D, the main menu loaded,
// and plain stand-ins for the windows these open or return to that are
// built elsewhere (the hub and, for the settings window, the teachers').

#include "shell/windowtable.h"
#include "support/appfixture.h"
#include "support/fakeagent.h"
#include "support/fakefiledialog.h"
#include "support/fakemediaplayer.h"
#include "support/fakesound.h"
#include "support/formdriver.h"

#include <memory>

namespace testing_support {

class MenuFixture : public AppFixture {
protected:
    MenuFixture() : AppFixture(QSize(640, 480)) {}
    void SetUp() override;

    // The main menu loaded and shown, the hub open over it.
    void openHub();
    // The main menu loaded, then hidden behind `id` (as the About label does).
    void openFromMenu(shell::WindowId id);
    // A stand-in window in `id`'s row.
    static void standin(shell::WindowId id);

    FakeAgent agent{clock};
    FakeSoundService sound{&clock};
    FakeMediaPlayer player;
    FakeFileDialog fileDialog;

private:
    void openMenu();
    // Events run; the fakes forget what happened so far.
    void settled();
};

} // namespace testing_support
