// The property sheet and the settings it keeps.
#include "agentfixture.h"

#include "platform/agent/agentpropertysheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

using namespace platform;
using agenttest::AgentTest;
using agenttest::MemoryStore;

// Saves one set of values and reads it back equal. Then it writes out-of-range values straight
// under the key and checks that load clamps them to their limits, drops an unknown voice, and
// falls back to Key_1 for an empty key text.
TEST(AgentSettings, KeptUnderThePlatformKeyAndReadBackInRange)
{
    MemoryStore store;
    // An empty store gives all defaults; a null store is checked only through its listening key,
    // Qt::Key_1.
    EXPECT_EQ(AgentSettings::load(&store), AgentSettings{}) << "defaults when nothing is kept";
    EXPECT_EQ(AgentSettings::load(nullptr).listeningKey, int(Qt::Key_1));

    AgentSettings s;
    s.voice = "rms";
    s.speedPercent = 150;
    s.pitchHz = 120;
    s.listeningKey = Qt::Key_F5;
    s.listeningTips = false;
    ASSERT_TRUE(s.save(&store));
    EXPECT_EQ(AgentSettings::load(&store), s);
    // The listening key is stored as its name text, here read straight from the machine hive.
    EXPECT_EQ(store.readString(Hive::Machine, "Software\\Zorbelle\\Platform\\Agent", "ListeningKey"), "F5");

    // Values written by hand are brought into range; an unknown voice is dropped.
    const QString key = platformKey("Agent");
    // 5000 is above kMaxSpeed and 3 is below kMinPitch, so each must come back as the nearest
    // limit.
    store.writeDword(Hive::Machine, key, "Speed", 5000);
    store.writeDword(Hive::Machine, key, "Pitch", 3);
    store.writeString(Hive::Machine, key, "Voice", "nonesuch");
    store.writeString(Hive::Machine, key, "ListeningKey", "");
    const AgentSettings read = AgentSettings::load(&store);
    EXPECT_EQ(read.speedPercent, AgentSettings::kMaxSpeed);
    EXPECT_EQ(read.pitchHz, AgentSettings::kMinPitch);
    EXPECT_EQ(read.voice, "");
    EXPECT_EQ(read.listeningKey, int(Qt::Key_1));
    // With the voice emptied, speechParams falls back to the voice it is given, here "awb".
    EXPECT_EQ(read.speechParams("awb").voice, "awb") << "no voice chosen: the character's own";
}

// Opens the sheet and checks it fits on the screen and each control's accessible name matches its
// object name. It then confirms changes with OK and checks they reach the agent, the store and a
// freshly made agent; a later Cancel leaves the speed as OK saved it.
TEST_F(AgentTest, PropertySheetOpensOnTheScreenAndKeepsWhatTheTeacherChose)
{
    EXPECT_FALSE(agent->propertySheetVisible());
    agent->setPropertySheetVisible(true);
    ASSERT_TRUE(agent->propertySheetVisible());
    auto *sheet = screen.findChild<AgentPropertySheet *>("PropertySheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(screen.geometry().contains(sheet->geometry()));
    for (const char *name : {"CboVoice", "SldSpeed", "SpnPitch", "KeyListening", "ChkListeningTips", "CmdOK"}) {
        QWidget *w = sheet->findChild<QWidget *>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->accessibleName(), name);
    }
    auto *voiceBox = sheet->findChild<QComboBox *>("CboVoice");
    // findData finds the voice by its item data, not by the text shown.
    voiceBox->setCurrentIndex(voiceBox->findData("awb"));
    sheet->findChild<QSlider *>("SldSpeed")->setValue(80);
    sheet->findChild<QCheckBox *>("ChkListeningTips")->setChecked(false);
    sheet->findChild<QPushButton *>("CmdOK")->click();
    EXPECT_FALSE(agent->propertySheetVisible());
    EXPECT_EQ(agent->settings().voice, "awb");
    EXPECT_EQ(agent->settings().speedPercent, 80);
    const AgentSettings kept = AgentSettings::load(&store);
    EXPECT_EQ(kept, agent->settings());

    // A new service on the same store starts with them.
    makeAgent();
    // makeAgent builds a new service over the same store, so its settings come from what OK saved.
    EXPECT_EQ(agent->settings(), kept);

    // Cancel keeps nothing.
    agent->setPropertySheetVisible(true);
    // The sheet is looked up again after reopening rather than reusing the pointer found before
    // makeAgent.
    sheet = screen.findChild<AgentPropertySheet *>("PropertySheet");
    sheet->findChild<QSlider *>("SldSpeed")->setValue(190);
    sheet->findChild<QPushButton *>("CmdCancel")->click();
    // 190 only ever reached the slider; Cancel leaves the applied speed at the 80 kept by OK.
    EXPECT_EQ(agent->settings().speedPercent, 80);
}
