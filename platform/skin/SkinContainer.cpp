#include "SkinContainer.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace
{

constexpr QByteArrayView kMagic("GANTRYDB");
constexpr int kVersionOffset = 8;
constexpr int kLengthOffset = 12;
constexpr int kDigestOffset = 16;
constexpr int kDigestSize = 32;

QByteArray Digest(QByteArrayView payload)
{
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
}

void AppendLittleEndian(QByteArray &out, quint32 value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

quint32 ReadLittleEndian(QByteArrayView file, int offset)
{
    return qFromLittleEndian<quint32>(file.data() + offset);
}

} // namespace

QByteArray SkinContainer::Wrap(QByteArrayView payload)
{
    QByteArray out;
    out.reserve(kHeaderSize + payload.size());
    out.append(kMagic);
    AppendLittleEndian(out, kVersion);
    AppendLittleEndian(out, static_cast<quint32>(payload.size()));
    out.append(Digest(payload));
    out.append(payload);
    return out;
}

std::optional<QByteArray> SkinContainer::Unwrap(QByteArrayView file)
{
    if (file.size() < kHeaderSize || !file.startsWith(kMagic))
        return std::nullopt;
    if (ReadLittleEndian(file, kVersionOffset) != kVersion)
        return std::nullopt;
    const QByteArrayView payload = file.sliced(kHeaderSize);
    if (ReadLittleEndian(file, kLengthOffset) != static_cast<quint64>(payload.size()))
        return std::nullopt;
    if (file.sliced(kDigestOffset, kDigestSize) != Digest(payload))
        return std::nullopt;
    return payload.toByteArray();
}
