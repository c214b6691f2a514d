/*
 * Builds the text requests for MPEG4 devices. Each public builder converts its values with
 * AnsiField, scrambles the password with ScrambledField and passes the finished fields to Join,
 * which adds the tag, command number and commas and checks the total length. An empty optional
 * means the request was too long, so callers must test it before sending.
 */
#include "ImagiaRequest.h"

#include "AnsiCodePage.h"
#include "ImagiaPasswordKey.h"

#include <QStringList>
#include <array>

namespace imagia
{

namespace
{

constexpr const char *kQueryTag = "IMAGIAQUERY";

// A text field as the devices read it: composed characters, ANSI code page,
// at most 100 bytes.
QByteArray AnsiField(const QString &text)
{
    // Composing first turns a letter plus a combining accent into one character, which the code
    // page is more likely to hold. The returned count sets the length, since the array need not
    // end in a zero.
    std::array<char, kMaxFieldBytes> field{};
    const auto written = platform::UnicodeToAnsi(text.normalized(QString::NormalizationForm_C),
                                                 field.data(), field.size(), false);
    return QByteArray(field.data(), static_cast<qsizetype>(written));
}

// The scrambled password as "%s" inserts it: up to its first zero byte.
QByteArray ScrambledField(const QString &password)
{
    const QByteArray plain = AnsiField(password);
    // One byte more than the longest field: for 100 plain bytes ScramblePassword writes its zero
    // at index 100.
    std::array<unsigned char, kMaxFieldBytes + 1> scrambled{};
    ScramblePassword(static_cast<int>(plain.size()), scrambled.data(),
                     reinterpret_cast<const unsigned char *>(plain.constData()));
    return QByteArray(reinterpret_cast<const char *>(scrambled.data()));
}

std::optional<QByteArray> Join(int command, std::initializer_list<QByteArray> fields)
{
    QByteArray request = kQueryTag;
    request += ',';
    request += QByteArray::number(command);
    for (const QByteArray &field : fields) {
        request += ',';
        request += field;
    }
    // Fields within their own limit can still be too long together: two of 100 bytes give 13 + 2 *
    // 101 = 215, three give 316 and are refused.
    if (static_cast<std::size_t>(request.size()) > kMaxRequestBytes)
        return std::nullopt;
    return request;
}

} // namespace

QByteArray SearchRequest()
{
    // Tag, comma and digit make 11 + 1 + 1 = 13 bytes, so the optional always holds a value here.
    return *Join(0, {});
}

QString DefaultPassword(const QString &name)
{
    // "CAM-01-7F" gives "CAM-01"; a name without a dash gives an empty password.
    const qsizetype dash = name.lastIndexOf(u'-');
    return dash < 0 ? QString() : name.left(dash);
}

std::optional<QByteArray> NetworkRequest(const QString &mac, const QString &ip,
                                         const QString &netmask, const QString &gateway,
                                         const Credentials &credentials)
{
    return Join(1, {AnsiField(mac), AnsiField(ip), AnsiField(netmask), AnsiField(gateway),
                    AnsiField(credentials.user), ScrambledField(credentials.password)});
}

std::optional<QByteArray> MacRequest(const QString &mac, const QString &newMac,
                                     const Credentials &credentials)
{
    return Join(2, {AnsiField(mac), AnsiField(newMac), AnsiField(credentials.user),
                    ScrambledField(credentials.password)});
}

std::optional<QByteArray> NameRequest(const QString &mac, const QString &newName,
                                      const Credentials &credentials)
{
    return Join(3, {AnsiField(mac), AnsiField(newName), AnsiField(credentials.user),
                    ScrambledField(credentials.password)});
}

std::optional<QByteArray> PortRequest(const QString &mac, int newPort,
                                      const Credentials &credentials)
{
    return Join(4, {AnsiField(mac), QByteArray::number(newPort), AnsiField(credentials.user),
                    ScrambledField(credentials.password)});
}

std::optional<QByteArray> FactoryRequest(const QString &mac, const Credentials &credentials)
{
    return Join(
        6, {AnsiField(mac), AnsiField(credentials.user), ScrambledField(credentials.password)});
}

// `out` needs room for n + 1 bytes.
void ScramblePassword(int n, unsigned char *out, const unsigned char *in)
{
    for (int i = 0; i < n; ++i)
        out[i] = in[i] ^ kPasswordKey[static_cast<std::size_t>(i) % kPasswordKey.size()];
    out[n] = 0;
}

} // namespace imagia
