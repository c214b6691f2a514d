/*
 * Turns a package file into a ready skin object, or into nothing. Open checks the file and its
 * size and passes the bytes to Read, which has SkinContainer split them into named entries. Read
 * decodes the style sheet and the pictures as it meets them but keeps the manifest back, since
 * ReadManifest checks each element against the loaded pictures and so has to run last. A refusal
 * at any step drops the half-filled package, so callers get a complete one or nullptr.
 */
#include "SkinPackage.h"

#include "SkinContainer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <optional>

namespace
{

constexpr QStringView kFormat = u"gantry-skin";
// Where an installed program keeps its data, from the program's folder.
constexpr QStringView kInstalledDataFolder = u"/../share/portico";
// Compared for equality, so raising it makes packages of the earlier version unreadable.
constexpr int kManifestVersion = 1;
constexpr QStringView kManifestEntry = u"skin.json";
constexpr QStringView kStyleSheetEntry = u"skin.qss";
constexpr QStringView kPicturePrefix = u"pictures/";
constexpr QStringView kPictureSuffix = u".png";
constexpr char kPictureFormat[] = "png";
// The kit keeps a window's visible draw items as bits of one int.
constexpr int kMaxDrawItems = 31;

std::optional<QString> DecodeUtf8(QByteArrayView bytes)
{
    // Stateless makes a character cut off at the end of the bytes an error instead of leaving it
    // pending for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs when the result is turned into a QString, so hasError() means something
    // only after this line.
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool IsPictureEntry(const QString &name)
{
    // The match is case-sensitive, and nothing between the two ends is checked. The full name,
    // prefix included, becomes the key by which the manifest refers to the picture.
    return name.startsWith(kPicturePrefix) && name.endsWith(kPictureSuffix);
}

// Only the PNG reader sees the bytes, and only once the image header has given a size
// within the limit, so that a small entry cannot make the decoder allocate a huge image.
QImage DecodePicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, kPictureFormat);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // A header the reader cannot make sense of gives an invalid size, which counts as empty and is
    // refused here too. A side of 256 passes, 257 does not.
    if (size.isEmpty() || size.width() > SkinPackage::kMaxPictureSide ||
        size.height() > SkinPackage::kMaxPictureSide)
        return {};
    QImage image = reader.read();
    // A failed read gives a null image of size 0 x 0, which can never equal the non-empty header
    // size, so this one test covers failure as well.
    if (image.size() != size)
        return {};
    return image;
}

// One bad colour refuses the whole palette. A value that is not a string reads as an empty text
// and so is no valid colour, while a missing object arrives here empty and gives an empty palette.
std::optional<SkinStyleSheet::Palette> ReadPalette(const QJsonObject &object)
{
    if (object.size() > SkinPackage::kMaxColors)
        return std::nullopt;
    SkinStyleSheet::Palette palette;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QColor color = QColor::fromString(it.value().toString());
        if (!color.isValid())
            return std::nullopt;
        palette.insert(it.key(), color);
    }
    return palette;
}

std::optional<SkinElement> ReadElement(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    // toInt() gives 0 for a missing, non-numeric or fractional value, so the test for a positive
    // kind refuses those as well.
    const int kind = object.value(u"kind").toInt();
    if (kind <= 0)
        return std::nullopt;
    return SkinElement{kind, object.value(u"picture").toString(),
                       object.value(u"label").toString()};
}

} // namespace

