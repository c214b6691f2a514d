#include "AnsiCodePage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <future>
#include <thread>
#include <utility>

namespace
{

// "摄像头" (camera) in GBK.
const QByteArray kCameraGbk = "\xC9\xE3\xCF\xF1\xCD\xB7";

class AnsiCodePage : public ::testing::Test
{
protected:
    void SetUp() override { platform::SetAnsiCodePage(QString()); }
    void TearDown() override { platform::SetAnsiCodePage(QString()); }
};

TEST_F(AnsiCodePage, SettingSelectsTheCodePage)
{
    const struct {
        const char *setting;
        const char *charset;
    } cases[] = {
        {"", "CP936"},      {"936", "CP936"},       {" 950 ", "CP950"},       {"gbk", "GBK"},
        {"65001", "UTF-8"}, {"GB18030", "GB18030"}, {"no-such-set", "CP936"},
    };
    for (const auto &c : cases) {
        platform::SetAnsiCodePage(QString::fromUtf8(c.setting));
        EXPECT_EQ(platform::AnsiCodePageName(), QByteArray(c.charset)) << c.setting;
    }
}

TEST_F(AnsiCodePage, DecodesGbkNamesBoundedByTheField)
{
    char field[32] = {};
    std::memcpy(field, kCameraGbk.constData(), std::size_t(kCameraGbk.size()));
    EXPECT_EQ(platform::AnsiToUnicode(field, sizeof field), u"摄像头"_qs);
    // A field filled to its last byte, with no NUL, is read no further than its width.
    const char full[4] = {'\xC9', '\xE3', 'A', 'B'};
    EXPECT_EQ(platform::AnsiToUnicode(full, 3), u"摄A"_qs);
    EXPECT_EQ(platform::AnsiToUnicode(nullptr, 8), QString());
}

TEST_F(AnsiCodePage, UndecodableBytesBecomeReplacementCharacters)
{
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"A\xFF"
         "B",
         u"A\uFFFDB"_qs},                   // a byte that starts no GBK character
        {"A\xC9", u"A\uFFFD"_qs},           // a lead byte cut off by the end of the field
        {"\x81 \x80", u"\uFFFD \u20AC"_qs}, // a lead byte without its trail; 0x80 is the euro sign
    };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::AnsiToUnicode(c.bytes.constData(), std::size_t(c.bytes.size())),
                  c.expected)
            << c.bytes.toHex().toStdString();
    }
}

TEST_F(AnsiCodePage, FillsAFieldExactlyWithoutSplittingCharacters)
{
    std::array<char, 32> field;
    const struct {
        QString text;
        bool terminate;
        std::size_t written;
    } cases[] = {
        {QString(32, u'a'), false, 32},            // 32 bytes fill a 32-byte field exactly
        {QString(32, u'a'), true, 31},             // a terminated field keeps its last NUL
        {QString(15, u'摄') + u"x"_qs, false, 31}, // 30 + 1 bytes, the rest padded
        {QString(16, u'摄'), false, 32},
        {QString(16, u'摄'), true, 30}, // the 16th character would straddle the end
        {u"a"_qs + QString(16, u'摄'), false, 31},
        {u"ab\0cd"_qs, false, 2},
    };
    for (const auto &c : cases) {
        field.fill('#');
        const std::size_t written =
            platform::UnicodeToAnsi(c.text, field.data(), field.size(), c.terminate);
        EXPECT_EQ(written, c.written) << c.text.size();
        for (std::size_t i = written; i < field.size(); ++i)
            ASSERT_EQ(field[i], '\0') << "padding at " << i;
        const QString decoded = platform::AnsiToUnicode(field.data(), written);
        EXPECT_TRUE(c.text.startsWith(decoded) && !decoded.contains(QChar::ReplacementCharacter))
            << "whole characters only";
    }
}

TEST_F(AnsiCodePage, UnencodableCharactersBecomeQuestionMarks)
{
    char field[8];
    EXPECT_EQ(platform::UnicodeToAnsi(u"a😀"_qs + QChar(0xD800) + u'b', field, sizeof field, true),
              4u);
    EXPECT_STREQ(field, "a??b");
    // A letter typed as base + combining accent is composed first (é exists in GBK).
    EXPECT_EQ(platform::UnicodeToAnsi(u"e\u0301"_qs), QByteArray("\xA8\xA6"));
    EXPECT_EQ(platform::UnicodeToAnsi(u"摄像头"_qs), kCameraGbk);
    EXPECT_EQ(platform::UnicodeToAnsi(u"x"_qs, field, 0, true), 0u);
}

TEST_F(AnsiCodePage, Utf8CodePageKeepsFourByteCharactersWhole)
{
    platform::SetAnsiCodePage(QStringLiteral("65001"));
    char field[6];
    EXPECT_EQ(platform::UnicodeToAnsi(u"ab😀"_qs, field, sizeof field, true), 2u);
    EXPECT_EQ(platform::UnicodeToAnsi(u"a😀"_qs, field, sizeof field, true), 5u);
    EXPECT_EQ(platform::AnsiToUnicode(field, sizeof field), u"a😀"_qs);
}

// Each thread keeps a converter; a thread that converted before the code page changed must use the
// new code page in its next conversion, in both directions.
TEST_F(AnsiCodePage, ChangeOnOneThreadReachesAThreadThatConvertedBefore)
{
    const QByteArray cameraUtf8 = u"摄像头"_qs.toUtf8();
    std::promise<void> converted;
    std::promise<void> changed;
    std::promise<std::pair<QString, QByteArray>> after;
    std::thread worker([&] {
        EXPECT_EQ(platform::AnsiToUnicode(kCameraGbk.constData(), std::size_t(kCameraGbk.size())),
                  u"摄像头"_qs);
        EXPECT_EQ(platform::UnicodeToAnsi(u"摄像头"_qs), kCameraGbk);
        converted.set_value();
        changed.get_future().wait();
        after.set_value(
            {platform::AnsiToUnicode(cameraUtf8.constData(), std::size_t(cameraUtf8.size())),
             platform::UnicodeToAnsi(u"摄像头"_qs)});
    });
    converted.get_future().wait();
    platform::SetAnsiCodePage(QStringLiteral("65001"));
    changed.set_value();
    const auto [decoded, encoded] = after.get_future().get();
    worker.join();
    EXPECT_EQ(decoded, u"摄像头"_qs);
    EXPECT_EQ(encoded, cameraUtf8);
}

} // namespace
