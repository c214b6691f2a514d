#pragma once

#include "SkinElement.h"
#include "SkinStyleSheet.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

// A loaded skin package: the verified payload registered as a Qt resource under
// kResourceRoot, and the manifest and style sheet read from it. The resource stays
// registered for the object's lifetime. Window thread only.
class SkinPackage
{
public:
    static constexpr QStringView kResourceRoot = u"/gantry";

    // Looks a bare name up in the working folder, then in the program's folder; an
    // absolute path is used as given. Empty when neither holds the file.
    static QString Locate(const QString &name);

    // The package read from `path`, or nullptr when the file is missing, unreadable,
    // damaged, or its manifest is not a valid skin manifest.
    static std::unique_ptr<SkinPackage> Open(const QString &path);

    SkinPackage(const SkinPackage &) = delete;
    SkinPackage &operator=(const SkinPackage &) = delete;
    ~SkinPackage();

    const SkinElement *Element(const QString &name) const;
    const SkinStyleSheet::Palette &palette() const { return colors; }
    const QString &styleSheet() const { return sheet; }
    const QList<int> &drawItems() const { return items; }
    QString ResourcePath(const QString &relative) const;

private:
    explicit SkinPackage(QByteArray payload);
    bool Register();
    bool ReadManifest();
    bool ReadStyleSheet();

    QByteArray payload;
    bool registered = false;
    SkinStyleSheet::Palette colors;
    QHash<QString, SkinElement> elements;
    QList<int> items;
    QString sheet;
};
