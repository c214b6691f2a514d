// The two logins of the ONVIF device service, as pure functions.
//
// WS-Security UsernameToken (SOAP header), with the device's clock as Created:
//
//   <wsse:Security s:mustUnderstand="1">
//     <wsse:UsernameToken>
//       <wsse:Username>admin</wsse:Username>
//       <wsse:Password Type="...#PasswordDigest">Base64(SHA-1(nonce + created +
//       password))</wsse:Password> <wsse:Nonce
//       EncodingType="...#Base64Binary">Base64(nonce)</wsse:Nonce>
//       <wsu:Created>2024-05-01T12:00:00Z</wsu:Created>
//     </wsse:UsernameToken>
//   </wsse:Security>
//
// HTTP Digest (RFC 7616 / 2617), MD5 with qop=auth, for a device that answers
// 401 with "WWW-Authenticate: Digest realm=..., nonce=..., qop="auth"":
//
//   response = MD5(MD5(user:realm:password) : nonce : nc : cnonce : auth : MD5(method:uri))
//
// The password never leaves these functions in the clear.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace onvif
{

inline constexpr int kNonceBytes = 16;

// Fresh random bytes from the system's source, for a nonce or cnonce.
QByteArray RandomNonce();

// Base64(SHA-1(nonce + created + password)), the texts in UTF-8.
QString PasswordDigest(QByteArrayView nonce, const QString &created, const QString &password);

// The wsse:Security header element with a UsernameToken for these values.
QString SecurityHeader(const QString &user, const QString &password, QByteArrayView nonce,
                       const QString &created);

struct DigestChallenge {
    QByteArray realm;
    QByteArray nonce;
    QByteArray opaque;
};

// The Digest challenge of a WWW-Authenticate value, or nothing when it has
// none that this client can answer (another algorithm than MD5, no qop "auth").
std::optional<DigestChallenge> ParseDigestChallenge(QByteArrayView header);

// The Authorization value answering the challenge for one request.
QByteArray DigestAuthorization(const DigestChallenge &challenge, const QString &user,
                               const QString &password, QByteArrayView method, QByteArrayView uri,
                               QByteArrayView cnonce, int nonceCount);

} // namespace onvif
