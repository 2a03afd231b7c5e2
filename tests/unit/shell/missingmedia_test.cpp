// A picture or recording a window asks for and cannot load is named once on
// stderr, with the window; the window goes on without it.
#include "shell/mediaroot.h"
#include "shell/picture.h"
#include "shell/recording.h"
#include "shell/runstate.h"
#include "support/appfixture.h"
#include "support/fakesound.h"

#include "platform/forms/form.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>

using namespace testing_support;

namespace {

// A window that shows a picture of the tree from its Load event.
class PictureForm final : public platform::Form {
public:
    // The picture name is kept as given, relative to the media root, and is only resolved when the
    // window loads.
    PictureForm(const QString &name, QString picture) : Form(name), picture_(std::move(picture)) {}
    bool loadedPicture = false;

protected:
    void onLoad() override
    {
        // mediapicture resolves the name under the run's media root; a null pixmap means the file
        // could not be loaded. loadedPicture records the outcome so a test can check that the
        // window still loaded and showed.
        const QPixmap p = mediapicture(picture_);
        loadedPicture = !p.isNull();
        setPicture(p);
    }

private:
    QString picture_;
};

class MissingMedia : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The fake sound service must be installed before any recording is played, so that
        // playrecording reaches it and not a real device.
        platform::services().sound = &sound;
        registerCdDrive();
        putMarker();
        // The media root is set directly, so these tests never run the drive search; every
        // resolved name starts with D:\.
        shell::run().mediaroot = QStringLiteral("D:\\");
        desktop->showHost();
        QApplication::setActiveWindow(desktop->host());
        // A 4x4 BMP is built in memory and stored as here.bmp. Of the two pictures the tests ask
        // for, only this one exists; gone.bmp is never written.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bmp;
        QBuffer out(&bmp);
        out.open(QIODevice::WriteOnly);
        image.save(&out, "BMP");
        putFile(QStringLiteral("oxel files\\art\\here.bmp"), bmp);
    }
    // What `run` says on stderr.
    template <typename F>
    std::string said(F run)
    {
        // gtest allows only one stderr capture at a time, so calls to said must not be nested.
        testing::internal::CaptureStderr();
        run();
        return testing::internal::GetCapturedStderr();
    }
    static int count(const std::string &text, const std::string &part)
    {
        int n = 0;
        // The search restarts one character after each match, so overlapping matches count: "aa"
        // in "aaa" gives 2.
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    FakeSoundService sound{&clock};
};

} // namespace

TEST_F(MissingMedia, APictureAskedForAtLoadIsNamedOnceWithItsWindow)
{
    PictureForm gone(QStringLiteral("frmgone"), QStringLiteral("oxel files\\art\\gone.bmp"));
    PictureForm here(QStringLiteral("frmhere"), QStringLiteral("oxel files\\art\\here.bmp"));
    const std::string text = said([&] {
        here.show(); // the active window is another one while frmgone loads
        gone.show();
        gone.unload();
        gone.show(); // asked for again at the next load
        here.unload();
        here.show();
    });
    EXPECT_TRUE(gone.isVisible()) << "the window goes on";
    EXPECT_FALSE(gone.loadedPicture);
    EXPECT_TRUE(here.loadedPicture);
    // The window loads twice but the missing picture is named only once. The longer match shows
    // that the message carries the root-resolved path and the window's name.
    EXPECT_EQ(count(text, "oxel files\\art\\gone.bmp"), 1) << text;
    EXPECT_EQ(count(text, "D:\\oxel files\\art\\gone.bmp\" (window frmgone)"), 1) << text;
    EXPECT_EQ(count(text, "here.bmp"), 0) << text;
}

TEST_F(MissingMedia, ARecordingThatCannotBePlayedIsNamedOnceWithTheActiveWindow)
{
    PictureForm front(QStringLiteral("frmfront"), QStringLiteral("oxel files\\art\\here.bmp"));
    front.show();
    // The recording message names the active window, so frmfront must be active before anything is
    // played.
    ASSERT_TRUE(front.isActiveForm());
    sound.setMissing(QStringLiteral("D:\\oxel files\\shared\\gone.wav"));
    const std::string text = said([&] {
        playrecording(QStringLiteral("oxel files\\shared\\gone.wav"));
        playrecording(QStringLiteral("oxel files\\shared\\gone.wav"));
        playrecording(QStringLiteral("oxel files\\shared\\here.wav"));
    });
    EXPECT_EQ(count(text, "recording \"D:\\oxel files\\shared\\gone.wav\" (window frmfront)"), 1) << text;
    EXPECT_EQ(count(text, "here.wav"), 0) << text;
    // Only the recording that could be played is listed; neither failed attempt leaves an entry.
    EXPECT_EQ(sound.played(), QStringList{QStringLiteral("D:\\oxel files\\shared\\here.wav")});
}

// The names already given belong to the run: a fresh run names them again.
TEST_F(MissingMedia, AFreshRunNamesAMissingFileAgain)
{
    sound.setMissing(QStringLiteral("D:\\oxel files\\shared\\gone.wav"));
    const auto play = [&] {
        // Returns how often gone.wav was named during a single playrecording call.
        return count(said([] { playrecording(QStringLiteral("oxel files\\shared\\gone.wav")); }), "gone.wav");
    };
    EXPECT_EQ(play(), 1);
    EXPECT_EQ(play(), 0);
    shell::resetrun();
    shell::run().mediaroot = QStringLiteral("D:\\");
    EXPECT_EQ(play(), 1);
}
