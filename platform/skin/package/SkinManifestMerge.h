#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// Builds the package's manifest from the base manifest of platform/skin/package and the skin
// fragments that the family folders bring. A fragment is a JSON object whose only member,
// "elements", holds elements in the manifest's own format; its elements join the base's. No
// element may be defined twice and every picture must be one that the package holds, so that a
// family cannot take over another's element or name a pictogram that is not drawn.
class SkinManifestMerge
{
public:
    struct Fragment {
        // The fragment's file name, for the error text.
        QString name;
        QByteArray bytes;
    };

    // The merged manifest as indented UTF-8 JSON, or nullopt with `error` saying what was
    // refused. `pictures` are the picture entry names of the package ("pictures/....png").
    static std::optional<QByteArray> Merge(const QByteArray &base, const QList<Fragment> &fragments,
                                           const QSet<QString> &pictures, QString &error);
};
