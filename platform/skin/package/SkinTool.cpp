// Build tool of the skin package:
//   gantry_skin_tool pictures DIR      writes the family pictograms as PNG files into DIR
//   gantry_skin_tool pack RCC OUT      wraps a binary Qt resource into the package file OUT
#include "SkinContainer.h"
#include "SkinPictograms.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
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

int Pack(const QString &resourcePath, const QString &packagePath)
{
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly))
        return Fail("cannot read the resource");
    QSaveFile package(packagePath);
    if (!package.open(QIODevice::WriteOnly))
        return Fail("cannot write the package");
    package.write(SkinContainer::Wrap(resource.readAll()));
    return package.commit() ? 0 : Fail("cannot write the package");
}

} // namespace

int main(int argc, char **argv)
{
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == u"pictures" && argc == 3)
        return WritePictures(QString::fromLocal8Bit(argv[2]));
    if (command == u"pack" && argc == 4)
        return Pack(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return Fail("usage: gantry_skin_tool pictures DIR | pack RCC OUT");
}
