/*
 * Puts a centred note above an OK button, whose accepted signal closes the dialog through
 * QDialog::accept, and then applies the skin. The skin step reads CAppConfig while the dialog is
 * being constructed, so settings loaded later do not reach this window.
 */
#include "CPlaceholderMainDlg.h"

#include "CAppConfig.h"
#include "SkinKit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

constexpr QSize kInitialSize(640, 480);
constexpr int kAdjustFromPackage = 0;

} // namespace

CPlaceholderMainDlg::CPlaceholderMainDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"Gantry"_s);
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(u"设备页面将在后续版本中提供。"_s, this);
    note->setAlignment(Qt::AlignCenter);
    // Stretch 1 gives the note the spare height; the button row keeps its own.
    layout->addWidget(note, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"确定"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(kInitialSize);
    ApplySkin();
}

// The skin and the configured adjustments, as every dialog of the program applies them.
void CPlaceholderMainDlg::ApplySkin()
{
    dsSkinWindow(this, platform::skin::kKindDialog, u"dialog"_s, 1);
    const CAppConfig *config = CAppConfig::GetInstance();
    if (config->uiIsShade == 1) {
        dsSetDrawItemVisible(this, config->uiShadeX1, config->uiShadeY1, 0, 0);
        dsSetDrawItemVisible(this, config->uiShadeX2, config->uiShadeY2, 1, 1);
    }
    // With the default settings the shade flag is 0 and the colour flag 1, so only this adjustment
    // runs, with -1 and 136.
    if (config->uiIsColor == 1)
        dsAdjustColor(config->uiColor1, config->uiColor2, kAdjustFromPackage);
}
