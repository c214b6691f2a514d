#include "CPasswordsDlg.h"

#include "CredentialStore.h"
#include "DialogItems.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

constexpr QStringView kUnreachableNotice = PORTICO_TRANSLATE_NOOP(
    "CPasswordsDlg",
    "无法连接系统的密码存储，密码不能长期保存。可以只在本次运行中把密码保存在内存里。");
constexpr QStringView kInMemoryNotice =
    PORTICO_TRANSLATE_NOOP("CPasswordsDlg", "密码只保存在本次运行的内存中，程序退出后即丢失。");
constexpr QStringView kKeepInMemoryText =
    PORTICO_TRANSLATE_NOOP("CPasswordsDlg", "仅在本次运行中保存（内存）");

// The layout, in pixels of the dialog: one row per field, the notice about the store when
// there is one, then the buttons.
constexpr int kWidth = 300;
constexpr int kFirstRowTop = 20;
// Rows are 22 pixels high, which leaves 8 pixels between them.
constexpr int kRowPitch = 30;
constexpr int kLabelLeft = 20;
constexpr int kLabelWidth = 110;
constexpr int kEditLeft = 130;
// The edits end at 130 + 150 = 280, the same 20-pixel margin as on the left of the 300-pixel
// dialog; the notice and the Cancel button end there too.
constexpr int kEditWidth = 150;
constexpr int kRowHeight = 22;
constexpr int kNoticeWidth = 260;
constexpr int kNoticeHeight = 34;
constexpr int kNoticeGap = 6;
constexpr int kOkLeft = 124;
constexpr int kCancelLeft = 204;
constexpr QSize kButtonSize(76, 26);
constexpr int kBottomMargin = 14;

} // namespace

CPasswordsDlg::CPasswordsDlg(std::vector<CredentialField> credentialFields, QWidget *parent)
    : QDialog(parent), fields(std::move(credentialFields))
{
    setWindowTitle(QCoreApplication::translate("CPasswordsDlg", "默认密码"));
    const bool inMemory = platform::SecretsKeptInMemoryForThisRun();
    const bool unreachable = !inMemory && !platform::CurrentCredentialStore().reachable();
    int top = kFirstRowTop;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const CredentialField &field = fields[i];
        AddStaticText(this, UiText("CPasswordsDlg", field.label),
                      QRect(kLabelLeft, top, kLabelWidth, kRowHeight));
        auto *edit = AddDlgItem<QLineEdit>(this, kFirstFieldId + int(i),
                                           QRect(kEditLeft, top, kEditWidth, kRowHeight));
        edit->setEchoMode(field.secret ? QLineEdit::Password : QLineEdit::Normal);
        edit->setText(platform::ReadSecret(field.storeKey));
        top += kRowPitch;
    }
    if (inMemory || unreachable) {
        auto *notice = AddDlgItem<QLabel>(this, IDC_STORE_NOTICE,
                                          QRect(kLabelLeft, top, kNoticeWidth, kNoticeHeight));
        notice->setWordWrap(true);
        notice->setText(UiText("CPasswordsDlg", inMemory ? kInMemoryNotice : kUnreachableNotice));
        top += kNoticeHeight + kNoticeGap;
    }
    if (unreachable) {
        keepInMemory = AddDlgItem<QCheckBox>(this, IDC_KEEP_IN_MEMORY,
                                             QRect(kLabelLeft, top, kNoticeWidth, kRowHeight));
        keepInMemory->setText(UiText("CPasswordsDlg", kKeepInMemoryText));
        top += kRowPitch;
    }
    QPushButton *ok =
        AddPushButton(this, IDC_OK, QCoreApplication::translate("CPasswordsDlg", "确定"),
                      QRect(QPoint(kOkLeft, top), kButtonSize));
    ok->setDefault(true);
    QPushButton *cancel =
        AddPushButton(this, IDC_CANCEL, QCoreApplication::translate("CPasswordsDlg", "取消"),
                      QRect(QPoint(kCancelLeft, top), kButtonSize));
    setFixedSize(kWidth, top + kButtonSize.height() + kBottomMargin);
    connect(ok, &QPushButton::clicked, this, &CPasswordsDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplySkin(this, u"dialog"_s);
}

void CPasswordsDlg::OnOK()
{
    if (keepInMemory && keepInMemory->isChecked())
        platform::KeepSecretsInMemoryForThisRun();
    bool stored = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto *edit = static_cast<QLineEdit *>(GetDlgItem(this, kFirstFieldId + int(i)));
        stored = platform::WriteSecret(fields[i].storeKey, edit->text()) && stored;
    }
    if (!stored) {
        dsMessageBox(this, QCoreApplication::translate("CPasswordsDlg", "密码保存失败!"),
                     QCoreApplication::translate("CPasswordsDlg", "提示"),
                     platform::skin::kIconError);
        return;
    }
    accept();
}
