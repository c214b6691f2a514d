/*
 * Packs named entries into a skin package and unpacks them again, wholly in memory. Write builds
 * the table and the data side by side, then puts a header with the digest of both in front. Read
 * checks the header and the digest before it walks the table. Both use the same name rule and size
 * limits and return nullopt at the first breach, not a partial list.
 */
#include "SkinContainer.h"

#include <QCryptographicHash>
#include <QSet>
#include <QtEndian>
#include <algorithm>

namespace
{

constexpr QByteArrayView kMagic("GANTRYDB");
constexpr int kVersionOffset = 8;
constexpr int kCountOffset = 12;
constexpr int kDigestOffset = 16;
constexpr int kDigestSize = 32;
constexpr int kEntryOffsetField = SkinContainer::kNameBytes;
constexpr int kEntryLengthField = SkinContainer::kNameBytes + 4;

QByteArray Digest(QByteArrayView content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

void AppendLittleEndian(QByteArray &out, quint32 value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// The caller has checked that the four bytes lie inside `file`.
quint32 ReadLittleEndian(QByteArrayView file, qsizetype offset)
{
    return qFromLittleEndian<quint32>(file.data() + offset);
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == '/';
}

// The length must stay below the field width so that a NUL still fits: 63 bytes pass, 64 do not.
// The permitted characters are all ASCII, which is why Read can turn a name back into text as
// Latin-1.
bool IsValidName(QByteArrayView name)
{
    return !name.isEmpty() && name.size() < SkinContainer::kNameBytes &&
           std::all_of(name.begin(), name.end(), IsNameCharacter);
}

// The name held in a table row's name field: the bytes before the first NUL, with nothing
// but NUL bytes after it. Empty when the field is not such a name.
QByteArrayView ReadName(QByteArrayView field)
{
    // -1 means the field has no terminator and 0 that the name is empty; both are refused.
    const qsizetype end = field.indexOf('\0');
    if (end <= 0)
        return {};
    const QByteArrayView padding = field.sliced(end);
    if (!std::all_of(padding.begin(), padding.end(), [](char c) { return c == '\0'; }))
        return {};
    const QByteArrayView name = field.first(end);
    return IsValidName(name) ? name : QByteArrayView();
}

} // namespace

std::optional<QByteArray> SkinContainer::Write(const QList<Entry> &entries)
{
    if (entries.isEmpty() || entries.size() > kMaxEntries)
        return std::nullopt;
    // Offsets count from the start of the file, so two entries put the first data byte at 48 + 2 ×
    // 72 = 192.
    const qsizetype tableEnd = kHeaderSize + entries.size() * kEntrySize;
    QByteArray table;
    QByteArray data;
    QSet<QString> names;
    for (const Entry &entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        if (!IsValidName(name) || names.contains(entry.name) || entry.bytes.size() > kMaxEntryBytes)
            return std::nullopt;
        names.insert(entry.name);
        table.append(name.leftJustified(kNameBytes, '\0'));
        // Must come before the append below, while data.size() is still this entry's start: with
        // two entries, a first one of 10 bytes puts the second at 202.
        AppendLittleEndian(table, static_cast<quint32>(tableEnd + data.size()));
        AppendLittleEndian(table, static_cast<quint32>(entry.bytes.size()));
        data.append(entry.bytes);
    }
    if (tableEnd + data.size() > kMaxFileBytes)
        return std::nullopt;
    const QByteArray content = table + data;
    QByteArray out;
    out.reserve(kHeaderSize + content.size());
    out.append(kMagic);
    AppendLittleEndian(out, kVersion);
    AppendLittleEndian(out, static_cast<quint32>(entries.size()));
    out.append(Digest(content));
    out.append(content);
    return out;
}

std::optional<QList<SkinContainer::Entry>> SkinContainer::Read(QByteArrayView file)
{
    if (file.size() < kHeaderSize || file.size() > kMaxFileBytes || !file.startsWith(kMagic))
        return std::nullopt;
    if (ReadLittleEndian(file, kVersionOffset) != kVersion)
        return std::nullopt;
    const quint32 count = ReadLittleEndian(file, kCountOffset);
    if (count == 0 || count > kMaxEntries)
        return std::nullopt;
    const qsizetype tableEnd = kHeaderSize + static_cast<qsizetype>(count) * kEntrySize;
    if (tableEnd > file.size())
        return std::nullopt;
    // The count lies outside the digest. A wrong one is caught in the loop, because the first
    // row's offset then differs from tableEnd.
    if (file.sliced(kDigestOffset, kDigestSize) != Digest(file.sliced(kHeaderSize)))
        return std::nullopt;

    QList<Entry> entries;
    QSet<QString> names;
    // Where the next entry must start. It never passes the end of the file, so the subtraction in
    // the length check cannot go negative.
    qsizetype next = tableEnd;
    for (qsizetype row = kHeaderSize; row < tableEnd; row += kEntrySize) {
        const QByteArrayView name = ReadName(file.sliced(row, kNameBytes));
        const qint64 offset = ReadLittleEndian(file, row + kEntryOffsetField);
        const qint64 length = ReadLittleEndian(file, row + kEntryLengthField);
        // Each entry starts where the one before it ends, so none overlaps another and no
        // byte of the file is left unaccounted for.
        if (name.isEmpty() || offset != next || length > kMaxEntryBytes ||
            length > file.size() - offset)
            return std::nullopt;
        Entry entry{QString::fromLatin1(name), file.sliced(offset, length).toByteArray()};
        if (names.contains(entry.name))
            return std::nullopt;
        names.insert(entry.name);
        entries.append(std::move(entry));
        next = offset + length;
    }
    // Bytes after the last entry are refused even when the digest covers them.
    if (next != file.size())
        return std::nullopt;
    return entries;
}
