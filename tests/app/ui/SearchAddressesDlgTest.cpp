// The "按IP搜索" box as the user drives it from the main window's context
// menu: what it refuses with which message, and the addresses every list
// page is handed when it accepts.
#include "CPorticoDlg.h"
#include "CSearchAddressesDlg.h"
#include "DialogItems.h"
#include "MainWindowFixture.h"
#include "PlainPageRegistrations.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// A list page that only keeps what it is asked to search.
class RecordingPage : public IListPage
{
public:
    // The pages share one vector that belongs to the test, so it must outlive them.
    explicit RecordingPage(std::vector<QList<quint32>> *searched) : searched(searched) {}
    // The widget is a member of the page, not a heap object, so the page has to be destroyed
    // before the parent, which would otherwise delete its child.
    void Create(QWidget *parent) override { widget.setParent(parent); }
    QWidget *Widget() override { return &widget; }
    void OnSearch() override {}
    void SearchAddresses(const QList<quint32> &addresses) override
    {
        // One entry is added per call, so the vector's size tells how many times pages were asked
        // to search.
        searched->push_back(addresses);
    }

private:
    QWidget widget;
    std::vector<QList<quint32>> *searched;
};

class SearchAddressesDlgTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start("[System]\nrefreshtime=7\n");
    }

    static void Type(QWidget *dialog, const QString &text)
    {
        auto *edit =
            qobject_cast<QLineEdit *>(GetDlgItem(dialog, CSearchAddressesDlg::IDC_ADDRESSES));
        // Select all and Backspace clear what an earlier case left, because one dialog serves
        // several cases. Real key events are used so that the text takes the same path as a user's
        // typing.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static void Click(QWidget *dialog, int id)
    {
        QTest::mouseClick(qobject_cast<QPushButton *>(GetDlgItem(dialog, id)), Qt::LeftButton);
    }
};

TEST_F(SearchAddressesDlgTest, RefusesWhatItCannotSearchAndStaysOpen)
{
    struct Case {
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {u"10.0.0.0/21"_s, u"提示|地址太多，一次最多搜索1024个地址（/22）!|40"_s},
        {u"10.77.2.9-10.77.2.1"_s, u"提示|起始IP不能大于结束IP!|40"_s},
        {u"239.255.255.250"_s, u"提示|只能搜索单播地址!|40"_s},
        {u"10.77.2"_s, u"提示|请输入正确的IP地址、IP范围或网段!|40"_s},
    };
    // Shown with show and not exec, so that the loop below keeps control and can see that the box
    // is still open after each refusal.
    CSearchAddressesDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"按IP搜索"_s);
    for (const Case &c : cases) {
        // Cleared for each case, since the comparison expects exactly one box.
        messages.clear();
        Type(&dialog, c.typed);
        Click(&dialog, CSearchAddressesDlg::IDC_OK);
        EXPECT_EQ(messages, QStringList{c.message}) << c.typed.toStdString();
        EXPECT_TRUE(dialog.isVisible()) << c.typed.toStdString();
        EXPECT_TRUE(dialog.addresses.isEmpty());
    }
}

TEST_F(SearchAddressesDlgTest, TheContextMenuHandsTheRangeToEveryListPage)
{
    // Declared before the window, whose pages keep a pointer to it, so that it is destroyed after
    // them.
    std::vector<QList<quint32>> searched;
    CPorticoDlg window(PlainPageRegistrations(
        [&searched](int) { return std::make_unique<RecordingPage>(&searched); }));
    window.show();
    QAction *action = nullptr;
    for (QAction *candidate : window.actions()) {
        if (candidate->text() == u"按IP搜索(&I)..."_s)
            action = candidate;
    }
    ASSERT_TRUE(action);

    // trigger blocks in the box's modal loop, so the typing has to be queued first; it then runs
    // inside that loop, when the box is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *box = dynamic_cast<CSearchAddressesDlg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        Type(box, u"10.77.2.254 - 10.77.3.1"_s);
        Click(box, CSearchAddressesDlg::IDC_OK);
    });
    action->trigger();
    const QList<quint32> expected = {0x0A4D02FE, 0x0A4D02FF, 0x0A4D0300, 0x0A4D0301};
    // With equal sizes and equal contents, no page was left out.
    ASSERT_EQ(searched.size(), window.listPages.size());
    for (const QList<quint32> &addresses : searched)
        EXPECT_EQ(addresses, expected);

    searched.clear();
    QTimer::singleShot(0, [] {
        auto *box = dynamic_cast<CSearchAddressesDlg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        // A valid address is typed, so the empty result below comes from Cancel and not from a
        // refusal.
        Type(box, u"10.77.2.1"_s);
        Click(box, CSearchAddressesDlg::IDC_CANCEL);
    });
    action->trigger();
    EXPECT_TRUE(searched.empty());
}

} // namespace