QString SkinPackage::Locate(const QString &name)
{
    if (name.isEmpty())
        return {};
    // Only existence is tested for an absolute path; Open makes the plain-file test.
    if (QFileInfo(name).isAbsolute())
        return QFileInfo::exists(name) ? name : QString();
    // The program's own package comes first, beside it in a build tree or in its data folder
    // when installed (BINDIR/../share/portico); a file planted in the working folder is used
    // only when neither has one.
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The order is the search order. A program in /usr/bin looks there first, then in
    // /usr/share/portico once cleanPath has folded the "..", then in the working folder.
    const QStringList folders{programFolder,
                              QDir::cleanPath(programFolder + kInstalledDataFolder.toString()),
                              QDir::currentPath()};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

std::unique_ptr<SkinPackage> SkinPackage::Open(const QString &path)
{
    const QFileInfo info(path);
    // The size is tested before the file is opened, so an oversized file is never loaded into
    // memory.
    if (path.isEmpty() || !info.isFile() || info.size() > SkinContainer::kMaxFileBytes)
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // One byte more than the limit, so that a file that grew since it was measured is
    // still refused by its size.
    return Read(file.read(SkinContainer::kMaxFileBytes + 1));
}

std::unique_ptr<SkinPackage> SkinPackage::Read(QByteArrayView file)
{
    const std::optional<QList<SkinContainer::Entry>> entries = SkinContainer::Read(file);
    if (!entries)
        return nullptr;
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<SkinPackage> package(new SkinPackage());
    std::optional<QByteArray> manifest;
    std::optional<QString> sheet;
    for (const SkinContainer::Entry &entry : *entries) {
        if (entry.name == kManifestEntry) {
            manifest = entry.bytes;
        } else if (entry.name == kStyleSheetEntry) {
            sheet = DecodeUtf8(entry.bytes);
            if (!sheet)
                return nullptr;
        } else if (IsPictureEntry(entry.name)) {
            QImage picture = DecodePicture(entry.bytes);
            if (picture.isNull())
                return nullptr;
            package->pictures.insert(entry.name, std::move(picture));
        } else {
            return nullptr;
        }
    }
    // Both texts are required, whatever order the entries came in; a package without pictures is
    // accepted as long as no element names one.
    if (!manifest || !sheet || !package->ReadManifest(*manifest))
        return nullptr;
    package->sheet = std::move(*sheet);
    return package;
}

// Fills the members as it goes, so a false result can leave them partly set. That does no harm
// because Read then discards the package.
bool SkinPackage::ReadManifest(QByteArrayView manifestBytes)
{
    // Only the check matters here; the decoded text is dropped and the JSON parser gets the raw
    // bytes.
    if (!DecodeUtf8(manifestBytes))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(manifestBytes.toByteArray(), &error);
    const QJsonObject manifest = document.object();
    // After a parse error the object is simply empty, so the lookups are harmless. A missing
    // format or version reads as an empty text or 0 and fails the comparison.
    if (error.error != QJsonParseError::NoError ||
        manifest.value(u"format").toString() != kFormat ||
        manifest.value(u"version").toInt() != kManifestVersion)
        return false;
    std::optional<SkinStyleSheet::Palette> palette =
        ReadPalette(manifest.value(u"colors").toObject());
    if (!palette)
        return false;
    colors = std::move(*palette);
    const QJsonObject elementObject = manifest.value(u"elements").toObject();
    if (elementObject.size() > kMaxElements)
        return false;
    for (auto it = elementObject.begin(); it != elementObject.end(); ++it) {
        std::optional<SkinElement> element = ReadElement(it.value());
        if (!element)
            return false;
        // An element may go without a picture, but a name it gives must belong to a loaded one, so
        // later lookups by that name find an image.
        if (!element->picture.isEmpty() && !pictures.contains(element->picture))
            return false;
        elements.insert(it.key(), std::move(*element));
    }
    const QJsonArray drawItems = manifest.value(u"drawItems").toArray();
    // A 32nd item would need the sign bit of the int.
    if (drawItems.size() > kMaxDrawItems)
        return false;
    for (const QJsonValue item : drawItems)
        items.append(item.toInt());
    // A missing "elements" object ends up here as an empty table and is refused; colours and draw
    // items may be absent.
    return !elements.isEmpty();
}

// The pointer refers into the package's own table, which no longer changes after loading, so it
// stays good for as long as the package lives.
const SkinElement *SkinPackage::Element(const QString &name) const
{
    const auto it = elements.constFind(name);
    return it == elements.cend() ? nullptr : &*it;
}
