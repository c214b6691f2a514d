#include "DeviceRecord.h"

#include <QHostAddress>
#include <algorithm>

namespace
{

constexpr int kMaxPort = 65535;

} // namespace

const RecordValue *DeviceRecord::Value(const QString &key) const
{
    for (const RecordValue &value : values) {
        if (value.key == key)
            return &value;
    }
    return nullptr;
}

QString DeviceRecord::Text(const QString &key) const
{
    const RecordValue *value = Value(key);
    return value ? value->text : QString();
}

void DeviceRecord::Set(const QString &key, const QString &text)
{
    for (RecordValue &value : values) {
        if (value.key == key) {
            value.text = text;
            value.number.reset();
            return;
        }
    }
    values.push_back({key, text, std::nullopt});
}

void DeviceRecord::SetNumber(const QString &key, qint64 number)
{
    Set(key, QString::number(number));
    for (RecordValue &value : values) {
        if (value.key == key)
            value.number = number;
    }
}

std::optional<HostAndPort> ParseHostAndPort(const QString &text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    const QString ip = text.left(colon);
    const QStringView portText = QStringView(text).mid(colon + 1);
    bool isNumber = false;
    const int port = portText.toInt(&isNumber);
    const bool decimal = !portText.isEmpty() &&
                         std::all_of(portText.begin(), portText.end(),
                                     [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
    if (!isNumber || !decimal || port < 1 || port > kMaxPort)
        return std::nullopt;
    QHostAddress address;
    if (!address.setAddress(ip) || address.protocol() != QAbstractSocket::IPv4Protocol ||
        ip.count(u'.') != 3)
        return std::nullopt;
    return HostAndPort{ip, port};
}
