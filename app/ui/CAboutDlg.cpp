#include "CAboutDlg.h"

#include "AppIcon.h"
#include "DialogItems.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

// The template's layout, in pixels of the dialog.
constexpr QSize kSize(300, 108);
constexpr QRect kIconRect(20, 20, 32, 32);
constexpr QRect kTextRect(70, 26, 210, 20);
constexpr QRect kOkRect(204, 68, 76, 26);
constexpr int kIconSize = 32;

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"关于 Portico"_s);
    setFixedSize(kSize);
    auto *icon = new QLabel(this);
    icon->setPixmap(LoadAppIcon().pixmap(kIconSize));
    icon->setGeometry(kIconRect);
    auto *version = new QLabel(u"Gantry 2.0 版"_s, this);
    version->setGeometry(kTextRect);
    auto *ok = new QPushButton(u"确定"_s, this);
    SetDlgCtrlID(ok, IDC_OK);
    ok->setGeometry(kOkRect);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ApplySkin(this, u"dialog"_s);
}
