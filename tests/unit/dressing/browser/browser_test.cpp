#include "support/menufixture.h"

#include "dressing/browser/browsercontent.h"
#include "dressing/browser/frmbrowser.h"
#include "platform/forms/htmlview.h"

#include <QTextBrowser>

#include <algorithm>

using namespace dressing;

using namespace testing_support;
using shell::WindowId;

namespace {

class BrowserTest : public MenuFixture {
protected:
    frmbrowserForm &open()
    {
        openFromMenu(frmbrowserForm::windowid);
        return static_cast<frmbrowserForm &>(shell::window(frmbrowserForm::windowid));
    }
};

// Over several rounds on virtual time the caption grows to 176 characters
// and shrinks to 7, never past either.
TEST_F(BrowserTest, TheCaptionScrollsBetweenItsBounds)
{
    auto &browser = open();
    int longest = 0, shortest = 1000;
    for (int tick = 0; tick < 800; ++tick) {
        driver->advanceMs(50);
        const int n = int(browser.caption().size());
        longest = std::max(longest, n);
        shortest = std::min(shortest, n);
    }
    EXPECT_EQ(longest, frmbrowserForm::kLongestCaption);
    EXPECT_EQ(shortest, frmbrowserForm::kShortestCaption);
}

// Local pages open inside, an internet link goes to the user's browser
// once the user agrees,
// and the back button returns one page (nothing happens on the first).
TEST_F(BrowserTest, LocalLinksStayInsideInternetLinksGoOutAndBackReturns)
{
    putFile(sitestart(), QByteArrayLiteral("<a href=\"parents.html\">p</a> <a href=\"https://kestrune.example/\">w</a>"));
    putFile(QStringLiteral("oxel files\\site\\parents.html"), QByteArrayLiteral("<p>For parents</p>"));
    auto &browser = open();
    platform::HtmlView *view = browser.view();
    QList<QUrl> outside;
    view->openexternal = [&outside](const QUrl &url) { outside << url; };
    const QUrl start = view->source();
    ASSERT_TRUE(start.isLocalFile());

    // A link outside the offline pages asks first, naming the address; No
    // keeps the child in the program, Yes opens the browser.
    const struct {
        const char *link;
        platform::MsgResult answer;
        bool opened;
    } cases[] = {
        {"https://kestrune.example/", platform::MsgResult::No, false},
        {"mailto:hello@kestrune.example", platform::MsgResult::No, false},
        {"https://kestrune.example/", platform::MsgResult::Yes, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        outside.clear();
        messageBox.shown.clear();
        messageBox.answers = {c.answer};
        Q_EMIT view->browser()->anchorClicked(QUrl(QString::fromLatin1(c.link)));
        ASSERT_EQ(messageBox.shown.size(), 1);
        EXPECT_EQ(messageBox.shown[0].text,
                  QStringLiteral("Open %1 in your web browser?").arg(QString::fromLatin1(c.link)));
        EXPECT_EQ(messageBox.shown[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(outside, c.opened ? QList<QUrl>{QUrl(QString::fromLatin1(c.link))} : QList<QUrl>{});
        EXPECT_EQ(view->source(), start);
    }
    messageBox.shown.clear();

    Q_EMIT view->browser()->anchorClicked(QUrl(QStringLiteral("parents.html")));
    EXPECT_TRUE(view->source().path().endsWith(QStringLiteral("parents.html")));
    driver->click(QStringLiteral("Command1"));
    EXPECT_EQ(view->source(), start);
    driver->click(QStringLiteral("Command1"));
    EXPECT_EQ(view->source(), start);
    EXPECT_TRUE(messageBox.shown.isEmpty()); // local pages open without a question
}

} // namespace
