/*
 * Feeds XML text straight to the translation parser and checks both kinds of result: the list of
 * id and value pairs on success, and the message on failure. The second argument of Parse is a
 * name for the text, and it has to come back in the failure message so that a broken file can be
 * found.
 */
#include "game/localisation/XmlTranslation.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

TEST(XmlTranslation, ReadsFieldsInFileOrder) {
    auto parsed = XmlTranslation::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<translations>
  <!-- the bills card -->
  <field id="b.title">Economy</field>
  <field id="a.text">[b]Bills[/b] inbound!</field>
  <field id="empty"></field>
  <field id="a.text">second</field>
</translations>)",
                                        "Translation/test");
    ASSERT_TRUE(parsed) << parsed.message();
    // Four entries show that the second "a.text" does not replace the first, that the empty field
    // is kept, and that the XML comment adds nothing.
    ASSERT_EQ(parsed->fields.size(), 4u);
    EXPECT_EQ(parsed->fields[0].id, "b.title");
    EXPECT_EQ(parsed->fields[0].value, "Economy");
    EXPECT_EQ(parsed->fields[1].value, "[b]Bills[/b] inbound!");
    EXPECT_EQ(parsed->fields[2].value, "");
    EXPECT_EQ(parsed->fields[3].value, "second");
}

TEST(XmlTranslation, AnEmptyListOfFieldsIsEmpty) {
    auto parsed = XmlTranslation::Parse("<translations/>", "Translation/none");
    ASSERT_TRUE(parsed) << parsed.message();
    EXPECT_TRUE(parsed->fields.empty());
}

TEST(XmlTranslation, RejectsBrokenFilesNamingThem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The first three texts fail as XML; the last three are well formed but break the expected
    // structure. Fields count from zero, so the one without an id, second in its list, is reported
    // as "field 1".
    const Case cases[] = {
        {"", "not an XML document"},
        {"this is not xml", "not an XML document"},
        {"<translations><field id=\"a\">open", "not an XML document"},
        {"<strings><field id=\"a\">x</field></strings>", "expected \"translations\""},
        {"<translations><field id=\"a\">x</field><field>no id</field></translations>", "field 1"},
        {"<translations><field id=\"\">empty id</field></translations>", "has no id"},
    };
    for (const Case& c : cases) {
        auto parsed = XmlTranslation::Parse(c.text, "Translation/xx-yy");
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.message().find("Translation/xx-yy"), std::string::npos) << parsed.message();
        EXPECT_NE(parsed.message().find(c.problem), std::string::npos) << parsed.message();
    }
}

} // namespace
} // namespace bm
