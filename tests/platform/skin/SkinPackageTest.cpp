#include "SkinPackage.h"
#include "SkinContainer.h"
#include "SkinKit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kLoadWithPalette = 1;
constexpr int kBuiltPictureSide = 48;
// skin.json, skin.qss and two pictures for each of the six pictogram shapes.
constexpr int kBuiltEntries = 14;
// Serves both as an entry count and as an entry length. As a length it makes a 32-bit offset +
// length wrap to offset - 1, which would look like an entry that ends inside the file.
constexpr quint32 kHugeCount = 0xffffffff;
// Only 16 below 2^32, so a 32-bit sum with any length of 16 or more wraps to a small number:
// 0xfffffff0 + 0x20 gives 0x10. A bounds check has to hold up without relying on that sum.
constexpr quint32 kFarOffset = 0xfffffff0;

// A file that cannot be opened gives an empty array rather than an error, so callers must check
// what they parse from it.
QByteArray BuiltPackage()
{
    // Looked up next to the executable, so the tests do not depend on the working directory.
    // applicationDirPath() needs a live application object, which the test main creates.
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(u"gantry.db"_s));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encodes a plain white square in memory. `format` is the name of a Qt image writer, such as "PNG"
// or "BMP".
QByteArray ImageBytes(int side, const char *format)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

void AppendLittleEndian(QByteArray &out, quint32 value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    // The length is passed because the bytes hold zeros and have no terminator: 14 is stored as 0E
    // 00 00 00.
    out.append(bytes, sizeof bytes);
}

// A package file laid out field by field, independently of the kit's writer, so that a
// case can break any one field. The digest is computed over whatever the file ends up
// holding, the way anyone crafting a file would; only the "wrong checksum" case breaks it.
struct CraftedPackage {
    // One line of the entry table. `offset` counts from the start of the file, not from the start
    // of the data.
    struct Row {
        QByteArray name;
        quint32 offset;
        quint32 length;
    };

    // Packs the entries back to back, leaving no gap between table and data or between two
    // entries. For entries of 10 and 5 bytes, the second offset is the first plus 10.
    static CraftedPackage FromEntries(const QList<SkinContainer::Entry> &entries)
    {
        CraftedPackage package;
        // Data begins right behind the header and one table row per entry, so adding or removing
        // an entry moves the offsets of the others as well.
        quint32 offset = SkinContainer::kHeaderSize + entries.size() * SkinContainer::kEntrySize;
        for (const SkinContainer::Entry &entry : entries) {
            const auto length = static_cast<quint32>(entry.bytes.size());
            package.rows.append({entry.name.toUtf8(), offset, length});
            package.data.append(entry.bytes);
            offset += length;
        }
        package.count = static_cast<quint32>(entries.size());
        return package;
    }

    // Writes the fields as they stand, without checking that they agree. The digest covers the
    // table and the data but not magic, version or count, so a case that changes one of those
    // three still has a matching digest.
    QByteArray Bytes() const
    {
        QByteArray content;
        for (const Row &row : rows) {
            // Pads the name with NULs to the fixed width and, through the last argument, cuts a
            // longer one, so a row keeps its size whatever the name. A name of exactly kNameBytes
            // leaves no room for a terminator.
            content.append(row.name.leftJustified(SkinContainer::kNameBytes, '\0', true));
            AppendLittleEndian(content, row.offset);
            AppendLittleEndian(content, row.length);
        }
        content.append(data);
        // cutTo is a length of the whole file, while `content` starts after the header, hence the
        // subtraction. The cut comes before hashing so that the digest matches the shortened
        // content and cannot be the reason for refusal.
        if (cutTo >= 0)
            content.truncate(cutTo - SkinContainer::kHeaderSize);
        // The header comes to 8 + 4 + 4 + 32 = 48 bytes: magic, version, count and SHA-256 digest.
        // The offsets from FromEntries are right only while kHeaderSize equals that sum.
        QByteArray file = magic;
        AppendLittleEndian(file, version);
        AppendLittleEndian(file, count);
        QByteArray digest = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
        // Flipping one bit changes the byte whatever its value, so the digest is sure to differ.
        if (wrongDigest)
            digest[0] = static_cast<char>(digest[0] ^ 1);
        return file + digest + content;
    }

    QByteArray magic = "GANTRYDB";
    quint32 version = SkinContainer::kVersion;
    // Kept apart from rows.size() so that a case can make the header disagree with the table.
    quint32 count = 0;
    QList<Row> rows;
    QByteArray data;
    // Length to cut the file to, header included; a negative value leaves it whole.
    qsizetype cutTo = -1;
    bool wrongDigest = false;
};

class SkinPackageTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the cases can rely on builtEntries
    // being filled.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const std::optional<QList<SkinContainer::Entry>> read = SkinContainer::Read(BuiltPackage());
        ASSERT_TRUE(read);
        builtEntries = *read;
    }
    void TearDown() override { dsExitSkin(); }

    // Reuses one path, so each call replaces the file of the call before. The QFile is closed and
    // flushed when it goes out of scope, before the caller hands the path to the loader.
    QString Write(const QByteArray &bytes)
    {
        const QString path = QDir(folder.path()).filePath(u"crafted.db"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // The built package's entries with the entry `name` replaced by `bytes` (appended when
    // the package has none of that name; removed when `bytes` is nullopt).
    QList<SkinContainer::Entry> With(const QString &name, std::optional<QByteArray> bytes) const
    {
        QList<SkinContainer::Entry> entries = builtEntries;
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto &entry) { return entry.name == name; });
        // Passing {} makes an empty optional, which removes the entry, not an empty array. Removal
        // needs a name that exists, since erasing end() is undefined.
        if (!bytes)
            entries.erase(found);
        else if (found == entries.end())
            entries.append({name, *bytes});
        else
            found->bytes = *bytes;
        return entries;
    }

    CraftedPackage Built() const { return CraftedPackage::FromEntries(builtEntries); }

    QTemporaryDir folder;
    QList<SkinContainer::Entry> builtEntries;
};

