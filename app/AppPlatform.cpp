/*
 * Answers platform start-up and shut-down calls with what Qt offers. The initialisation calls only
 * record their step in AppTrace, while SetRegistryKey also sets Qt's organisation name. The
 * program path comes from Qt unless an override is stored.
 */
#include "AppPlatform.h"

#include "AppTrace.h"

#include <QCoreApplication>

namespace AppPlatform
{
namespace
{

constexpr long kOk = 0;

// Empty means that no override is in force, so GetModuleFileName needs no separate flag.
QString &ModuleFileNameOverride()
{
    static QString path;
    return path;
}

} // namespace

bool InitCommonControlsEx(std::uint32_t, std::uint32_t)
{
    AppTrace::Record(u"InitCommonControlsEx");
    return true;
}

void AfxEnableControlContainer()
{
    AppTrace::Record(u"AfxEnableControlContainer");
}

void SetRegistryKey(const QString &name)
{
    AppTrace::Record(u"SetRegistryKey");
    QCoreApplication::setOrganizationName(name);
}

long CoInitialize()
{
    AppTrace::Record(u"CoInitialize");
    return kOk;
}

void CoUninitialize()
{
    AppTrace::Record(u"CoUninitialize");
}

QString GetModuleFileName()
{
    if (!ModuleFileNameOverride().isEmpty())
        return ModuleFileNameOverride();
    return QCoreApplication::applicationFilePath();
}

void OverrideModuleFileName(const QString &path)
{
    ModuleFileNameOverride() = path;
}

} // namespace AppPlatform
