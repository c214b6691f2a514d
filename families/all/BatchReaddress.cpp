#include "BatchReaddress.h"

using namespace Qt::StringLiterals;

ReaddressResult ReaddressResultOf(ChangeOutcome outcome)
{
    switch (outcome) {
    case ChangeOutcome::kConfirmed:
        return {true, QString()};
    case ChangeOutcome::kNotApplied:
        return {false, u"未生效（设备仍为旧值，可能是用户名或密码错误）"_s};
    case ChangeOutcome::kNoAnswer:
        return {false, u"设备未响应（可能正在重启，或在其他网段）"_s};
    case ChangeOutcome::kPending:
        break;
    }
    return {false, u"正在确认..."_s};
}
