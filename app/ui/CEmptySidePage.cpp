/*
 * Provides a blank skinned page, hidden and disabled before the skin is applied to it.
 */
#include "CEmptySidePage.h"

using namespace Qt::StringLiterals;

CEmptySidePage::CEmptySidePage() = default;

CEmptySidePage::~CEmptySidePage() = default;

void CEmptySidePage::Create()
{
    hide();
    setEnabled(false);
    OnInitDialog();
}

void CEmptySidePage::OnInitDialog()
{
    ApplySkin(this, u"nodialog"_s);
}
