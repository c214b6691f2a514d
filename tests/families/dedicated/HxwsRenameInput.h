// What a user types into the dedicated settings dialog to rename a device to
// "moved" as user "admin" with a password, before pressing OK; shared by the
// tests that configure a dedicated device from its page and from the
// all-devices page.
#pragma once

#include "CSetHxwsDlg.h"
#include "DialogItems.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

inline void RenameAndAccept(CSetHxwsDlg *dialog, const QString &password)
{
    const auto edit = [dialog](int id) {
        return qobject_cast<QLineEdit *>(GetDlgItem(dialog, id));
    };
    edit(CSetHxwsDlg::IDC_NEW_NAME)->selectAll();
    QTest::keyClicks(edit(CSetHxwsDlg::IDC_NEW_NAME), QStringLiteral("moved"));
    edit(CSetHxwsDlg::IDC_USER)->selectAll();
    QTest::keyClicks(edit(CSetHxwsDlg::IDC_USER), QStringLiteral("admin"));
    edit(CSetHxwsDlg::IDC_PASSWORD)->clear();
    QTest::keyClicks(edit(CSetHxwsDlg::IDC_PASSWORD), password);
    QTest::mouseClick(GetDlgItem(dialog, CSetHxwsDlg::IDOK), Qt::LeftButton);
}
