#pragma once

#include <QString>

class CAppConfig;
class QWidget;

// The second base, after the widget class, of every dialog and page of the program: applies
// the skin and the configured shading and colour adjustment. Window thread only.
class CBaseForm
{
public:
    CBaseForm();
    virtual ~CBaseForm() = default;

    // Skins `window` with the element `skinName` ("dialog" for top-level dialogs, "nodialog"
    // for pages inside the main window), then applies the settings' shading and colour.
    virtual void ApplySkin(QWidget *window, const QString &skinName);
    // Called once the skin is applied; does nothing.
    virtual void OnSkinApplied();

    CAppConfig *config;
};
