// Requests to MPEG4 devices, broadcast to UDP port 10000 as ANSI text without
// terminator or line end; the command number is the second field:
//
//   IMAGIAQUERY,0                                         search (13 bytes)
//   IMAGIAQUERY,1,<mac>,<ip>,<netmask>,<gateway>,<user>,<pw>   change network
//   IMAGIAQUERY,2,<mac>,<new mac>,<user>,<pw>             change MAC
//   IMAGIAQUERY,3,<mac>,<new name>,<user>,<pw>            change name
//   IMAGIAQUERY,4,<mac>,<port>,<user>,<pw>                change HTTP port
//   IMAGIAQUERY,6,<mac>,<user>,<pw>                       restore factory defaults
//
// Every text field is converted to the ANSI code page, at most 100 bytes and
// never split inside a character. <pw> is the scrambled password: raw bytes
// that end at the first zero byte the scrambling produces. A request is at
// most 255 bytes; a longer one is refused rather than sent cut.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

namespace imagia
{

inline constexpr quint16 kQueryPort = 10000;
inline constexpr quint16 kAnswerPort = 9999;
inline constexpr std::size_t kMaxRequestBytes = 255;
inline constexpr std::size_t kMaxFieldBytes = 100;

// The user name the settings dialog is pre-filled with.
inline constexpr QStringView kDefaultUser = u"admin";
// The password a device was given at the factory: its name up to the last "-".
QString DefaultPassword(const QString &name);

struct Credentials {
    QString user;
    QString password;
};

QByteArray SearchRequest();
std::optional<QByteArray> NetworkRequest(const QString &mac, const QString &ip,
                                         const QString &netmask, const QString &gateway,
                                         const Credentials &credentials);
std::optional<QByteArray> MacRequest(const QString &mac, const QString &newMac,
                                     const Credentials &credentials);
std::optional<QByteArray> NameRequest(const QString &mac, const QString &newName,
                                      const Credentials &credentials);
std::optional<QByteArray> PortRequest(const QString &mac, int newPort,
                                      const Credentials &credentials);
std::optional<QByteArray> FactoryRequest(const QString &mac, const Credentials &credentials);

// out[i] = in[i] XOR passwordKey[i mod 8] for the n bytes, then out[n] = 0.
void ScramblePassword(int n, unsigned char *out, const unsigned char *in);

} // namespace imagia
