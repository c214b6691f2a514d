/*
 * Forwards the kit's free functions to the single SkinEngine instance, and the message box calls
 * to SkinMessageBox. It keeps no state: what dsLoadSkin sets up lives in the engine until
 * dsExitSkin or the next dsLoadSkin, so skinning a window or shifting colours before a load
 * returns false.
 */
#include "SkinKit.h"

#include "SkinEngine.h"
#include "SkinMessageBox.h"

bool dsLoadSkin(const QString &name, int mode)
{
    return SkinEngine::Instance().Load(name, mode);
}

void dsExitSkin()
{
    SkinEngine::Instance().Exit();
}

bool dsSkinWindow(QWidget *window, int kind, const QString &name, int flag)
{
    return SkinEngine::Instance().SkinWindow(window, kind, name, flag);
}

bool dsSetDrawItemVisible(QWidget *window, int firstItem, int lastItem, int visible, int redraw)
{
    return SkinEngine::Instance().SetDrawItemVisible(window, firstItem, lastItem, visible, redraw);
}

bool dsAdjustColor(int hue, int saturation, int mode)
{
    return SkinEngine::Instance().AdjustColor(hue, saturation, mode);
}

int dsMessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned flags)
{
    return SkinMessageBox::Show(owner, text, caption, flags);
}

namespace platform::skin
{

void SetMessageBoxHook(MessageBoxHook hook)
{
    SkinMessageBox::SetHook(std::move(hook));
}

bool IsSkinLoaded()
{
    return SkinEngine::Instance().IsLoaded();
}

} // namespace platform::skin
