// Build tool of the skin package:
//   gantry_skin_tool pictures DIR      writes the family pictograms as PNG files into DIR
//   gantry_skin_tool pack OUT NAME=FILE...
//                                      writes the package file OUT with one entry per
//                                      argument: the bytes of FILE under the name NAME
#include "SkinContainer.h"
#include "SkinPictograms.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kPictureSize = 48;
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
                                 .save(dir.filePath(name + u".png"_s)) &&
                             SkinPictograms::Draw(name, kPictureSize, kDarkInk)
                                 .save(dir.filePath(name + u"_dark.png"_s));
        if (!written)
            return Fail("cannot write a picture");
    }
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
    if (command == u"pack" && argc >= 4) {
        QStringList entries;
        for (int i = 3; i < argc; ++i)
            entries.append(QString::fromLocal8Bit(argv[i]));
        return Pack(QString::fromLocal8Bit(argv[2]), entries);
    }
    return Fail("usage: gantry_skin_tool pictures DIR | pack OUT NAME=FILE...");
}
