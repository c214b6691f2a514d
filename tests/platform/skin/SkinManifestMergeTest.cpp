#include "SkinManifestMerge.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

const QByteArray kBase = R"({
    "format": "gantry-skin",
    "colors": { "accent": "#2f6db5" },
    "elements": { "dialog": { "kind": 100 } }
})";
const QSet<QString> kPictures{u"pictures/box-camera.png"_s, u"pictures/box-camera_dark.png"_s};

const QByteArray kBoxFamily = R"({ "elements": {
    "panel_title_box": { "kind": 106, "picture": "pictures/box-camera.png", "label": "盒式" },
    "mnu_box": { "kind": 103, "picture": "pictures/box-camera_dark.png" }
} })";

TEST(SkinManifestMerge, AddsTheFragmentsElementsToTheBase)
{
    QString error;
    const std::optional<QByteArray> merged = SkinManifestMerge::Merge(
        kBase, {{u"box.json"_s, kBoxFamily}, {u"plain.json"_s, R"({"elements": {}})"}}, kPictures,
        error);
    ASSERT_TRUE(merged) << error.toStdString();
    const QJsonObject manifest = QJsonDocument::fromJson(*merged).object();
    EXPECT_EQ(manifest.value(u"format").toString(), u"gantry-skin"_s);
    EXPECT_EQ(manifest.value(u"colors").toObject().value(u"accent").toString(), u"#2f6db5"_s);
    const QJsonObject elements = manifest.value(u"elements").toObject();
    EXPECT_EQ(elements.keys(), (QStringList{u"dialog"_s, u"mnu_box"_s, u"panel_title_box"_s}));
    const QJsonObject title = elements.value(u"panel_title_box").toObject();
    EXPECT_EQ(title.value(u"kind").toInt(), 106);
    EXPECT_EQ(title.value(u"picture").toString(), u"pictures/box-camera.png"_s);
    EXPECT_EQ(title.value(u"label").toString(), u"盒式"_s);
}

TEST(SkinManifestMerge, RefusesWhatWouldBreakThePackage)
{
    const struct {
        const char *name;
        QByteArray base;
        QList<SkinManifestMerge::Fragment> fragments;
        QString error;
    } cases[] = {
        {"element already in the base",
         kBase,
         {{u"again.json"_s, R"({"elements": {"dialog": {"kind": 100}}})"}},
         u"again.json: the element dialog is already defined"_s},
        {"element of another fragment",
         kBase,
         {{u"box.json"_s, kBoxFamily},
          {u"copy.json"_s, R"({"elements": {"mnu_box": {"kind": 103}}})"}},
         u"copy.json: the element mnu_box is already defined"_s},
        {"fragment not JSON",
         kBase,
         {{u"cut.json"_s, R"({"elements": )"}},
         u"cut.json: not a JSON object with elements alone"_s},
        {"fragment with more than elements",
         kBase,
         {{u"colors.json"_s, R"({"elements": {}, "colors": {"accent": "red"}})"}},
         u"colors.json: not a JSON object with elements alone"_s},
        {"element without a kind",
         kBase,
         {{u"kindless.json"_s, R"({"elements": {"mnu_x": {"picture": ""}}})"}},
         u"kindless.json: the element mnu_x has no window kind"_s},
        {"picture that is not drawn",
         kBase,
         {{u"dome.json"_s,
           R"({"elements": {"mnu_x": {"kind": 103, "picture": "pictures/dome.png"}}})"}},
         u"dome.json: the element mnu_x names a picture the package does not hold"_s},
        {"base without elements",
         R"({"format": "gantry-skin"})",
         {},
         u"the base manifest is not a JSON object with elements"_s},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(SkinManifestMerge::Merge(c.base, c.fragments, kPictures, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

} // namespace
