/*
 * Builds the descriptions by which a change is later checked against the device's answers. Each
 * builder starts from the same base, which holds the values known before the request, and adds the
 * values expected afterwards. Typed texts go through AsAnswered first, because a comparison with
 * the raw input would fail whenever the answer format cuts or alters it.
 */
#include "ImagiaChanges.h"

#include "AnsiCodePage.h"
#include "ImagiaAnswer.h"

#include <algorithm>

namespace imagia
{

namespace
{

constexpr char kFieldSeparator = ',';

ChangeCommand RestartingChange(const ImagiaDeviceInfo &device)
{
    ChangeCommand command;
    command.restarts = true;
    command.before = AnswerValues(device);
    return command;
}

} // namespace

DeviceAnswer AnswerValues(const ImagiaDeviceInfo &record)
{
    DeviceAnswer answer;
    answer.identity = ImagiaText(record.mac);
    answer[DeviceField::kName] = ImagiaText(record.name);
    answer[DeviceField::kIp] = ImagiaAddressIp(record);
    answer[DeviceField::kNetmask] = ImagiaText(record.netmask);
    answer[DeviceField::kGateway] = ImagiaText(record.gateway);
    // The MAC is stored both as identity and as an ordinary field, so code that changes one has to
    // change the other.
    answer[DeviceField::kMac] = answer.identity;
    answer[DeviceField::kHttpPort] = QString::number(record.httpPort);
    return answer;
}

// Follows the splitting done in ImagiaAnswer.cpp and must stay in step with it: ",,Front,Door"
// gives "Front", and a text of commas alone gives an empty one.
QString AsAnswered(const QString &text)
{
    // Composed first, so that a letter followed by a combining accent becomes one character, which
    // the code page is more likely to hold.
    const QByteArray bytes = platform::UnicodeToAnsi(text.normalized(QString::NormalizationForm_C));
    qsizetype begin = 0;
    while (begin < bytes.size() && bytes[begin] == kFieldSeparator)
        ++begin;
    qsizetype end = bytes.indexOf(kFieldSeparator, begin);
    if (end < 0)
        end = bytes.size();
    // The limit counts bytes after conversion, not characters: where a character takes two bytes,
    // only ten fit.
    const QByteArray field = bytes.mid(begin, std::min<qsizetype>(end - begin, kSlotBytes));
    return platform::AnsiToUnicode(field.constData(), std::size_t(field.size()));
}

ChangeCommand NetworkChange(const ImagiaDeviceInfo &device, const QString &ip,
                            const QString &netmask, const QString &gateway)
{
    ChangeCommand command = RestartingChange(device);
    command.Expect(DeviceField::kIp, AsAnswered(ip));
    command.Expect(DeviceField::kNetmask, AsAnswered(netmask));
    command.Expect(DeviceField::kGateway, AsAnswered(gateway));
    return command;
}

ChangeCommand MacChange(const ImagiaDeviceInfo &device, const QString &newMac)
{
    ChangeCommand command = RestartingChange(device);
    // The device is expected to return under this MAC, so it is set as the new identity as well as
    // an expected value.
    command.newIdentity = AsAnswered(newMac);
    command.Expect(DeviceField::kMac, command.newIdentity);
    return command;
}

ChangeCommand NameChange(const ImagiaDeviceInfo &device, const QString &newName)
{
    ChangeCommand command = RestartingChange(device);
    command.Expect(DeviceField::kName, AsAnswered(newName));
    return command;
}

ChangeCommand PortChange(const ImagiaDeviceInfo &device, int newPort)
{
    ChangeCommand command = RestartingChange(device);
    command.Expect(DeviceField::kHttpPort, QString::number(newPort));
    return command;
}

ChangeCommand FactoryReset(const ImagiaDeviceInfo &device, const QString &mac)
{
    ChangeCommand command = RestartingChange(device);
    command.kind = ChangeKind::kFactoryReset;
    // The reset is addressed to the MAC passed in, which may differ from the record's, so that one
    // replaces the identity. No value is expected, as the factory values are not known here.
    command.before.identity = AsAnswered(mac);
    command.before[DeviceField::kMac] = command.before.identity;
    return command;
}

} // namespace imagia
