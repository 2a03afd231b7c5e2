// The mascot as the windows reach it: the installed service, or a mascot
// that is never there.
#include "mascot/agent.h"

#include "platform/core/services.h"
#include "support/fakeagent.h"
#include "support/virtualscheduler.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class AgentFront : public ::testing::Test {
protected:
    void SetUp() override { saved = services(); }
    void TearDown() override { installServices(saved); }
    Services saved;
};

TEST_F(AgentFront, IsTheInstalledServiceWhenThereIsOne)
{
    testing_support::VirtualScheduler clock;
    testing_support::FakeAgent fake{clock};
    services().agent = &fake;
    EXPECT_EQ(&mascot::agent(), &fake);
}

// Without a service the windows' questions get the answers of a mascot that
// is not there: nothing waits on its voice, nothing meets it on the screen.
TEST_F(AgentFront, WithoutAServiceIsAMascotThatIsNeverThere)
{
    services().agent = nullptr;
    AgentService &absent = mascot::agent();
    absent.setLeft(100);
    absent.setTop(100);
    absent.show();
    absent.speak(QStringLiteral("hello"));
    absent.commandsAdd(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("...a..."));
    EXPECT_FALSE(absent.visible());
    EXPECT_EQ(absent.left(), mascot::kNowhere);
    EXPECT_EQ(absent.top(), mascot::kNowhere);
    EXPECT_NE(absent.audioOutputStatus(), kAudioFree) << "its channel is never free";
    EXPECT_NE(absent.audioOutputStatus(), kAudioListening);
    EXPECT_EQ(absent.commandCount(), 0);
    EXPECT_TRUE(absent.dragIcon().isNull());
    EXPECT_EQ(&mascot::agent(), &absent) << "one absent mascot for the whole run";
}

} // namespace
