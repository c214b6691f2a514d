/*
 * Turns the outcome of a verification into the success flag and the translated reason shown to the
 * user.
 */
#include "BatchReaddress.h"

#include <QCoreApplication>
using namespace Qt::StringLiterals;

ReaddressResult ReaddressResultOf(ChangeOutcome outcome)
{
    switch (outcome) {
    case ChangeOutcome::kConfirmed:
        return {true, QString()};
    case ChangeOutcome::kNotApplied:
        return {false, QCoreApplication::translate(
                           "BatchReaddress", "未生效（设备仍为旧值，可能是用户名或密码错误）")};
    case ChangeOutcome::kNoAnswer:
        return {false, QCoreApplication::translate("BatchReaddress",
                                                   "设备未响应（可能正在重启，或在其他网段）")};
    // A pending change is not yet verified, so it leaves the switch and shares the final return
    // with any value that has no case.
    case ChangeOutcome::kPending:
        break;
    }
    return {false, QCoreApplication::translate("BatchReaddress", "正在确认...")};
}
