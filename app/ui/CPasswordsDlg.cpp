#include "CPasswordsDlg.h"

#include "CredentialStore.h"
#include "DialogItems.h"
#include "SkinKit.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

// One row of the box: its label, its edit and the entry of the store the edit shows.
struct Field {
    int id;
    QStringView label;
    const char16_t *key;
    QLineEdit::EchoMode echo;
};

// An empty DH user name stands for "admin", the name the devices are delivered with.
constexpr std::array kFields{
    Field{CPasswordsDlg::IDC_DEVICE_PASSWORD, u"智慧型设备密码：",
          platform::kDefaultDevicePasswordKey, QLineEdit::Password},
    Field{CPasswordsDlg::IDC_HXWS_PASSWORD, u"专用型设备密码：", platform::kDefaultHxwsPasswordKey,
          QLineEdit::Password},
    Field{CPasswordsDlg::IDC_DH_USER, u"大华设备用户名：", platform::kDhDeviceUserKey,
          QLineEdit::Normal},
    Field{CPasswordsDlg::IDC_DH_PASSWORD, u"大华设备密码：", platform::kDhDevicePasswordKey,
          QLineEdit::Password},
};

// The layout, in pixels of the dialog: one row per field, then the buttons.
constexpr QSize kSize(300, 180);
constexpr int kFirstRowTop = 20;
constexpr int kRowPitch = 30;
constexpr int kLabelLeft = 20;
constexpr int kLabelWidth = 110;
constexpr int kEditLeft = 130;
constexpr int kEditWidth = 150;
constexpr int kRowHeight = 22;
constexpr QRect kOkRect(124, 140, 76, 26);
constexpr QRect kCancelRect(204, 140, 76, 26);

QString KeyOf(const Field &field)
{
    return QString::fromUtf16(field.key);
}

} // namespace

CPasswordsDlg::CPasswordsDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"默认密码"_s);
    setFixedSize(kSize);
    int top = kFirstRowTop;
    for (const Field &field : kFields) {
        AddStaticText(this, field.label, QRect(kLabelLeft, top, kLabelWidth, kRowHeight));
        auto *edit =
            AddDlgItem<QLineEdit>(this, field.id, QRect(kEditLeft, top, kEditWidth, kRowHeight));
        edit->setEchoMode(field.echo);
        edit->setText(platform::ReadSecret(KeyOf(field)));
        top += kRowPitch;
    }
    QPushButton *ok = AddPushButton(this, IDC_OK, u"确定", kOkRect);
    ok->setDefault(true);
    QPushButton *cancel = AddPushButton(this, IDC_CANCEL, u"取消", kCancelRect);
    connect(ok, &QPushButton::clicked, this, &CPasswordsDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplySkin(this, u"dialog"_s);
}

void CPasswordsDlg::OnOK()
{
    bool stored = true;
    for (const Field &field : kFields) {
        const auto *edit = static_cast<QLineEdit *>(GetDlgItem(this, field.id));
        stored = platform::WriteSecret(KeyOf(field), edit->text()) && stored;
    }
    if (!stored) {
        dsMessageBox(this, u"密码保存失败!"_s, u"提示"_s, platform::skin::kIconError);
        return;
    }
    accept();
}
