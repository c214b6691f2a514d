#include "CPasswordsDlg.h"
#include "CPorticoDlg.h"
#include "CredentialStore.h"
#include "DhCredentials.h"
#include "DialogItems.h"
#include "FuhoCredentials.h"
#include "HxwsCredentials.h"
#include "MainWindowFixture.h"
#include "MemoryCredentialStore.h"
#include "OnvifCredentials.h"
#include "PlainPageRegistrations.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// A store that refuses to write or remove the entries named in `refused`.
class RefusingStore : public platform::MemoryCredentialStore
{
public:
    bool write(const QString &key, const QString &secret) override
    {
        // The key is checked first, so a refused write leaves the old entry untouched.
        return !refused.contains(key) && MemoryCredentialStore::write(key, secret);
    }
    bool remove(const QString &key) override
    {
        return !refused.contains(key) && MemoryCredentialStore::remove(key);
    }

    // May be changed while a dialog is open, which lets a test refuse one OK and accept the next.
    QSet<QString> refused;
};

// The system's store when no Secret Service runs: it cannot be reached and refuses every change.
class UnreachableStore : public platform::MemoryCredentialStore
{
public:
    // Reading is not overridden, so a test can still ask this store whether anything got in.
    bool reachable() override { return false; }
    bool write(const QString &, const QString &) override { return false; }
    bool remove(const QString &) override { return false; }
};

const QString kDeviceKey = QString::fromUtf16(platform::kDefaultDevicePasswordKey);
const QString kHxwsKey = QString::fromUtf16(platform::kDefaultHxwsPasswordKey);
const QString kDhUserKey = QString::fromUtf16(platform::kDhDeviceUserKey);
const QString kDhPasswordKey = QString::fromUtf16(platform::kDhDevicePasswordKey);
const QString kOnvifPasswordKey = QString::fromUtf16(platform::kOnvifDevicePasswordKey);

// The fields the program's families ask for, in navigation order, each with its control id.
std::vector<CredentialField> ProgramFields()
{
    return {
        {kDeviceKey, u"智慧型设备密码：", true, {}},
        {kHxwsKey, u"专用型设备密码：", true, {}},
        {kDhUserKey, u"大华设备用户名：", false, u"admin"_s},
        {kDhPasswordKey, u"大华设备密码：", true, {}},
        {QString::fromUtf16(platform::kOnvifDeviceUserKey), u"ONVIF用户名：", false, u"admin"_s},
        {kOnvifPasswordKey, u"ONVIF密码：", true, {}},
    };
}
constexpr int kDevicePasswordId = CPasswordsDlg::kFirstFieldId;
constexpr int kHxwsPasswordId = CPasswordsDlg::kFirstFieldId + 1;
constexpr int kDhUserId = CPasswordsDlg::kFirstFieldId + 2;
constexpr int kDhPasswordId = CPasswordsDlg::kFirstFieldId + 3;
constexpr int kOnvifUserId = CPasswordsDlg::kFirstFieldId + 4;
constexpr int kOnvifPasswordId = CPasswordsDlg::kFirstFieldId + 5;

class PasswordsDlgTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start("[System]\nrefreshtime=7\n");
        // Must be in place before a test builds its dialog, which reads the store when it opens.
        platform::SetCredentialStore(store);
    }
    void TearDown() override
    {
        // Uninstalled before the rest is released, so that a later test does not meet this store's
        // entries.
        platform::SetCredentialStore(nullptr);
        MainWindowFixture::TearDown();
    }

    static QLineEdit *Edit(const QWidget *dialog, int id)
    {
        return qobject_cast<QLineEdit *>(GetDlgItem(dialog, id));
    }
    static void Click(const QWidget *dialog, int id)
    {
        QTest::mouseClick(qobject_cast<QPushButton *>(GetDlgItem(dialog, id)), Qt::LeftButton);
    }
    // Selects the whole text of the field, deletes it and types `text`.
    static void Retype(const QWidget *dialog, int id, const QString &text)
    {
        QLineEdit *edit = Edit(dialog, id);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // An empty text types nothing and so leaves the field cleared.
        QTest::keyClicks(edit, text);
    }
    void Store(const QString &key, const QString &secret)
    {
        // Goes through the refusing write, so a key must not be in `refused` while its entry is
        // being prepared.
        ASSERT_TRUE(store->write(key, secret));
    }

    // Held here as well as by the platform layer, so the test can read it after the dialog has
    // closed.
    std::shared_ptr<RefusingStore> store = std::make_shared<RefusingStore>();
};

