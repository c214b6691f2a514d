/*
 * Applies the skin to a window, then the optional shading and colour adjustment from the shared
 * settings, and finally calls a hook that derived classes can override.
 */
#include "CBaseForm.h"

#include "CAppConfig.h"
#include "SkinKit.h"

namespace
{

constexpr int kRedrawNow = 1;
constexpr int kAdjustFromPackage = 0;

} // namespace

CBaseForm::CBaseForm() : config(CAppConfig::GetInstance()) {}

void CBaseForm::ApplySkin(QWidget *window, const QString &skinName)
{
    dsSkinWindow(window, platform::skin::kKindDialog, skinName, kRedrawNow);
    const CAppConfig *settings = CAppConfig::GetInstance();
    // Only the value 1 turns shading on; the colour switch below works the same way.
    if (settings->uiIsShade == 1) {
        dsSetDrawItemVisible(window, settings->uiShadeX1, settings->uiShadeY1, 0, 0);
        dsSetDrawItemVisible(window, settings->uiShadeX2, settings->uiShadeY2, 1, 1);
    }
    if (settings->uiIsColor == 1)
        dsAdjustColor(settings->uiColor1, settings->uiColor2, kAdjustFromPackage);
    OnSkinApplied();
}

void CBaseForm::OnSkinApplied() {}
