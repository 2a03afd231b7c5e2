/*
 * Gives the program one mascot service to call: the installed agent service when there is one, and
 * otherwise a built-in object that loads nothing and shows nothing. That object reports US
 * English, kNowhere for its position and disabled audio. icon() builds the mascot's head picture
 * from the agent's drag icon and falls back to the first head frame in the media tree.
 */
#include "mascot/agent.h"

#include "platform/core/services.h"
#include "shell/medianames.h"
#include "shell/picture.h"

namespace mascot {

namespace {

// The mascot of a run that has no mascot service.
class AbsentAgent final : public platform::AgentService {
public:
    bool charactersLoad(const QString &, const QString &) override { return false; }
    QString characterId() const override { return {}; }
    bool isLoaded() const override { return false; }

    void setLanguageId(int) override {}
    int languageId() const override { return platform::kLanguageUsEnglish; }
    void setAutoPopupMenu(bool) override {}
    bool autoPopupMenu() const override { return false; }

    void play(const QString &) override {}
    void speak(const QString &) override {}
    void moveTo(int, int, int) override {}
    void show(bool) override {}
    void hide(bool) override {}
    void stop() override {}

    int left() const override { return kNowhere; }
    void setLeft(int) override {}
    int top() const override { return kNowhere; }
    void setTop(int) override {}
    bool visible() const override { return false; }

    void commandsAdd(const QString &, const QString &, const QString &, bool, bool) override {}
    void commandsRemoveAll() override {}
    int commandCount() const override { return 0; }

    // No audio output: the channel is never free, as with an unusable one.
    int audioOutputStatus() const override { return platform::kAudioDisabled; }

    void setPropertySheetVisible(bool) override {}
    bool propertySheetVisible() const override { return false; }

    void hideByUser() override {}
    void showByUser() override {}

    QImage dragIcon() const override { return {}; }
};

} // namespace

platform::AgentService &agent()
{
    // The service is looked up on each call, so one installed later takes the place of the absent
    // one.
    if (platform::AgentService *installed = platform::services().agent)
        return *installed;
    // Holds nothing, so one serves every run.
    static AbsentAgent absent;
    return absent;
}

QPixmap icon()
{
    QPixmap head = QPixmap::fromImage(agent().dragIcon());
    if (head.isNull())
        head = mediapicture(media::headFrame(0));
    // A null picture is returned as it is; any other head is stretched to 32 by 32 without keeping
    // its aspect ratio.
    return head.isNull() ? head : head.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace mascot
