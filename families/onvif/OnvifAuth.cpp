/*
 * Computes the login data that a request carries: a WS-Security header for the SOAP envelope and
 * an Authorization value for HTTP Digest. `RandomNonce` supplies the random bytes for both. For
 * Digest, `ParseDigestChallenge` reads the device's challenge and `DigestAuthorization` answers it
 * with two nested MD5 hashes. The functions keep no state between calls, so the caller passes in
 * the nonce, time and count.
 */
#include "OnvifAuth.h"

#include "OnvifNamespaces.h"

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace onvif
{

namespace
{

// Lower-case hex, the form in which Digest feeds one hash into the next.
QByteArray Md5Hex(QByteArrayView data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads `name=value` or `name="quoted value"` at *at; false at the end of the
// parameters (a token without "=", such as the next scheme's name).
bool ReadParameter(QByteArrayView header, qsizetype *at, QByteArray *name, QByteArray *value)
{
    // Works on a copy of the position; `*at` moves on just when a whole parameter was read.
    qsizetype i = *at;
    while (i < header.size() && (IsSpace(header[i]) || header[i] == ','))
        ++i;
    const qsizetype nameStart = i;
    while (i < header.size() && header[i] != '=' && header[i] != ',' && !IsSpace(header[i]))
        ++i;
    // The "=" has to follow the name directly. In `nonce="b", Basic realm="c"` the second call
    // stops at the blank after "Basic", which keeps the other scheme's realm out of the result.
    if (i >= header.size() || header[i] != '=' || i == nameStart)
        return false;
    *name = header.sliced(nameStart, i - nameStart).toByteArray().toLower();
    ++i;
    value->clear();
    if (i < header.size() && header[i] == '"') {
        ++i;
        while (i < header.size() && header[i] != '"') {
            // A backslash is dropped and the character after it taken as it is, so an escaped
            // quote does not end the value.
            if (header[i] == '\\' && i + 1 < header.size())
                ++i;
            value->append(header[i]);
            ++i;
        }
        // A quoted value without its closing quote is treated as the end of the parameters.
        if (i >= header.size())
            return false;
        ++i;
    } else {
        const qsizetype valueStart = i;
        while (i < header.size() && header[i] != ',' && !IsSpace(header[i]))
            ++i;
        *value = header.sliced(valueStart, i - valueStart).toByteArray();
    }
    *at = i;
    return true;
}

// Where the Digest scheme's parameters start, or -1.
qsizetype DigestStart(QByteArrayView header)
{
    constexpr QByteArrayView kScheme = "digest";
    const QByteArray lower = header.toByteArray().toLower();
    // Goes on to the next match when the word is part of something longer or sits inside another
    // value. In `Basic realm="x", Digest realm="y"` it is found after the comma and blank.
    for (qsizetype at = lower.indexOf(kScheme); at >= 0; at = lower.indexOf(kScheme, at + 1)) {
        const bool startsToken = at == 0 || IsSpace(lower[at - 1]) || lower[at - 1] == ',';
        const qsizetype end = at + kScheme.size();
        if (startsToken && end < lower.size() && IsSpace(lower[end]))
            return end;
    }
    return -1;
}

// The value may be a list: "auth-int, auth" offers it, "auth-int" alone does not, because whole
// entries are compared.
bool OffersAuth(const QByteArray &qop)
{
    for (const QByteArray &option : qop.split(',')) {
        if (option.trimmed().toLower() == "auth")
            return true;
    }
    return false;
}

// A quoted-string of the header: quotes and backslashes escaped, control
// characters left out, so that no value can end the header or add another.
QByteArray Quoted(QByteArrayView text)
{
    QByteArray quoted = "\"";
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and
        // being dropped where char is signed.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            continue;
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// Escapes the characters that XML reserves, so that a user name such as "a<b" stays text inside
// its element.
QString XmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QByteArray RandomNonce()
{
    QByteArray nonce(kNonceBytes, Qt::Uninitialized);
    // Fills the buffer in 32-bit words: 16 / 4 = 4 of them, which covers all the uninitialized
    // bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(nonce.data()),
                                          kNonceBytes / sizeof(quint32));
    return nonce;
}

// The order nonce, created, password is part of the scheme. The nonce goes in as raw bytes, not in
// the Base64 form that the header shows.
QString PasswordDigest(QByteArrayView nonce, const QString &created, const QString &password)
{
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(nonce);
    sha1.addData(created.toUtf8());
    QByteArray secret = password.toUtf8();
    sha1.addData(secret);
    // Overwrites this UTF-8 copy; the caller's string is untouched.
    secret.fill('\0');
    return QString::fromLatin1(sha1.result().toBase64());
}

// `nonce` and `created` go both into the digest and, readable, into the header, because the device
// needs the same values to repeat the hash. The single `arg` call fills all places in one pass, so
// a "%1" inside a user name is not replaced.
QString SecurityHeader(const QString &user, const QString &password, QByteArrayView nonce,
                       const QString &created)
{
    return u"<wsse:Security s:mustUnderstand=\"1\" xmlns:wsse=\"%1\" xmlns:wsu=\"%2\">"
           u"<wsse:UsernameToken><wsse:Username>%3</wsse:Username>"
           u"<wsse:Password Type=\"%4\">%5</wsse:Password>"
           u"<wsse:Nonce EncodingType=\"%6\">%7</wsse:Nonce>"
           u"<wsu:Created>%8</wsu:Created></wsse:UsernameToken></wsse:Security>"_s.arg(
               kSecurityNs, kSecurityUtilityNs, XmlText(user), kPasswordDigestType,
               PasswordDigest(nonce, created, password), kBase64EncodingType,
               QString::fromLatin1(nonce.toByteArray().toBase64()), XmlText(created));
}

// Unknown parameters are skipped, and a repeated one overwrites the earlier value.
std::optional<DigestChallenge> ParseDigestChallenge(QByteArrayView header)
{
    qsizetype at = DigestStart(header);
    if (at < 0)
        return std::nullopt;
    DigestChallenge challenge;
    bool qopAuth = false;
    // Stands when the challenge names no algorithm, for which Digest defines MD5.
    QByteArray algorithm = "md5";
    QByteArray name;
    QByteArray value;
    while (ReadParameter(header, &at, &name, &value)) {
        if (name == "realm")
            challenge.realm = value;
        else if (name == "nonce")
            challenge.nonce = value;
        else if (name == "opaque")
            challenge.opaque = value;
        else if (name == "algorithm")
            algorithm = value.toLower();
        else if (name == "qop")
            qopAuth = OffersAuth(value);
    }
    // A realm or opaque that is missing stays empty and does not reject the challenge.
    if (challenge.nonce.isEmpty() || algorithm != "md5" || !qopAuth)
        return std::nullopt;
    return challenge;
}

// `method` and `uri` must be those of the request that is really sent, since the device hashes its
// own view of them.
QByteArray DigestAuthorization(const DigestChallenge &challenge, const QString &user,
                               const QString &password, QByteArrayView method, QByteArrayView uri,
                               QByteArrayView cnonce, int nonceCount)
{
    const QByteArray userBytes = user.toUtf8();
    QByteArray secret = userBytes + ':' + challenge.realm + ':' + password.toUtf8();
    const QByteArray ha1 = Md5Hex(secret);
    secret.fill('\0');
    const QByteArray ha2 = Md5Hex(method.toByteArray() + ':' + uri.toByteArray());
    // Eight hex digits, as Digest requires: a count of 1 becomes "00000001", 26 becomes
    // "0000001a". The same text goes into the hash and the header.
    const QByteArray nc = QByteArray::number(nonceCount, 16).rightJustified(8, '0');
    const QByteArray response = Md5Hex(ha1 + ':' + challenge.nonce + ':' + nc + ':' +
                                       cnonce.toByteArray() + ":auth:" + ha2);
    QByteArray value = "Digest username=" + Quoted(userBytes) +
                       ", realm=" + Quoted(challenge.realm) + ", nonce=" + Quoted(challenge.nonce) +
                       ", uri=" + Quoted(uri) + ", algorithm=MD5, qop=auth, nc=" + nc +
                       ", cnonce=" + Quoted(cnonce) + ", response=" + Quoted(response);
    // Sent back just when the device gave one.
    if (!challenge.opaque.isEmpty())
        value += ", opaque=" + Quoted(challenge.opaque);
    return value;
}

} // namespace onvif
