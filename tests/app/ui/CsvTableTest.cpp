#include "CsvTable.h"

#include "AnsiCodePage.h"
#include "CaseName.h"
#include "CsvReader.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

struct FieldCase {
    const char *name;
    QString field;
    // The field as written, between the commas.
    QByteArray written;
};

class CsvField : public testing::TestWithParam<FieldCase>
{
};

// Each field stands between two plain ones, so that the commas and record
// ends around it are checked too.
TEST_P(CsvField, IsQuotedOnlyWhenItMustBeAndReadsBackUnchanged)
{
    const FieldCase &c = GetParam();
    const QList<QStringList> rows = {{u"a"_s, c.field, u"b"_s}, {u"next"_s}};
    const QByteArray bytes = CsvTable::Write(rows);
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF"
                                "a,") +
                         c.written + QByteArray(",b\r\nnext\r\n"));
    EXPECT_EQ(ReadCsv(bytes), rows);
}

INSTANTIATE_TEST_SUITE_P(
    CsvTable, CsvField,
    testing::Values(FieldCase{"plain", u"cam-1"_s, "cam-1"}, FieldCase{"empty", QString(), ""},
                    FieldCase{"spaces kept unquoted", u" cam 1 "_s, " cam 1 "},
                    FieldCase{"comma", u"gate,north"_s, "\"gate,north\""},
                    FieldCase{"quotes doubled", u"say \"hi\""_s, "\"say \"\"hi\"\"\""},
                    FieldCase{"only a quote", u"\""_s, "\"\"\"\""},
                    FieldCase{"line feed", u"two\nlines"_s, "\"two\nlines\""},
                    FieldCase{"carriage return", u"two\rlines"_s, "\"two\rlines\""},
                    FieldCase{"crlf", u"two\r\nlines"_s, "\"two\r\nlines\""},
                    FieldCase{"chinese in utf 8", u"前门摄像头"_s,
                              "\xE5\x89\x8D\xE9\x97\xA8\xE6\x91\x84\xE5\x83\x8F\xE5\xA4\xB4"},
                    FieldCase{"formula kept as it is", u"=1+2"_s, "=1+2"}),
    [](const testing::TestParamInfo<FieldCase> &info) { return CaseName(info.param.name); });

// Device names arrive as GBK bytes and are converted at the edge; what the
// export writes of them reads back as the same texts.
TEST(CsvTable, GbkOriginNamesReadBackAsConverted)
{
    platform::SetAnsiCodePage(u"936"_s);
    const char gate[] = "\xC7\xB0\xC3\xC5\xC9\xE3\xCF\xF1\xCD\xB7";
    const char store[] = "\xB2\xD6\xBF\xE2\x2C\x32\xBA\xC5\x22\xB6\xAB\x22";
    // A lead byte without its trail byte, as a device may cut a name.
    const char cut[] = "\xC7\xB0\xC3";
    const QList<QStringList> rows = {
        {u"设备名称"_s, u"IP地址"_s},
        {platform::AnsiToUnicode(gate, sizeof gate - 1), u"10.0.0.1"_s},
        {platform::AnsiToUnicode(store, sizeof store - 1), u"10.0.0.2"_s},
        {platform::AnsiToUnicode(cut, sizeof cut - 1), u"10.0.0.3"_s},
    };
    EXPECT_EQ(rows[1][0], u"前门摄像头"_s);
    EXPECT_EQ(rows[2][0], u"仓库,2号\"东\""_s);
    EXPECT_EQ(ReadCsv(CsvTable::Write(rows)), rows);
    platform::SetAnsiCodePage(QString());
}

TEST(CsvTable, AnEmptyTableIsTheByteOrderMarkAlone)
{
    EXPECT_EQ(CsvTable::Write({}), QByteArray("\xEF\xBB\xBF"));
}

} // namespace
