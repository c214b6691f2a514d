#include "DhLogin.h"

#include "AnsiCodePage.h"
#include "CredentialStore.h"
#include "dhnetsdk.h"

#include <cstring>

namespace dhlogin
{

namespace
{

constexpr char16_t kDefaultUser[] = u"admin";

// Zeroes the buffer on the way out, so that no copy of the password stays on the stack.
struct LoginBuffer {
    char text[DH_LOGIN_TEXT_SIZE] = {};

    ~LoginBuffer()
    {
        volatile char *bytes = text;
        for (std::size_t i = 0; i < sizeof text; ++i)
            bytes[i] = 0;
    }
};

// Converts the whole text or nothing: a text that would be cut gives false.
bool ToAnsi(const QString &text, LoginBuffer *buffer)
{
    const QByteArray bytes = platform::UnicodeToAnsi(text);
    if (bytes.size() >= DH_LOGIN_TEXT_SIZE || bytes.contains('\0'))
        return false;
    std::memcpy(buffer->text, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

} // namespace

bool HandLoginToSdk()
{
    QString user = platform::ReadSecret(QString::fromUtf16(kUserKey));
    if (user.isEmpty())
        user = QString::fromUtf16(kDefaultUser);
    QString password = platform::ReadSecret(QString::fromUtf16(kPasswordKey));
    LoginBuffer userText;
    LoginBuffer passwordText;
    const bool converted = ToAnsi(user, &userText) && ToAnsi(password, &passwordText);
    password.fill(u'\0');
    // A login that does not fit must not leave an earlier one in force.
    if (!converted) {
        DhSdkSetLogin("", "");
        return false;
    }
    return DhSdkSetLogin(userText.text, passwordText.text) != 0;
}

} // namespace dhlogin
