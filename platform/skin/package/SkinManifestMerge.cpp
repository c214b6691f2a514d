#include "SkinManifestMerge.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace
{

constexpr QStringView kElements = u"elements";
constexpr QStringView kKind = u"kind";
constexpr QStringView kPicture = u"picture";

std::optional<QJsonObject> ReadObject(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Why `element` cannot be added to `merged`, or empty text when it can.
QString ElementFault(const QString &name, const QJsonValue &element, const QJsonObject &merged,
                     const QSet<QString> &pictures)
{
    if (merged.contains(name))
        return u"the element %1 is already defined"_s.arg(name);
    const QJsonObject object = element.toObject();
    if (object.value(kKind).toInt() <= 0)
        return u"the element %1 has no window kind"_s.arg(name);
    const QJsonValue picture = object.value(kPicture);
    if (!picture.isUndefined() && !pictures.contains(picture.toString()))
        return u"the element %1 names a picture the package does not hold"_s.arg(name);
    return {};
}

// Adds every element of `elements` to `merged`; false with `error` set on the first refusal.
bool AddElements(const QString &source, const QJsonObject &elements, QJsonObject &merged,
                 const QSet<QString> &pictures, QString &error)
{
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        const QString fault = ElementFault(it.key(), it.value(), merged, pictures);
        if (!fault.isEmpty()) {
            error = source + u": "_s + fault;
            return false;
        }
        merged.insert(it.key(), it.value());
    }
    return true;
}

} // namespace

std::optional<QByteArray> SkinManifestMerge::Merge(const QByteArray &base,
                                                   const QList<Fragment> &fragments,
                                                   const QSet<QString> &pictures, QString &error)
{
    std::optional<QJsonObject> manifest = ReadObject(base);
    if (!manifest || !manifest->value(kElements).isObject()) {
        error = u"the base manifest is not a JSON object with elements"_s;
        return std::nullopt;
    }
    QJsonObject merged;
    if (!AddElements(u"the base manifest"_s, manifest->value(kElements).toObject(), merged,
                     pictures, error))
        return std::nullopt;
    for (const Fragment &fragment : fragments) {
        const std::optional<QJsonObject> object = ReadObject(fragment.bytes);
        if (!object || object->size() != 1 || !object->value(kElements).isObject()) {
            error = fragment.name + u": not a JSON object with elements alone"_s;
            return std::nullopt;
        }
        if (!AddElements(fragment.name, object->value(kElements).toObject(), merged, pictures,
                         error))
            return std::nullopt;
    }
    manifest->insert(kElements, merged);
    return QJsonDocument(*manifest).toJson(QJsonDocument::Indented);
}
