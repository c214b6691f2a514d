#pragma once

#include "CBaseForm.h"

#include <QWidget>

// A side page of the navigation bar that shows nothing but the skin: those of the MPEG4,
// smart, dedicated and DH items. Created disabled and hidden without a parent; its item
// re-parents, places, shows and enables it. Window thread only.
class CEmptySidePage : public QWidget, public CBaseForm
{
public:
    CEmptySidePage();
    ~CEmptySidePage() override;

    // Creates the page's window and initialises it.
    void Create();

private:
    void OnInitDialog();
};
