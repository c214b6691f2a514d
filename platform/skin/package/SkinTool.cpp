// Build tool of the skin package:
//   gantry_skin_tool pictures DIR      writes the pictograms as PNG files into DIR, each shape
//                                      as SHAPE.png and SHAPE_dark.png
//   gantry_skin_tool manifest OUT BASE FRAGMENT...
//                                      writes the manifest OUT: the base manifest BASE with the
//                                      elements of every skin fragment added
//   gantry_skin_tool pack OUT NAME=FILE...
//                                      writes the package file OUT with one entry per
//                                      argument: the bytes of FILE under the name NAME
#include "SkinContainer.h"
#include "SkinManifestMerge.h"
#include "SkinPictograms.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kPictureSize = 48;
const QString kPictureFolder = u"pictures/"_s;
const QString kLightSuffix = u".png"_s;
const QString kDarkSuffix = u"_dark.png"_s;
// Light pictures sit on the dark title strips, dark ones on the light navigation headers.
const QColor kLightInk(0xff, 0xff, 0xff);
const QColor kDarkInk(0x1f, 0x4f, 0x88);

int Fail(const char *message)
{
    std::fprintf(stderr, "gantry_skin_tool: %s\n", message);
    return 1;
}

int WritePictures(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return Fail("cannot create the picture folder");
    const QDir dir(folder);
    for (const QString &name : SkinPictograms::Names()) {
        const bool written = SkinPictograms::Draw(name, kPictureSize, kLightInk)
                                 .save(dir.filePath(name + kLightSuffix)) &&
                             SkinPictograms::Draw(name, kPictureSize, kDarkInk)
                                 .save(dir.filePath(name + kDarkSuffix));
        if (!written)
            return Fail("cannot write a picture");
    }
    return 0;
}

std::optional<QByteArray> ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The entry names of the pictures that `pictures` writes, as the manifest names them.
QSet<QString> PictureEntries()
{
    QSet<QString> entries;
    for (const QString &name : SkinPictograms::Names()) {
        entries.insert(kPictureFolder + name + kLightSuffix);
        entries.insert(kPictureFolder + name + kDarkSuffix);
    }
    return entries;
}

int WriteManifest(const QString &manifestPath, const QString &basePath,
                  const QStringList &fragmentPaths)
{
    const std::optional<QByteArray> base = ReadFile(basePath);
    if (!base)
        return Fail("cannot read the base manifest");
    QList<SkinManifestMerge::Fragment> fragments;
    for (const QString &path : fragmentPaths) {
        const std::optional<QByteArray> bytes = ReadFile(path);
        if (!bytes)
            return Fail("cannot read a skin fragment");
        fragments.append({QFileInfo(path).fileName(), *bytes});
    }
    QString error;
    const std::optional<QByteArray> manifest =
        SkinManifestMerge::Merge(*base, fragments, PictureEntries(), error);
    if (!manifest)
        return Fail(qPrintable(error));
    QSaveFile file(manifestPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(*manifest) != manifest->size() ||
        !file.commit())
        return Fail("cannot write the manifest");
    return 0;
}

int Pack(const QString &packagePath, const QStringList &arguments)
{
    QList<SkinContainer::Entry> entries;
    for (const QString &argument : arguments) {
        const qsizetype separator = argument.indexOf(u'=');
        if (separator <= 0)
            return Fail("an entry is not NAME=FILE");
        QFile source(argument.sliced(separator + 1));
        if (!source.open(QIODevice::ReadOnly))
            return Fail("cannot read an entry's file");
        entries.append({argument.first(separator), source.readAll()});
    }
    const std::optional<QByteArray> bytes = SkinContainer::Write(entries);
    if (!bytes)
        return Fail("the entries do not fit the package format");
    QSaveFile package(packagePath);
    if (!package.open(QIODevice::WriteOnly) || package.write(*bytes) != bytes->size() ||
        !package.commit())
        return Fail("cannot write the package");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == u"pictures" && argc == 3)
        return WritePictures(QString::fromLocal8Bit(argv[2]));
    if (command == u"manifest" && argc >= 4) {
        QStringList fragments;
        for (int i = 4; i < argc; ++i)
            fragments.append(QString::fromLocal8Bit(argv[i]));
        return WriteManifest(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             fragments);
    }
    if (command == u"pack" && argc >= 4) {
        QStringList entries;
        for (int i = 3; i < argc; ++i)
            entries.append(QString::fromLocal8Bit(argv[i]));
        return Pack(QString::fromLocal8Bit(argv[2]), entries);
    }
    return Fail("usage: gantry_skin_tool pictures DIR | manifest OUT BASE FRAGMENT... | "
                "pack OUT NAME=FILE...");
}
