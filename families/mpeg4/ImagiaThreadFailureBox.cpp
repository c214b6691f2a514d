#include "ImagiaThreadFailureBox.h"

#include "SkinKit.h"

#include <QCoreApplication>
#include <QString>

using namespace Qt::StringLiterals;

ImagiaReceiver::ThreadFailure ImagiaThreadFailureBox(QWidget *owner)
{
    return [owner] {
        dsMessageBox(owner, u"Create search thread failed"_s,
                     QCoreApplication::translate("ImagiaReceiver", "提示"),
                     platform::skin::kIconError);
    };
}
