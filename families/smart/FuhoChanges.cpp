/*
 * Turns library records into the texts the verification compares and wraps them as commands. Each
 * command builder fills `before` through AnswerValues, so old and wanted values are converted
 * alike; the update adds the values to expect.
 */
#include "FuhoChanges.h"

#include "LumoFields.h"

namespace fuho
{

DeviceAnswer AnswerValues(const LumoDeviceRecord &record)
{
    DeviceAnswer answer;
    answer.identity = FieldText(record.mac);
    answer[DeviceField::kName] = FieldText(record.name);
    answer[DeviceField::kIp] = FieldText(record.ip);
    answer[DeviceField::kNetmask] = FieldText(record.netmask);
    answer[DeviceField::kGateway] = FieldText(record.gateway);
    // The MAC text serves twice, as the key and as a compared field.
    answer[DeviceField::kMac] = answer.identity;
    answer[DeviceField::kHttpPort] = PortText(record.httpPort);
    answer[DeviceField::kRtspPort] = PortText(record.rtspPort);
    answer[DeviceField::kDns1] = FieldText(record.dns1);
    answer[DeviceField::kDns2] = FieldText(record.dns2);
    return answer;
}

ChangeCommand UpdateChange(const LumoDeviceRecord &current, const LumoDeviceRecord &desired)
{
    ChangeCommand command;
    command.before = AnswerValues(current);
    const DeviceAnswer wanted = AnswerValues(desired);
    // Unchanged fields are expected too, not just the edited ones.
    for (std::size_t field = 0; field < kDeviceFieldCount; ++field)
        command.expected[field] = wanted.fields[field];
    // For a MAC edited from A to B, `before.identity` stays A and this is B; without an edit both
    // are the same text.
    command.newIdentity = wanted.identity;
    return command;
}

ChangeCommand RebootChange(const LumoDeviceRecord &current)
{
    ChangeCommand command;
    command.kind = ChangeKind::kReboot;
    command.before = AnswerValues(current);
    return command;
}

ChangeCommand DefaultChange(const LumoDeviceRecord &current)
{
    ChangeCommand command;
    command.kind = ChangeKind::kFactoryReset;
    command.before = AnswerValues(current);
    return command;
}

} // namespace fuho
