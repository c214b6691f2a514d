#include "SkinPackage.h"

#include "SkinContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>

using namespace Qt::StringLiterals;

namespace
{

constexpr QStringView kFormat = u"gantry-skin";
constexpr int kManifestVersion = 1;
constexpr QStringView kManifestFile = u"skin.json";
constexpr QStringView kStyleSheetFile = u"skin.qss";
// The kit keeps a window's visible draw items as bits of one int.
constexpr int kMaxDrawItems = 31;

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

const uchar *ResourceData(const QByteArray &payload)
{
    return reinterpret_cast<const uchar *>(payload.constData());
}

std::optional<SkinStyleSheet::Palette> ReadPalette(const QJsonObject &object)
{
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
    if (QFileInfo(name).isAbsolute())
        return QFileInfo::exists(name) ? name : QString();
    const QStringList folders{QDir::currentPath(), QCoreApplication::applicationDirPath()};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

std::unique_ptr<SkinPackage> SkinPackage::Open(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    std::optional<QByteArray> payload = SkinContainer::Unwrap(ReadAll(path));
    if (!payload)
        return nullptr;
    std::unique_ptr<SkinPackage> package(new SkinPackage(std::move(*payload)));
    if (!package->Register() || !package->ReadManifest() || !package->ReadStyleSheet())
        return nullptr;
    return package;
}

SkinPackage::SkinPackage(QByteArray bytes) : payload(std::move(bytes)) {}

SkinPackage::~SkinPackage()
{
    if (registered)
        QResource::unregisterResource(ResourceData(payload), kResourceRoot.toString());
}

bool SkinPackage::Register()
{
    registered = QResource::registerResource(ResourceData(payload), kResourceRoot.toString());
    return registered;
}

QString SkinPackage::ResourcePath(const QString &relative) const
{
    return u":%1/%2"_s.arg(kResourceRoot, relative);
}

bool SkinPackage::ReadManifest()
{
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(ReadAll(ResourcePath(kManifestFile.toString())), &error);
    const QJsonObject manifest = document.object();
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
    for (auto it = elementObject.begin(); it != elementObject.end(); ++it) {
        std::optional<SkinElement> element = ReadElement(it.value());
        if (!element)
            return false;
        if (!element->picture.isEmpty() && !QFile::exists(ResourcePath(element->picture)))
            return false;
        elements.insert(it.key(), std::move(*element));
    }
    const QJsonArray drawItems = manifest.value(u"drawItems").toArray();
    if (drawItems.size() > kMaxDrawItems)
        return false;
    for (const QJsonValue item : drawItems)
        items.append(item.toInt());
    return !elements.isEmpty();
}

bool SkinPackage::ReadStyleSheet()
{
    QFile file(ResourcePath(kStyleSheetFile.toString()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    sheet = QString::fromUtf8(file.readAll());
    return true;
}

const SkinElement *SkinPackage::Element(const QString &name) const
{
    const auto it = elements.constFind(name);
    return it == elements.cend() ? nullptr : &*it;
}