TEST_F(SkinPackageTest, BuiltPackageKeepsItsElementsAndPictures)
{
    ASSERT_EQ(builtEntries.size(), kBuiltEntries);
    const std::unique_ptr<SkinPackage> package = SkinPackage::Read(BuiltPackage());
    ASSERT_TRUE(package);
    const SkinElement *title = package->Element(u"panel_title_fuho"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->kind, 106);
    EXPECT_EQ(title->label, u"智慧型设备"_s);
    EXPECT_EQ(package->Picture(title->picture).size(), QSize(kBuiltPictureSide, kBuiltPictureSide));
    EXPECT_EQ(package->drawItems(), (QList<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_TRUE(package->styleSheet().contains(u"@accent"_s));
    // An unknown name gives a null picture instead of a failure.
    EXPECT_TRUE(package->Picture(u"pictures/none.png"_s).isNull());

    // Control for the refusals below: if an unchanged crafted package did not load, those cases
    // could pass merely because the layout was wrong.
    EXPECT_TRUE(SkinPackage::Read(Built().Bytes())) << "the crafted layout matches the format";
}

// Every family folder's skin fragment is merged: each of its elements is in the built package
// as the fragment defines it, with its picture.
TEST_F(SkinPackageTest, BuiltPackageHoldsEveryFragmentsElements)
{
    const std::unique_ptr<SkinPackage> package = SkinPackage::Read(BuiltPackage());
    ASSERT_TRUE(package);
    const QStringList fragments = QString::fromUtf8(PORTICO_SKIN_FRAGMENTS).split(u'|');
    ASSERT_FALSE(fragments.isEmpty());
    for (const QString &path : fragments) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QJsonObject elements =
            QJsonDocument::fromJson(file.readAll()).object().value(u"elements").toObject();
        EXPECT_FALSE(elements.isEmpty()) << path.toStdString();
        for (auto it = elements.begin(); it != elements.end(); ++it) {
            const QJsonObject expected = it.value().toObject();
            const SkinElement *element = package->Element(it.key());
            ASSERT_TRUE(element) << it.key().toStdString();
            EXPECT_EQ(element->kind, expected.value(u"kind").toInt()) << it.key().toStdString();
            EXPECT_EQ(element->label, expected.value(u"label").toString());
            EXPECT_EQ(element->picture, expected.value(u"picture").toString());
            EXPECT_EQ(package->Picture(element->picture).size(),
                      QSize(kBuiltPictureSide, kBuiltPictureSide))
                << it.key().toStdString();
        }
    }
}

TEST_F(SkinPackageTest, CraftedPackagesAreRefused)
{
    const struct {
        const char *name;
        std::function<QByteArray()> bytes;
    } cases[] = {
        {"zero-length file", [] { return QByteArray(); }},
        {"truncated header", [&] { return Built().Bytes().first(SkinContainer::kHeaderSize - 1); }},
        {"header only", [&] { return Built().Bytes().first(SkinContainer::kHeaderSize); }},
        {"table past the end",
         [&] {
             CraftedPackage p = Built();
             p.cutTo = SkinContainer::kHeaderSize + p.count * SkinContainer::kEntrySize - 1;
             return p.Bytes();
         }},
        {"entry past the end",
         [&] {
             CraftedPackage p = Built();
             ++p.rows.last().length;
             return p.Bytes();
         }},
        {"entry far past the end",
         [&] {
             CraftedPackage p = Built();
             p.rows.last().offset = kFarOffset;
             return p.Bytes();
         }},
        {"entry length that wraps around",
         [&] {
             CraftedPackage p = Built();
             p.rows.last().length = kHugeCount;
             return p.Bytes();
         }},
        {"last entry cut short",
         [&] {
             CraftedPackage p = Built();
             p.data.chop(1);
             return p.Bytes();
         }},
        {"huge count",
         [&] {
             CraftedPackage p = Built();
             p.count = kHugeCount;
             return p.Bytes();
         }},
        {"count of zero",
         [&] {
             CraftedPackage p = Built();
             p.count = 0;
             return p.Bytes();
         }},
        {"more entries than the limit",
         [&] {
             QList<SkinContainer::Entry> entries = builtEntries;
             while (entries.size() <= SkinContainer::kMaxEntries)
                 entries.append({u"pictures/p%1.png"_s.arg(entries.size()), {}});
             return CraftedPackage::FromEntries(entries).Bytes();
         }},
        {"overlapping entries",
         [&] {
             CraftedPackage p = Built();
             p.rows[1].offset = p.rows[0].offset;
             return p.Bytes();
         }},
        {"entry inside the table",
         [&] {
             CraftedPackage p = Built();
             p.rows[0].offset = SkinContainer::kHeaderSize;
             return p.Bytes();
         }},
        {"bytes after the last entry",
         [&] {
             CraftedPackage p = Built();
             p.data.append('x');
             return p.Bytes();
         }},
        {"wrong checksum",
         [&] {
             CraftedPackage p = Built();
             p.wrongDigest = true;
             return p.Bytes();
         }},
        {"wrong magic",
         [&] {
             CraftedPackage p = Built();
             p.magic = "GANTRYDC";
             return p.Bytes();
         }},
        {"format version 1",
         [&] {
             CraftedPackage p = Built();
             p.version = 1;
             return p.Bytes();
         }},
        {"name without a terminator",
         [&] {
             CraftedPackage p = Built();
             p.rows[0].name = QByteArray(SkinContainer::kNameBytes, 'a');
             return p.Bytes();
         }},
        {"bytes after a name's terminator",
         [&] {
             CraftedPackage p = Built();
             p.rows[0].name.append('\0').append('x');
             return p.Bytes();
         }},
        {"repeated name",
         [&] {
             CraftedPackage p = Built();
             p.rows[1].name = p.rows[0].name;
             return p.Bytes();
         }},
        {"entry beyond the size limit",
         [&] {
             return CraftedPackage::FromEntries(
                        With(u"skin.qss"_s, QByteArray(SkinContainer::kMaxEntryBytes + 1, ' ')))
                 .Bytes();
         }},
        {"file beyond the size limit",
         [&] {
             CraftedPackage p = Built();
             p.rows.append({"pictures/big.png",
                            static_cast<quint32>(p.Bytes().size() + SkinContainer::kEntrySize),
                            static_cast<quint32>(SkinContainer::kMaxFileBytes)});
             p.count = static_cast<quint32>(p.rows.size());
             p.data.append(QByteArray(SkinContainer::kMaxFileBytes, 'x'));
             return p.Bytes();
         }},
        {"bad image bytes",
         [&] {
             return CraftedPackage::FromEntries(
                        With(u"pictures/dome-camera.png"_s, ImageBytes(8, "PNG").first(40)))
                 .Bytes();
         }},
        {"picture in another format",
         [&] {
             return CraftedPackage::FromEntries(
                        With(u"pictures/dome-camera.png"_s, ImageBytes(8, "BMP")))
                 .Bytes();
         }},
        {"picture beyond the size limit",
         [&] {
             return CraftedPackage::FromEntries(
                        With(u"pictures/dome-camera.png"_s,
                             ImageBytes(SkinPackage::kMaxPictureSide + 1, "PNG")))
                 .Bytes();
         }},
        {"picture the manifest names is missing",
         [&] {
             return CraftedPackage::FromEntries(With(u"pictures/dome-camera.png"_s, {})).Bytes();
         }},
        {"unknown entry",
         [&] { return CraftedPackage::FromEntries(With(u"readme.txt"_s, "text")).Bytes(); }},
        {"no manifest",
         [&] { return CraftedPackage::FromEntries(With(u"skin.json"_s, {})).Bytes(); }},
        {"manifest not JSON",
         [&] { return CraftedPackage::FromEntries(With(u"skin.json"_s, "{\"format\":")).Bytes(); }},
        {"no style sheet",
         [&] { return CraftedPackage::FromEntries(With(u"skin.qss"_s, {})).Bytes(); }},
        {"style sheet not UTF-8",
         [&] {
             return CraftedPackage::FromEntries(With(u"skin.qss"_s, "QWidget { \xff }")).Bytes();
         }},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(dsLoadSkin(u"gantry.db"_s, kLoadWithPalette));
        EXPECT_FALSE(dsLoadSkin(Write(c.bytes()), kLoadWithPalette)) << c.name;
        EXPECT_FALSE(platform::skin::IsSkinLoaded()) << c.name;
    }

    const QString directory = QDir(folder.path()).filePath(u"gantry.db"_s);
    ASSERT_TRUE(QDir().mkpath(directory));
    EXPECT_FALSE(dsLoadSkin(directory, kLoadWithPalette)) << "a directory in its place";
    EXPECT_FALSE(dsLoadSkin(QDir(folder.path()).filePath(u"nosuch.db"_s), kLoadWithPalette));
}

} // namespace
