#include "CAboutDlg.h"

#include "AppIcon.h"
#include "CAppConfig.h"
#include "DialogItems.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

// The template's layout, in pixels of the dialog, with a row below the version for the
// settings file in use.
constexpr QSize kSize(300, 140);
constexpr QRect kIconRect(20, 20, 32, 32);
constexpr QRect kTextRect(70, 26, 210, 20);
constexpr int kSettingsRowY = 64;
constexpr int kSettingsRowHeight = 22;
constexpr int kSettingsLeft = 20;
constexpr int kSettingsRight = 280;
constexpr int kLabelGap = 4;
constexpr QRect kOkRect(204, 100, 76, 26);
constexpr int kIconSize = 32;

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CAboutDlg", "关于 Portico"));
    setFixedSize(kSize);
    auto *icon = new QLabel(this);
    icon->setPixmap(LoadAppIcon().pixmap(kIconSize));
    icon->setGeometry(kIconRect);
    auto *version = new QLabel(QCoreApplication::translate("CAboutDlg", "Gantry 2.0 版"), this);
    version->setGeometry(kTextRect);
    AddSettingsFileRow();
    auto *ok = new QPushButton(QCoreApplication::translate("CAboutDlg", "确定"), this);
    SetDlgCtrlID(ok, IDC_OK);
    ok->setGeometry(kOkRect);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ApplySkin(this, u"dialog"_s);
}

// The path is a read-only box: it may be longer than the dialog is wide, and can be copied.
void CAboutDlg::AddSettingsFileRow()
{
    auto *label = new QLabel(QCoreApplication::translate("CAboutDlg", "设置文件："), this);
    const int labelWidth = label->fontMetrics().horizontalAdvance(label->text());
    label->setGeometry(kSettingsLeft, kSettingsRowY, labelWidth, kSettingsRowHeight);
    auto *path = new QLineEdit(this);
    SetDlgCtrlID(path, IDC_SETTINGS_FILE);
    path->setReadOnly(true);
    path->setText(CAppConfig::GetInstance()->configPath);
    path->setCursorPosition(0);
    const int pathLeft = kSettingsLeft + labelWidth + kLabelGap;
    path->setGeometry(pathLeft, kSettingsRowY, kSettingsRight - pathLeft, kSettingsRowHeight);
}
