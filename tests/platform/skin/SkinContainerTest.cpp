#include "SkinContainer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

const QByteArray kPayload("qres\0\0\0\3 resource bytes", 24);

TEST(SkinContainer, UnwrapGivesBackTheWrappedPayload)
{
    EXPECT_EQ(SkinContainer::Unwrap(SkinContainer::Wrap(kPayload)), kPayload);
    EXPECT_EQ(SkinContainer::Unwrap(SkinContainer::Wrap(QByteArray())), QByteArray());
}

TEST(SkinContainer, RefusesDamagedFiles)
{
    const QByteArray good = SkinContainer::Wrap(kPayload);
    const struct {
        const char *name;
        std::function<QByteArray()> damage;
    } cases[] = {
        {"empty file", [] { return QByteArray(); }},
        {"header only, cut short", [&] { return good.left(SkinContainer::kHeaderSize - 1); }},
        {"bare resource", [] { return kPayload; }},
        {"wrong magic", [&] { return QByteArray(good).replace(0, 1, "X"); }},
        {"wrong version", [&] { return QByteArray(good).replace(8, 1, "\2"); }},
        {"payload cut short", [&] { return good.chopped(1); }},
        {"byte appended", [&] { return good + 'x'; }},
        {"payload byte flipped",
         [&] {
             QByteArray bad = good;
             bad[SkinContainer::kHeaderSize + 5] =
                 static_cast<char>(bad[SkinContainer::kHeaderSize + 5] ^ 1);
             return bad;
         }},
        {"digest byte flipped",
         [&] {
             QByteArray bad = good;
             bad[20] = static_cast<char>(bad[20] ^ 0x80);
             return bad;
         }},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(SkinContainer::Unwrap(c.damage())) << c.name;
}

} // namespace
