/*
 * Builds a fixed-size box from pixel constants and turns the typed text into a list of addresses.
 * The constructor creates the controls and wires the buttons. OnOK finds the edit field again by
 * its control id, parses its text, and either stores the list and accepts or reports the error and
 * leaves the box open. The list is written only just before accepting, so a refused text or a
 * cancel leaves it as it was.
 */
#include "CSearchAddressesDlg.h"

#include "AddressRange.h"
#include "DialogItems.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

constexpr QStringView kHint = PORTICO_TRANSLATE_NOOP(
    "CSearchAddressesDlg", "可输入单个IP、IP范围或网段，例如 192.168.1.20、"
                           "192.168.1.1-192.168.1.254 或 192.168.4.0/22，最多1024个地址。");

// The layout, in pixels of the dialog.
constexpr int kWidth = 360;
constexpr int kMargin = 20;
constexpr int kRowTop = 20;
constexpr int kLabelWidth = 60;
constexpr int kEditLeft = 80;
constexpr int kEditWidth = 260;
constexpr int kRowHeight = 22;
constexpr int kHintTop = 52;
constexpr int kHintHeight = 34;
constexpr int kButtonTop = 98;
constexpr int kOkLeft = 184;
// The button ends at 264 + 76 = 340, the same right edge as the edit field (80 + 260) and 20
// pixels short of the 360-pixel width, which matches the left margin.
constexpr int kCancelLeft = 264;
constexpr QSize kButtonSize(76, 26);
constexpr int kBottomMargin = 14;

QString ErrorText(AddressRange::Error error)
{
    switch (error) {
    case AddressRange::Error::Reversed:
        return QCoreApplication::translate("CSearchAddressesDlg", "起始IP不能大于结束IP!");
    case AddressRange::Error::TooMany:
        return QCoreApplication::translate("CSearchAddressesDlg",
                                           "地址太多，一次最多搜索1024个地址（/22）!");
    case AddressRange::Error::NotUnicast:
        return QCoreApplication::translate("CSearchAddressesDlg", "只能搜索单播地址!");
    // Malformed shares the general text after the switch. None is listed only to complete the
    // cases; OnOK asks for a text only when there is an error.
    case AddressRange::Error::Malformed:
    case AddressRange::Error::None:
        break;
    }
    return QCoreApplication::translate("CSearchAddressesDlg", "请输入正确的IP地址、IP范围或网段!");
}

} // namespace

CSearchAddressesDlg::CSearchAddressesDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CSearchAddressesDlg", "按IP搜索"));
    AddStaticText(this, QCoreApplication::translate("CSearchAddressesDlg", "IP地址："),
                  QRect(kMargin, kRowTop, kLabelWidth, kRowHeight));
    AddDlgItem<QLineEdit>(this, IDC_ADDRESSES, QRect(kEditLeft, kRowTop, kEditWidth, kRowHeight));
    auto *hint = AddDlgItem<QLabel>(this, IDC_HINT,
                                    QRect(kMargin, kHintTop, kWidth - 2 * kMargin, kHintHeight));
    hint->setWordWrap(true);
    hint->setText(UiText("CSearchAddressesDlg", kHint));
    QPushButton *ok =
        AddPushButton(this, IDC_OK, QCoreApplication::translate("CSearchAddressesDlg", "确定"),
                      QRect(QPoint(kOkLeft, kButtonTop), kButtonSize));
    // AddPushButton switches autoDefault off for its buttons, so Enter in the edit field confirms
    // the box only because OK is made the default here.
    ok->setDefault(true);
    QPushButton *cancel =
        AddPushButton(this, IDC_CANCEL, QCoreApplication::translate("CSearchAddressesDlg", "取消"),
                      QRect(QPoint(kCancelLeft, kButtonTop), kButtonSize));
    // The height follows from the button row: 98 + 26 + 14 = 138.
    setFixedSize(kWidth, kButtonTop + kButtonSize.height() + kBottomMargin);
    connect(ok, &QPushButton::clicked, this, &CSearchAddressesDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplySkin(this, u"dialog"_s);
}

void CSearchAddressesDlg::OnOK()
{
    // The cast relies on the constructor having given this id to a QLineEdit; changing that
    // control's type means changing this line too.
    const auto *edit = static_cast<QLineEdit *>(GetDlgItem(this, IDC_ADDRESSES));
    const AddressRange range = ParseAddressRange(edit->text());
    if (range.error != AddressRange::Error::None) {
        dsMessageBox(this, ErrorText(range.error),
                     QCoreApplication::translate("CSearchAddressesDlg", "提示"),
                     platform::skin::kIconInformation);
        return;
    }
    addresses = range.Addresses();
    accept();
}