TEST_F(PasswordsDlgTest, OpeningShowsTheStoredEntries)
{
    Store(kDeviceKey, u"smart-1"_s);
    Store(kHxwsKey, u"专用 2"_s);
    Store(kDhPasswordKey, u"dh-3"_s);
    Store(kOnvifPasswordKey, u"onvif-4"_s);
    struct Row {
        int id;
        QString label;
        QLineEdit::EchoMode echo;
        QString shown;
    };
    const Row rows[] = {
        {kDevicePasswordId, u"智慧型设备密码："_s, QLineEdit::Password, u"smart-1"_s},
        {kHxwsPasswordId, u"专用型设备密码："_s, QLineEdit::Password, u"专用 2"_s},
        // No stored user name: the field is empty, which stands for "admin".
        {kDhUserId, u"大华设备用户名："_s, QLineEdit::Normal, QString()},
        {kDhPasswordId, u"大华设备密码："_s, QLineEdit::Password, u"dh-3"_s},
        {kOnvifUserId, u"ONVIF用户名："_s, QLineEdit::Normal, QString()},
        {kOnvifPasswordId, u"ONVIF密码："_s, QLineEdit::Password, u"onvif-4"_s},
    };

    CPasswordsDlg dialog(ProgramFields());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"默认密码"_s);
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), std::size(rows));
    for (size_t index = 0; index < std::size(rows); ++index) {
        const Row &row = rows[index];
        QLineEdit *edit = Edit(&dialog, row.id);
        ASSERT_TRUE(edit) << row.id;
        EXPECT_EQ(labels[index]->text(), row.label);
        EXPECT_EQ(labels[index]->y(), edit->y()) << row.id;
        EXPECT_EQ(edit->echoMode(), row.echo) << row.id;
        EXPECT_EQ(edit->text(), row.shown) << row.id;
    }
    const auto *ok = qobject_cast<QPushButton *>(GetDlgItem(&dialog, CPasswordsDlg::IDC_OK));
    const auto *cancel =
        qobject_cast<QPushButton *>(GetDlgItem(&dialog, CPasswordsDlg::IDC_CANCEL));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->text(), u"确定"_s);
    EXPECT_EQ(cancel->text(), u"取消"_s);
    EXPECT_GT(ok->y(), Edit(&dialog, kDhPasswordId)->geometry().bottom());
    EXPECT_EQ(GetDlgItem(&dialog, CPasswordsDlg::IDC_STORE_NOTICE), nullptr);
    EXPECT_EQ(GetDlgItem(&dialog, CPasswordsDlg::IDC_KEEP_IN_MEMORY), nullptr);
}

