/*
 * Checks that a list of named byte blocks survives being packed into one file and read back, and
 * that packing refuses lists the format cannot hold. Write returns no value for a refused list, so
 * a result has to be tested before it is used. The limits come from SkinContainer's constants, and
 * the cases sit directly on or just past them.
 */
#include "SkinContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace
{

using Entries = QList<SkinContainer::Entry>;

// The four-iterator form of std::equal also compares the lengths, so a missing or extra entry
// gives false instead of a read past the end.
bool SameEntries(const Entries &a, const Entries &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) {
        return x.name == y.name && x.bytes == y.bytes;
    });
}

TEST(SkinContainer, ReadGivesBackTheWrittenEntriesInOrder)
{
    // Covers an entry without bytes, bytes that start with a zero (hence the explicit length 3),
    // and the longest name allowed.
    const Entries entries{{u"skin.qss"_s, QByteArray("QWidget {}")},
                          {u"empty"_s, QByteArray()},
                          {u"pictures/a-b_c.png"_s, QByteArray("\0\1\2", 3)},
                          {QString(SkinContainer::kNameBytes - 1, u'n'), QByteArray("x")}};
    const std::optional<QByteArray> file = SkinContainer::Write(entries);
    ASSERT_TRUE(file);
    // The content adds 10 bytes for the style sheet, 0 for the empty entry, 3 and 1.
    EXPECT_EQ(file->size(),
              SkinContainer::kHeaderSize + entries.size() * SkinContainer::kEntrySize + 10 + 3 + 1);
    const std::optional<Entries> read = SkinContainer::Read(*file);
    ASSERT_TRUE(read);
    EXPECT_TRUE(SameEntries(*read, entries));
}

TEST(SkinContainer, WriteRefusesEntriesOutsideTheFormat)
{
    const QByteArray oversized(SkinContainer::kMaxEntryBytes + 1, 'x');
    const QByteArray largest(SkinContainer::kMaxEntryBytes, 'x');
    const struct {
        const char *name;
        std::function<Entries()> entries;
    } cases[] = {
        {"no entry", [] { return Entries(); }},
        {"empty name",
         [] {
             return Entries{{QString(), {}}};
         }},
        {"name that fills the field",
         [] {
             // One character more than the longest name accepted by the test above.
             return Entries{{QString(SkinContainer::kNameBytes, u'n'), {}}};
         }},
        {"name with a space",
         [] {
             return Entries{{u"skin json"_s, {}}};
         }},
        {"name beyond ASCII",
         [] {
             return Entries{{u"皮肤"_s, {}}};
         }},
        {"repeated name",
         [] {
             return Entries{{u"a"_s, {}}, {u"a"_s, {}}};
         }},
        {"entry beyond its limit",
         [&] {
             return Entries{{u"a"_s, oversized}};
         }},
        {"file beyond its limit",
         [&] {
             Entries entries;
             // Runs while i entries still fit, then adds one more, so the contents together always
             // exceed kMaxFileBytes although each entry is within its own limit.
             for (int i = 0; i * SkinContainer::kMaxEntryBytes <= SkinContainer::kMaxFileBytes; ++i)
                 entries.append({u"e%1"_s.arg(i), largest});
             return entries;
         }},
        {"more entries than the limit",
         [] {
             Entries entries;
             // The <= makes kMaxEntries + 1 entries, one too many.
             for (int i = 0; i <= SkinContainer::kMaxEntries; ++i)
                 entries.append({u"e%1"_s.arg(i), {}});
             return entries;
         }},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(SkinContainer::Write(c.entries())) << c.name;
}

} // namespace
