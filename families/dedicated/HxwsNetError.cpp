/*
 * Ends the program after a message box when the network cannot be initialised, or calls the hook
 * instead if one is set.
 */
#include "HxwsNetError.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kExitCode = 0;

std::function<void()> &NetErrorHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void EndOnNetError()
{
    if (NetErrorHook()) {
        NetErrorHook()();
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    u"Initialize net error!"_s, QMessageBox::Ok);
    box.exec();
    // Static objects are still destroyed, but the stack is not unwound, so the callers' locals are
    // not.
    std::exit(kExitCode);
}

void SetNetErrorHook(std::function<void()> hook)
{
    NetErrorHook() = std::move(hook);
}
