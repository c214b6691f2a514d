#pragma once

#include "SkinElement.h"
#include "SkinStyleSheet.h"

#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

// A loaded skin package: the manifest, the style sheet and the decoded pictures read from
// the entries of a package file (SkinContainer.h). Nothing of the file is kept but what
// was read from it. Window thread only.
class SkinPackage
{
public:
    static constexpr int kMaxColors = 256;
    static constexpr int kMaxElements = 256;
    static constexpr int kMaxPictureSide = 256;

    // Looks a bare name up in the program's folder, then in the working folder; an absolute
    // path is used as given. Empty when neither holds the file.
    static QString Locate(const QString &name);

    // The package read from `path`, or nullptr when the file is missing, not a plain file,
    // unreadable, or its bytes are refused by Read.
    static std::unique_ptr<SkinPackage> Open(const QString &path);

    // The package held in the bytes of a package file, or nullptr when the container is
    // malformed, an entry is unknown, a picture is not a PNG image of at most
    // kMaxPictureSide pixels a side, a text is not UTF-8, or the manifest is not a valid
    // skin manifest.
    static std::unique_ptr<SkinPackage> Read(QByteArrayView file);

    SkinPackage(const SkinPackage &) = delete;
    SkinPackage &operator=(const SkinPackage &) = delete;

    const SkinElement *Element(const QString &name) const;
    const SkinStyleSheet::Palette &palette() const { return colors; }
    const QString &styleSheet() const { return sheet; }
    const QList<int> &drawItems() const { return items; }
    // The picture of that path in the package; a null image when there is none.
    QImage Picture(const QString &path) const { return pictures.value(path); }

private:
    SkinPackage() = default;
    bool ReadManifest(QByteArrayView manifest);

    SkinStyleSheet::Palette colors;
    QHash<QString, SkinElement> elements;
    QHash<QString, QImage> pictures;
    QList<int> items;
    QString sheet;
};