TEST_F(PasswordsDlgTest, WithoutAStoreTheBoxSaysSoAndKeepsThePasswordsInMemoryWhenAsked)
{
    auto unreachable = std::make_shared<UnreachableStore>();
    platform::SetCredentialStore(unreachable);

    CPasswordsDlg dialog(ProgramFields());
    dialog.show();
    const auto *notice =
        qobject_cast<QLabel *>(GetDlgItem(&dialog, CPasswordsDlg::IDC_STORE_NOTICE));
    auto *keep = qobject_cast<QCheckBox *>(GetDlgItem(&dialog, CPasswordsDlg::IDC_KEEP_IN_MEMORY));
    ASSERT_TRUE(notice && keep);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(u"无法连接系统的密码存储"_s));
    EXPECT_TRUE(keep->isVisible());
    EXPECT_FALSE(keep->isChecked());
    const auto *ok = GetDlgItem(&dialog, CPasswordsDlg::IDC_OK);
    EXPECT_GT(keep->y(), notice->geometry().bottom());
    EXPECT_GT(ok->y(), keep->geometry().bottom());
    EXPECT_LE(ok->geometry().bottom(), dialog.height());

    // Not asked to keep them in memory: the store refuses, as before.
    Retype(&dialog, kDhUserId, u"admin"_s);
    Retype(&dialog, kDhPasswordId, u"camsim"_s);
    Click(&dialog, CPasswordsDlg::IDC_OK);
    EXPECT_EQ(messages, QStringList({u"提示|密码保存失败!|10"_s}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(platform::SecretsKeptInMemoryForThisRun());

    QTest::mouseClick(keep, Qt::LeftButton);
    Click(&dialog, CPasswordsDlg::IDC_OK);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(platform::SecretsKeptInMemoryForThisRun());
    EXPECT_EQ(platform::ReadSecret(kDhUserKey), u"admin"_s);
    EXPECT_EQ(platform::ReadSecret(kDhPasswordKey), u"camsim"_s);
    EXPECT_FALSE(unreachable->read(kDhPasswordKey).has_value());

    // Opened again, the box shows what memory holds and says how long it lasts.
    CPasswordsDlg again(ProgramFields());
    again.show();
    EXPECT_EQ(Edit(&again, kDhPasswordId)->text(), u"camsim"_s);
    const auto *memoryNotice =
        qobject_cast<QLabel *>(GetDlgItem(&again, CPasswordsDlg::IDC_STORE_NOTICE));
    ASSERT_TRUE(memoryNotice);
    EXPECT_TRUE(memoryNotice->text().contains(u"本次运行的内存"_s));
    EXPECT_EQ(GetDlgItem(&again, CPasswordsDlg::IDC_KEEP_IN_MEMORY), nullptr);
    Retype(&again, kDhPasswordId, u"changed"_s);
    Click(&again, CPasswordsDlg::IDC_OK);
    EXPECT_EQ(platform::ReadSecret(kDhPasswordKey), u"changed"_s);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(PasswordsDlgTest, OkStoresEveryFieldAndAnEmptyFieldRemovesItsEntry)
{
    struct FieldCase {
        int id;
        QString key;
        std::optional<QString> stored;
        QString typed;
        std::optional<QString> expected;
    };
    const FieldCase cases[] = {
        {kDevicePasswordId, kDeviceKey, u"old-smart"_s, u"new smart"_s, u"new smart"_s},
        {kHxwsPasswordId, kHxwsKey, std::nullopt, u"Hx9!"_s, u"Hx9!"_s},
        {kDhUserId, kDhUserKey, u"root"_s, QString(), std::nullopt},
        {kDhPasswordId, kDhPasswordKey, u"old-dh"_s, u"new-dh"_s, u"new-dh"_s},
    };
    for (const FieldCase &c : cases) {
        if (c.stored)
            Store(c.key, *c.stored);
    }

    CPasswordsDlg dialog(ProgramFields());
    dialog.show();
    for (const FieldCase &c : cases)
        Retype(&dialog, c.id, c.typed);
    Click(&dialog, CPasswordsDlg::IDC_OK);

    for (const FieldCase &c : cases)
        EXPECT_EQ(store->read(c.key), c.expected) << c.key.toStdString();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PasswordsDlgTest, CancelStoresNothing)
{
    Store(kDeviceKey, u"smart"_s);
    Store(kDhUserKey, u"root"_s);

    CPasswordsDlg dialog(ProgramFields());
    dialog.show();
    Retype(&dialog, kDevicePasswordId, QString());
    Retype(&dialog, kHxwsPasswordId, u"typed"_s);
    Retype(&dialog, kDhUserId, u"other"_s);
    Retype(&dialog, kDhPasswordId, u"typed"_s);
    Click(&dialog, CPasswordsDlg::IDC_CANCEL);

    EXPECT_EQ(store->read(kDeviceKey), u"smart"_s);
    EXPECT_EQ(store->read(kHxwsKey), std::nullopt);
    EXPECT_EQ(store->read(kDhUserKey), u"root"_s);
    EXPECT_EQ(store->read(kDhPasswordKey), std::nullopt);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PasswordsDlgTest, ARefusedEntryIsReportedAndTheBoxStaysOpen)
{
    struct RefusalCase {
        QString refusedKey;
        int id;
        QString typed; // empty text asks the store to remove the entry
    };
    const RefusalCase cases[] = {
        {kHxwsKey, kHxwsPasswordId, u"hx-new"_s},
        {kDhUserKey, kDhUserId, QString()},
    };
    for (const RefusalCase &c : cases) {
        messages.clear();
        messageOwners.clear();
        Store(kHxwsKey, u"hx-old"_s);
        Store(kDhUserKey, u"root"_s);
        store->refused = {c.refusedKey};

        CPasswordsDlg dialog(ProgramFields());
        dialog.show();
        Retype(&dialog, c.id, c.typed);
        Click(&dialog, CPasswordsDlg::IDC_OK);
        EXPECT_EQ(messages, QStringList({u"提示|密码保存失败!|10"_s}))
            << c.refusedKey.toStdString();
        EXPECT_EQ(messageOwners, QList<QWidget *>({&dialog}));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Edit(&dialog, c.id)->text(), c.typed);

        // Once the store takes it, the same OK stores the entry and closes the box.
        store->refused.clear();
        Click(&dialog, CPasswordsDlg::IDC_OK);
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(store->read(c.refusedKey).value_or(QString()), c.typed);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(PasswordsDlgTest, TheMainWindowsContextMenuOffersTheBoxAfterAbout)
{
    Store(kDhUserKey, u"root"_s);
    PageRegistrations pages = PlainPageRegistrations();
    pages.back().credentials = ProgramFields();
    CPorticoDlg window(std::move(pages));
    window.show();
    EXPECT_EQ(window.contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction *> actions = window.actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), u"关于 Portico(&A)..."_s);
    EXPECT_EQ(actions[1]->text(), u"默认密码(&P)..."_s);

    QStringList seen;
    QTimer::singleShot(0, [&seen, &window] {
        auto *box = dynamic_cast<CPasswordsDlg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        seen << box->windowTitle() << Edit(box, kDhUserId)->text();
        EXPECT_EQ(box->parentWidget(), &window);
        Retype(box, kDhUserId, u"installer"_s);
        Click(box, CPasswordsDlg::IDC_OK);
    });
    actions[1]->trigger();
    EXPECT_EQ(seen, QStringList({u"默认密码"_s, u"root"_s}));
    EXPECT_EQ(store->read(kDhUserKey), u"installer"_s);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
