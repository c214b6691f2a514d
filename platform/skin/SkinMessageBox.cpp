#include "SkinMessageBox.h"

#include "SkinEngine.h"

#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kIconQuestion = 0x20;
constexpr unsigned kIconWarning = 0x30;
constexpr QStringView kOkText = u"确定";
constexpr QStringView kMessageBoxElement = u"messagebox";

platform::skin::MessageBoxHook &Hook()
{
    static platform::skin::MessageBoxHook hook;
    return hook;
}

QMessageBox::Icon IconOf(unsigned flags)
{
    switch (flags & kIconMask) {
    case platform::skin::kIconError:
        return QMessageBox::Critical;
    case kIconQuestion:
        return QMessageBox::Question;
    case kIconWarning:
        return QMessageBox::Warning;
    case platform::skin::kIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void SkinMessageBox::SetHook(platform::skin::MessageBoxHook hook)
{
    Hook() = std::move(hook);
}

int SkinMessageBox::Show(QWidget *owner, const QString &text, const QString &caption,
                         unsigned flags)
{
    if (Hook())
        return Hook()(owner, text, caption, flags);
    QMessageBox box(IconOf(flags), caption, text, QMessageBox::Ok, owner);
    box.button(QMessageBox::Ok)->setText(kOkText.toString());
    SkinEngine::Instance().SkinWindow(&box, platform::skin::kKindDialog,
                                      kMessageBoxElement.toString(), 0);
    box.exec();
    return platform::skin::kResultOk;
}
