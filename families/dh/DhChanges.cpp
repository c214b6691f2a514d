/*
 * Puts a DH record and the SDK's result for an IP change into the form the change watch compares,
 * using one conversion for the values before and after.
 */
#include "DhChanges.h"

#include "DhRecordText.h"

#include <cstring>

namespace dh
{

DeviceAnswer AnswerValues(const DhDeviceInfo &record)
{
    DeviceAnswer answer;
    answer.identity = DhFieldText(record.mac);
    answer[DeviceField::kName] = DhFieldText(record.name);
    answer[DeviceField::kIp] = DhFieldText(record.ip);
    answer[DeviceField::kNetmask] = DhFieldText(record.netmask);
    answer[DeviceField::kGateway] = DhFieldText(record.gateway);
    answer[DeviceField::kMac] = answer.identity;
    answer[DeviceField::kHttpPort] = QString::number(record.httpPort);
    return answer;
}

// A nonzero result is never a refusal. Result 0 is one unless the error is DH_ERROR_TIMEOUT, when
// the device may still have changed.
ChangeCommand IpChange(const DhDeviceInfo &device, const char *newIp, int result, int error)
{
    ChangeCommand command;
    command.before = AnswerValues(device);
    command.Expect(DeviceField::kIp,
                   platform::AnsiToUnicode(newIp, strnlen(newIp, DH_IP_BUFFER_SIZE)));
    // Only a confirmed change, or one whose answer is still out, may yet show.
    command.refused = result == 0 && error != DH_ERROR_TIMEOUT;
    return command;
}

} // namespace dh
