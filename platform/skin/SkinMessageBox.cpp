/*
 * Shows a modal message box in the skin's look, or passes the call to the hook when one is set.
 * Show decodes icon and buttons from separate hex digits of the flags, and turns Qt's answer into
 * the kit's result numbers.
 */
#include "SkinMessageBox.h"

#include "SkinEngine.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kIconQuestion = 0x20;
constexpr unsigned kButtonsMask = 0x0F;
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
    case platform::skin::kIconWarning:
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
    // The whole low digit must match: 0x24 is a question with Yes and No, 0x25 gets just OK.
    const bool yesNo = (flags & kButtonsMask) == platform::skin::kButtonsYesNo;
    QMessageBox box(IconOf(flags), caption, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    if (yesNo) {
        box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("SkinMessageBox", "是"));
        box.button(QMessageBox::No)->setText(QCoreApplication::translate("SkinMessageBox", "否"));
        box.setDefaultButton(QMessageBox::No);
    } else {
        box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("SkinMessageBox", "确定"));
    }
    // The result is ignored because the box also works unskinned. Flag 0 is enough, as Qt polishes
    // the box when exec shows it.
    SkinEngine::Instance().SkinWindow(&box, platform::skin::kKindDialog,
                                      kMessageBoxElement.toString(), 0);
    const int answer = box.exec();
    // Closing an OK box in whatever way counts as OK; with two buttons, everything but Yes counts
    // as No.
    if (!yesNo)
        return platform::skin::kResultOk;
    return answer == QMessageBox::Yes ? platform::skin::kResultYes : platform::skin::kResultNo;
}
