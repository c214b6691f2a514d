/*
 * Puts a device's reply and a planned configuration into the same form, so that the verification
 * can compare them field by field. AnswerValues reads a reply's record; ConfigurationChange uses
 * it for the state before the change and takes most expected texts from the block HxwsNetworkBlock
 * builds for sending.
 */
#include "HxwsChanges.h"

#include "AnsiCodePage.h"

namespace hxws
{

namespace
{

template <std::size_t Width> QString Text(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

} // namespace

QString Identity(const HxwsDeviceInfo &record)
{
    const std::string_view key = HxwsFieldText(record.deviceKey);
    // Latin-1 maps each byte to one character, so keys that differ in any byte stay different,
    // whatever the ANSI code page.
    return QString::fromLatin1(key.data(), qsizetype(key.size()));
}

DeviceAnswer AnswerValues(const HxwsDeviceInfo &record)
{
    DeviceAnswer answer;
    answer.identity = Identity(record);
    answer[DeviceField::kName] = Text(record.name);
    answer[DeviceField::kIp] = Text(record.ip);
    answer[DeviceField::kNetmask] = Text(record.netmask);
    answer[DeviceField::kGateway] = Text(record.gateway);
    answer[DeviceField::kMac] = Text(record.mac);
    answer[DeviceField::kHttpPort] = Text(record.httpPort);
    return answer;
}

ChangeCommand ConfigurationChange(const HxwsDeviceInfo &device,
                                  const HxwsConfigurationValues &values,
                                  HxwsConfigurationOutcome outcome)
{
    ChangeCommand command;
    command.before = AnswerValues(device);
    command.refused = outcome == HxwsConfigurationOutcome::Refused;
    // The block holds texts already cut to their fields: of a name of 45 single-byte characters it
    // keeps 40, which is all a reply can show.
    const HxwsDeviceInfo block = HxwsNetworkBlock(values);
    command.Expect(DeviceField::kName, Text(block.name));
    command.Expect(DeviceField::kIp, Text(block.ip));
    command.Expect(DeviceField::kNetmask, Text(block.netmask));
    command.Expect(DeviceField::kGateway, Text(block.gateway));
    command.Expect(DeviceField::kMac, Text(block.mac));
    // The port is not part of the block, whose httpPort stays empty, so its text comes from the
    // number.
    command.Expect(DeviceField::kHttpPort, QString::number(values.httpPort));
    return command;
}

} // namespace hxws
