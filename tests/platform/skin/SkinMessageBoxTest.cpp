/*
 * Checks the message box call in two ways. With a hook installed, the arguments go to the hook and
 * its return value comes back without any dialog. Without one, a real modal QMessageBox opens and
 * a timer callback inspects and closes it. The hook is shared state, so it has to be cleared
 * before a test that expects the real box.
 */
#include "SkinKit.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

TEST(SkinMessageBox, HookCapturesWithoutShowingAnything)
{
    struct Captured {
        QWidget *owner;
        QString text;
        QString caption;
        unsigned flags;
    };
    std::vector<Captured> captured;
    platform::skin::SetMessageBoxHook(
        [&](QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
            captured.push_back({owner, text, caption, flags});
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            // Differs from the 1 that the real box returns for its button, so a 7 can only have
            // come through the hook.
            return 7;
        });
    QWidget owner;
    EXPECT_EQ(dsMessageBox(&owner, u"刷新时间已设置!"_s, u"提示"_s, 0x40), 7);
    EXPECT_EQ(dsMessageBox(nullptr, u"初始化配置错误!"_s, u"错误"_s, 0x10), 7);
    // Has to happen before the test returns, because the hook refers to the local vector.
    platform::skin::SetMessageBoxHook({});

    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0].owner, &owner);
    EXPECT_EQ(captured[0].text, u"刷新时间已设置!"_s);
    EXPECT_EQ(captured[0].caption, u"提示"_s);
    EXPECT_EQ(captured[0].flags, 0x40u);
    EXPECT_EQ(captured[1].owner, nullptr);
    EXPECT_EQ(captured[1].flags, 0x10u);
}

TEST(SkinMessageBox, ShowsCaptionTextIconAndOneOkButton)
{
    const struct {
        unsigned flags;
        QMessageBox::Icon icon;
    } cases[] = {
        {0x10, QMessageBox::Critical},
        {0x40, QMessageBox::Information},
        {0x30, QMessageBox::Warning},
        {0x00, QMessageBox::NoIcon},
    };
    for (const auto &c : cases) {
        bool seen = false;
        // dsMessageBox blocks until its box is closed, so the check is queued first and runs
        // inside the box's own event loop. The click at its end lets the call return.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->windowTitle(), u"提示"_s);
            EXPECT_EQ(box->text(), u"刷新时间不能为空!"_s);
            EXPECT_EQ(box->icon(), c.icon) << c.flags;
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->buttons().front()->text(), u"确定"_s);
            box->buttons().front()->click();
        });
        EXPECT_EQ(dsMessageBox(nullptr, u"刷新时间不能为空!"_s, u"提示"_s, c.flags), 1);
        // Without this, a callback that never ran would leave its checks silently skipped.
        EXPECT_TRUE(seen);
    }
}

} // namespace
