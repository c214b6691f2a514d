/*
 * Builds the controls of a small settings page and applies the refresh time typed there. Create
 * makes the controls and ends with OnInitDialog, which fills them from the shared CAppConfig
 * object. A click on the button runs OnApply, which checks the text, updates that object and then
 * writes the settings file.
 */
#include "CPageAllDevice.h"

#include "CAppConfig.h"
#include "CRuntimeReaders.h"
#include "ConfigIni.h"
#include "DialogItems.h"
#include "SkinKit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

// The template's layout, in pixels of the page.
constexpr QRect kLabelRect(12, 14, 160, 20);
constexpr QRect kEditRect(12, 40, 64, 22);
constexpr QRect kSecondsRect(82, 40, 30, 22);
constexpr QRect kApplyRect(12, 74, 80, 24);

} // namespace

CPageAllDevice::CPageAllDevice() = default;

CPageAllDevice::~CPageAllDevice() = default;

void CPageAllDevice::Create()
{
    hide();
    setEnabled(false);
    refreshLabel =
        new QLabel(QCoreApplication::translate("CPageAllDevice", "刷新时间设置："), this);
    SetDlgCtrlID(refreshLabel, IDC_REFRESH_LABEL);
    refreshLabel->setGeometry(kLabelRect);
    refreshEdit = new QLineEdit(this);
    SetDlgCtrlID(refreshEdit, IDC_REFRESH_TIME);
    refreshEdit->setGeometry(kEditRect);
    secondsLabel = new QLabel(QCoreApplication::translate("CPageAllDevice", "秒"), this);
    secondsLabel->setGeometry(kSecondsRect);
    applyButton = new QPushButton(QCoreApplication::translate("CPageAllDevice", "立即生效"), this);
    SetDlgCtrlID(applyButton, IDC_APPLY);
    applyButton->setGeometry(kApplyRect);
    connect(applyButton, &QPushButton::clicked, this, [this] { OnApply(); });
    // This has to come last, because it uses the label and the edit created above.
    OnInitDialog();
}

void CPageAllDevice::OnInitDialog()
{
    ApplySkin(this, u"nodialog"_s);
    dsSkinWindow(refreshLabel, platform::skin::kKindStatic, u"bluestatic"_s, 1);
    refreshEdit->setText(QString::number(CAppConfig::GetInstance()->refreshTime));
}

void CPageAllDevice::OnApply()
{
    const QString text = refreshEdit->text();
    // Empty text gets its own message before any conversion to a number is tried.
    if (text.isEmpty()) {
        Notify(QCoreApplication::translate("CPageAllDevice", "刷新时间不能为空!"));
        return;
    }
    const int seconds = platform::wtoi(text);
    // Both bounds are inclusive: 3 and 10 are accepted, 2 and 11 are refused. A refused value
    // leaves the setting, the file and the typed text unchanged.
    if (seconds < kMinRefreshTime || seconds > kMaxRefreshTime) {
        Notify(QCoreApplication::translate("CPageAllDevice", "刷新时间必须大于3秒，小于10秒"));
        return;
    }
    CAppConfig *settings = CAppConfig::GetInstance();
    // The shared setting changes before the file is written, so the running program has the new
    // time whatever the write returns.
    settings->refreshTime = seconds;
    // A failed write is not reported: the new time applies to this run either way.
    WriteRefreshTime(seconds, settings->configPath);
    Notify(QCoreApplication::translate("CPageAllDevice", "刷新时间已设置!"));
}

void CPageAllDevice::Notify(const QString &text)
{
    dsMessageBox(this, text, QCoreApplication::translate("CPageAllDevice", "提示"),
                 platform::skin::kIconInformation);
}
