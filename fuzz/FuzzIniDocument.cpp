// Feeds every input to the INI document as the bytes of a settings file, in whichever encoding
// its first bytes select (UTF-8, UTF-8 with a byte order mark, UTF-16LE with one), and checks
// what a write must always keep: an untouched document gives back its bytes, a written value
// reads back, every other value stays, and writing the same value again changes nothing.
#include "IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{

struct Setting {
    QString section;
    QString key;
    QString value;
    QString readBack; // blanks trimmed, one pair of quotes removed
};

const Setting &SettingAt(std::size_t index)
{
    static const Setting kSettings[] = {
        {QStringLiteral("System"), QStringLiteral("refreshtime"), QStringLiteral("42"),
         QStringLiteral("42")},
        {QStringLiteral("UI"), QStringLiteral("ui_color1"), QStringLiteral("-1"),
         QStringLiteral("-1")},
        {QStringLiteral("摄像头"), QStringLiteral("名"), QStringLiteral(" \"a b\" "),
         QStringLiteral("a b")},
        {QStringLiteral("Added"), QStringLiteral("k"), QString(), QString()},
    };
    return kSettings[index];
}

constexpr std::size_t kSettingCount = 4;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const platform::IniDocument document = platform::IniDocument::FromBytes(input);
    const QByteArray untouched = document.toBytes();
    const bool oddUtf16 = input.startsWith("\xFF\xFE") && input.size() % 2 != 0;
    Require(untouched == (oddUtf16 ? input.chopped(1) : input));

    std::optional<QString> before[kSettingCount];
    for (std::size_t i = 0; i < kSettingCount; ++i)
        before[i] = document.value(SettingAt(i).section, SettingAt(i).key);

    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const Setting &setting = SettingAt(i);
        Require(platform::IniDocument::CanWrite(setting.section, setting.key, setting.value));
        platform::IniDocument edited = document;
        edited.setValue(setting.section, setting.key, setting.value);
        const QByteArray written = edited.toBytes();
        platform::IniDocument reread = platform::IniDocument::FromBytes(written);
        Require(reread.toBytes() == written);
        Require(reread.value(setting.section, setting.key) == setting.readBack);
        for (std::size_t other = 0; other < kSettingCount; ++other) {
            if (other != i)
                Require(reread.value(SettingAt(other).section, SettingAt(other).key) ==
                        before[other]);
        }
        reread.setValue(setting.section, setting.key, setting.value);
        Require(reread.toBytes() == written);
    }
    return 0;
}
