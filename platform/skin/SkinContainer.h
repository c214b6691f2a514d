#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The outer envelope of a skin package file: a fixed header that names the format and
// carries the length and SHA-256 digest of the payload (a binary Qt resource), then the
// payload itself. The digest lets the kit refuse a truncated or damaged package before
// any of its resource data is read.
//
//   offset  size  field
//   0       8     magic "GANTRYDB"
//   8       4     format version, little-endian (1)
//   12      4     payload length in bytes, little-endian
//   16      32    SHA-256 of the payload
//   48      n     payload
//
// Pure functions; any thread.
class SkinContainer
{
public:
    static constexpr int kHeaderSize = 48;
    static constexpr quint32 kVersion = 1;

    static QByteArray Wrap(QByteArrayView payload);

    // The payload of a well-formed container, or nullopt when the magic, version, length or
    // digest does not match.
    static std::optional<QByteArray> Unwrap(QByteArrayView file);
};
