// The program's descriptions, which portico-scan searches, describe the UDP
// families with the stems, codes and columns that give the scan's output,
// and list ONVIF after them.
#include "FamilyDescriptions.h"
#include "FourFamilies.h"

#include <gtest/gtest.h>

namespace
{

TEST(ProgramDescriptions, ListTheFamiliesWithTheSchemasThatThePrintedColumnsComeFrom)
{
    const Families &registry = ProgramFamilyDescriptions();
    const Families &expected = four_families::Table();
    ASSERT_EQ(registry.size(), expected.size() + 1);
    EXPECT_EQ(registry.back().stem, QStringLiteral("onvif"));
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const Family &family = registry[index];
        SCOPED_TRACE(family.stem.toStdString());
        EXPECT_EQ(family.stem, expected[index].stem);
        EXPECT_EQ(family.familyCode, expected[index].familyCode);
        EXPECT_TRUE(family.createSession);
        ASSERT_EQ(family.columns.size(), expected[index].columns.size());
        for (std::size_t column = 0; column < family.columns.size(); ++column) {
            EXPECT_EQ(family.columns[column].key, expected[index].columns[column].key);
            EXPECT_EQ(family.columns[column].number, expected[index].columns[column].number)
                << family.columns[column].key.toStdString();
        }
    }
}

} // namespace
