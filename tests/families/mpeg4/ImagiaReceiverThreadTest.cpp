// The MPEG4 receiver when the system cannot give it a thread: the page is told
// in the skinned box, the screenshot run answers that box, and the receiver
// goes on without a thread. No socket is bound and nothing is sent.
#include "CSearchChannels.h"
#include "ImagiaReceiver.h"
#include "ImagiaTestWindow.h"
#include "ImagiaThreadFailureBox.h"
#include "ScreenshotRun.h"
#include "SkinKit.h"

#include <QStringList>
#include <QWidget>
#include <cerrno>
#include <gtest/gtest.h>
#include <system_error>

using namespace Qt::StringLiterals;

namespace
{

class ImagiaReceiverThreadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ImagiaReceiver::SetThreadStarter([this](ImagiaReceiver *receiver) -> std::thread {
            starts.push_back(receiver);
            throw std::system_error(EAGAIN, std::generic_category());
        });
    }
    void TearDown() override
    {
        ImagiaReceiver::SetThreadStarter(nullptr);
        platform::skin::SetMessageBoxHook({});
        CSearchChannels::ReleaseInstance();
    }

    ImagiaTestWindow window;
    QWidget page;
    std::vector<ImagiaReceiver *> starts;
};

TEST_F(ImagiaReceiverThreadTest, AThreadThatCannotStartIsReportedToThePage)
{
    QStringList messages;
    platform::skin::SetMessageBoxHook([&messages, this](QWidget *owner, const QString &text,
                                                        const QString &caption, unsigned flags) {
        EXPECT_EQ(owner, &page);
        messages << caption + u'|' + text + u'|' + QString::number(flags, 16);
        return platform::skin::kResultOk;
    });
    ImagiaReceiver receiver(window, ImagiaThreadFailureBox(&page));
    receiver.InitSearchNetwork();
    EXPECT_EQ(starts, std::vector<ImagiaReceiver *>{&receiver});
    EXPECT_EQ(messages, QStringList{u"提示|Create search thread failed|10"_s});
    receiver.Stop();
}

TEST_F(ImagiaReceiverThreadTest, TheScreenshotRunAnswersTheFailureOnStandardError)
{
    ScreenshotRun run(ScreenshotOptions{u"unused"_s, {}});
    ImagiaReceiver receiver(window, ImagiaThreadFailureBox(&page));
    testing::internal::CaptureStderr();
    receiver.InitSearchNetwork();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(QString::fromStdString(written), u"提示: Create search thread failed\n"_s);
    receiver.Stop();
}

} // namespace
