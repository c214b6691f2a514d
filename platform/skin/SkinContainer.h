#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// The file format of a skin package: a fixed header, a table of named entries, then the
// entries' bytes. The reader checks every count, offset and length against the file size
// and the limits below before it touches the bytes they name. The digest only tells a
// damaged file from a good one; it is no signature.
//
//   offset     size    field
//   0          8       magic "GANTRYDB"
//   8          4       format version, little-endian (2)
//   12         4       entry count n, little-endian (1 to kMaxEntries)
//   16         32      SHA-256 of every byte from offset 48 to the end of the file
//   48         n × 72  entry table, one row per entry:
//                        64  name: UTF-8, padded with NUL bytes (at least one)
//                        4   offset of the entry's bytes from the start of the file, LE
//                        4   length of the entry's bytes, LE
//   48 + 72n   ...     the entries' bytes, back to back in table order, up to the end
//
// Pure functions; any thread.
class SkinContainer
{
public:
    static constexpr int kHeaderSize = 48;
    static constexpr int kEntrySize = 72;
    static constexpr int kNameBytes = 64;
    static constexpr quint32 kVersion = 2;
    static constexpr int kMaxEntries = 64;
    static constexpr qsizetype kMaxEntryBytes = 1024 * 1024;
    static constexpr qsizetype kMaxFileBytes = 4 * 1024 * 1024;

    struct Entry {
        QString name;
        QByteArray bytes;
    };

    // The package file holding `entries` in the order given, or nullopt when they break a
    // limit above, a name is empty, too long, repeated or holds a character other than
    // a-z, A-Z, 0-9, '.', '_', '-' and '/'.
    static std::optional<QByteArray> Write(const QList<Entry> &entries);

    // The entries of a well-formed file, or nullopt when the file is shorter than its
    // header or table, longer than kMaxFileBytes, the magic, version, count or digest is
    // wrong, a name is not one Write accepts, or an entry lies outside the file, overlaps
    // another, leaves a gap or exceeds kMaxEntryBytes.
    static std::optional<QList<Entry>> Read(QByteArrayView file);
};
