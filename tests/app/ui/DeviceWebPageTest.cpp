/*
 * Double-clicks rows of a device list and follows the address to the browser launch, the message
 * box and the clipboard. The launch hook records each attempt and reports success or failure as
 * the test chooses. Together the tests cover a browser that starts, one that does not, a refused
 * address and a missing selection.
 */
#include "DeviceWebPage.h"
#include "BrowserLaunch.h"
#include "CPlainListCtrl.h"
#include "ListCtrlTestSupport.h"
#include "MainWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kIpColumn = 1;
constexpr int kPortColumn = 2;
// A known text on the clipboard lets a test tell "nothing copied" from "address copied".
const QString kUntouched = u"clipboard before"_s;

// A page with a device list whose double click opens the row's page, as the list pages do;
// the browser launch is captured, and a browser starts only while `browserStarts` is true.
class DeviceWebPageTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The returned flag stands for whether a browser started; returning false leads to the
        // message and the copied address.
        platform::SetBrowserLaunchHook([this](const QString &program, const QString &url) {
            launches << program + u'|' + url;
            return browserStarts;
        });
        list = new CPlainListCtrl(&page);
        AddColumns(*list, 3);
        // The second row has port 0, which makes its address one that must be refused.
        AddRows(*list, {{u"camera 1"_s, u"10.77.1.2"_s, u"80"_s},
                        {u"camera 2"_s, u"10.77.1.3"_s, u"0"_s}});
        QObject::connect(list, &CPlainListCtrl::listDoubleClicked, list,
                         [this] { OpenSelectedDevicePage(*list, kIpColumn, kPortColumn); });
        page.resize(800, 400);
        list->resize(800, 400);
        // The page is shown with a fixed size so that the rows have real rectangles to click in.
        page.show();
        QGuiApplication::clipboard()->setText(kUntouched);
    }
    void TearDown() override
    {
        platform::SetBrowserLaunchHook(nullptr);
        MainWindowFixture::TearDown();
    }

    void DoubleClickRow(int row)
    {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // list itself.
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QWidget page;
    // Owned by the page as its child.
    CPlainListCtrl *list = nullptr;
    QStringList launches;
    bool browserStarts = true;
};

TEST_F(DeviceWebPageTest, AStartedBrowserGetsTheAddressAndNothingIsShown)
{
    DoubleClickRow(0);
    EXPECT_EQ(launches, QStringList{u"|http://10.77.1.2:80"_s});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kUntouched);
}

TEST_F(DeviceWebPageTest, WithoutABrowserTheAddressIsShownAndCopied)
{
    browserStarts = false;
    DoubleClickRow(0);
    EXPECT_EQ(launches, QStringList{u"|http://10.77.1.2:80"_s});
    EXPECT_EQ(
        messages,
        QStringList{u"提示|无法启动浏览器，设备地址已复制到剪贴板：\nhttp://10.77.1.2:80|40"_s});
    // The box belongs to the page holding the list.
    EXPECT_EQ(messageOwners, QList<QWidget *>{&page});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"http://10.77.1.2:80"_s);
}

TEST_F(DeviceWebPageTest, ARefusedAddressIsShownButNeitherOpenedNorCopied)
{
    DoubleClickRow(1);
    // The launch would have succeeded here, so an empty list means the address was refused before
    // any attempt.
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_EQ(messages, QStringList{u"提示|设备地址无效，无法打开：\nhttp://10.77.1.3:0|40"_s});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kUntouched);
}

TEST_F(DeviceWebPageTest, WithoutASelectedRowNothingHappens)
{
    // With launches set to fail, a stray attempt would show up both as a launch and as a message.
    // The function is called directly because a double click would select a row.
    browserStarts = false;
    OpenSelectedDevicePage(*list, kIpColumn, kPortColumn);
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
