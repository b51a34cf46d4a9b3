// Scene and template files: building, references, cloning and all-or-nothing errors.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace bm::test {
namespace {

// The values leave a gap on purpose: "Angry" must load as 3. A loader that stored the position in
// the registered name list would give 1, and the mood check of the first test would fail.
enum class Mood { Calm = 0, Angry = 3 };

struct Tuning {
    float speed = 1.0f;
    std::vector<int> steps;
};

// Has one field for each kind of value the loader must read: plain numbers, text, an enum, a
// vector, a colour, a nested record, references to an object and to a component, and a list of
// references. The tests below use the registered field names as JSON keys. awakeSawPeer is not
// registered, so only Awake sets it.
class Linker : public Behaviour {
public:
    int count = 0;
    float ratio = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0};
    Color tint;
    Tuning tuning;
    Ref<GameObject> target;
    // A reference typed as a component is written like one to an object: {"ref": "Other"} names
    // the object, and the loader then looks for a Linker on it. An object without one is an error,
    // as the WrongRefType case shows.
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> many;
    bool awakeSawPeer = false;
    // Takes a snapshot at the moment of awakening. If the loader filled in references after Awake
    // had run, peer would look right by the end of the load but this flag would stay false.
    void Awake() override { awakeSawPeer = static_cast<bool>(peer); }
};

} // namespace

BM_REGISTER_ENUM(Mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
// Registered as a record and not as a component, so it can only appear as the value of a field:
// "tuning": {"speed": 2, "steps": [1, 2]}.
BM_REGISTER_RECORD(Tuning) {
    t.Field("speed", &Tuning::speed);
    t.Field("steps", &Tuning::steps);
}
// The string is both the JSON key and the name in error messages, as in "Linker.count: expected an
// integer". Renaming one here means changing the scenes and the expected errors below.
BM_REGISTER_COMPONENT(Linker, Behaviour) {
    t.Field("count", &Linker::count);
    t.Field("ratio", &Linker::ratio);
    t.Field("flag", &Linker::flag);
    t.Field("label", &Linker::label);
    t.Field("mood", &Linker::mood);
    t.Field("offset", &Linker::offset);
    t.Field("tint", &Linker::tint);
    t.Field("tuning", &Linker::tuning);
    t.Field("target", &Linker::target);
    t.Field("peer", &Linker::peer);
    t.Field("many", &Linker::many);
}

namespace {

// The Linker on Room names "Room/Wall" and "Other", which both come later in the text, so
// references cannot be resolved in one pass in file order. A reference path starts at a root's
// name and goes down with "/". Wall is inactive and Other's Linker is disabled, to show that
// neither state hides a target from a reference.
const char* kScene = R"({"objects": [
  {"name": "Room", "tag": "Gallery", "layer": 3, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
   "components": [{"type": "Linker", "count": 4, "ratio": 0.5, "flag": true, "label": "hi", "mood": "Angry",
                   "offset": [1, 0, 0], "tint": "#ff000080", "tuning": {"speed": 2, "steps": [1, 2]},
                   "target": {"ref": "Room/Wall"}, "peer": {"ref": "Other"},
                   "many": [{"ref": "Other"}, {"ref": "Room"}]}],
   "children": [{"name": "Wall", "active": false}]},
  {"name": "Other", "components": [{"type": "Linker", "enabled": false}]}
]})";

class SceneLoaderTest : public EngineFixture {};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferences) {
    auto roots = SceneLoader::LoadSceneJson(nlohmann::json::parse(kScene), "test.json", World::ActiveScene());
    // ASSERT leaves the test at once, which matters here because the lines below dereference the
    // result. EXPECT would carry on into a missing vector.
    ASSERT_TRUE(roots.ok()) << roots.message();
    ASSERT_EQ(roots->size(), 2u);
    GameObject* room = (*roots)[0];
    EXPECT_EQ(room->tag, "Gallery");
    EXPECT_EQ(room->layer, 3);
    EXPECT_NEAR(room->transform()->GetPosition().y, 2.0f, 1e-6);
    // Rotations are in degrees: a turn of 90 about y takes a forward of (0, 0, 1) to (1, 0, 0).
    // Read as radians, x would be sin(90), about 0.894, and miss the tolerance.
    EXPECT_NEAR(room->transform()->Forward().x, 1.0f, 1e-5);
    auto* l = room->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->count, 4);
    EXPECT_FLOAT_EQ(l->ratio, 0.5f);
    EXPECT_TRUE(l->flag);
    EXPECT_EQ(l->label, "hi");
    EXPECT_EQ(l->mood, Mood::Angry);
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502, not a round half.
    EXPECT_FLOAT_EQ(l->tint.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(l->tuning.speed, 2.0f);
    EXPECT_THAT(l->tuning.steps, ::testing::ElementsAre(1, 2));
    EXPECT_EQ(l->target.Get(), room->transform()->Find("Wall")->gameObject());
    EXPECT_FALSE(l->target->activeSelf());
    // "Other" must give the Linker component, not the object, and it is the one created by this
    // same load, found through the returned roots.
    EXPECT_EQ(l->peer.Get(), (*roots)[1]->GetComponent<Linker>());
    EXPECT_FALSE(l->peer->enabled());
    ASSERT_EQ(l->many.size(), 2u);
    EXPECT_EQ(l->many[1].Get(), room);
    EXPECT_TRUE(l->awakeSawPeer) << "references are set before anything awakes";
}

// The name becomes part of the generated test name, so it must be unique in the list and hold only
// letters, digits and underscores. The expected text is searched for anywhere in the message, so
// it may leave out the file prefix.
struct BadCase {
    const char* name;
    const char* json;
    const char* expected; // part of the error
};

class SceneLoaderErrors : public EngineFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneLoaderErrors, FailWithFilePathAndProblemAndCreateNothing) {
    // Counted before the load so that objects the fixture may already have made do not disturb the
    // comparison at the end.
    size_t before = World::ObjectCount();
    // With exceptions switched off, a syntax error yields a discarded value instead of a throw.
    // The error built for it below carries the same "bad.json: " prefix, so the checks that follow
    // hold for both branches.
    nlohmann::json doc = nlohmann::json::parse(GetParam().json, nullptr, false);
    auto r = doc.is_discarded() ? Result<std::vector<GameObject*>>(Status::Error("bad.json: (root): not valid JSON"))
                                : SceneLoader::LoadSceneJson(doc, "bad.json", World::ActiveScene());
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.message(), ::testing::StartsWith("bad.json: "));
    EXPECT_THAT(r.message(), ::testing::HasSubstr(GetParam().expected));
    // Compared without a call to FlushDestroyed, so by the time the load returns its error the
    // count must already be back where it was.
    EXPECT_EQ(World::ObjectCount(), before);
}

// The integer cases tell two errors apart. 2.5 is not whole, so an integer is expected; -1.8e19 is
// whole but out of range, like 3000000000 (above 2147483647) and -2147483649 (one below the least
// int). The path in a message leads to the object at fault, "A/B" for a child. When the name
// itself is at fault, the path stops at the parent: "A" for the child "B/C", and "(root)" for a
// root with an empty name. Dangling has an existing root but no such child; WrongRefType finds the
// object but no Linker on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrors,
    ::testing::Values(
        BadCase{"UnknownType", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
                "A/B: unknown component type \"Nope\""},
        BadCase{"UnknownField", R"({"objects":[{"name":"A","components":[{"type":"Linker","nope":1}]}]})",
                "A: unknown field \"nope\" of Linker"},
        BadCase{"BadValue", R"({"objects":[{"name":"A","components":[{"type":"Linker","count":"x"}]}]})",
                "Linker.count: expected an integer"},
        BadCase{"HugeFloatForInt", R"({"objects":[{"name":"A","components":[{"type":"Linker","count":-1.8e19}]}]})",
                "Linker.count: integer out of range"},
        BadCase{"IntTooLarge", R"({"objects":[{"name":"A","components":[{"type":"Linker","count":3000000000}]}]})",
                "Linker.count: integer out of range"},
        BadCase{"IntTooSmall", R"({"objects":[{"name":"A","components":[{"type":"Linker","count":-2147483649}]}]})",
                "Linker.count: integer out of range"},
        BadCase{"FractionForInt", R"({"objects":[{"name":"A","components":[{"type":"Linker","count":2.5}]}]})",
                "Linker.count: expected an integer"},
        BadCase{"BadEnum", R"({"objects":[{"name":"A","components":[{"type":"Linker","mood":"Sad"}]}]})", "unknown enum value"},
        BadCase{"Dangling", R"({"objects":[{"name":"A"},{"name":"B","components":[{"type":"Linker","target":{"ref":"A/Gone"}}]}]})",
                "B: dangling reference to \"A/Gone\""},
        BadCase{"WrongRefType", R"({"objects":[{"name":"A"},{"name":"B","components":[{"type":"Linker","peer":{"ref":"A"}}]}]})",
                "has no component"},
        BadCase{"UnknownKey", R"({"objects":[{"name":"A","colour":1}]})", "unknown key \"colour\""},
        BadCase{"SlashInName", R"({"objects":[{"name":"A","children":[{"name":"B/C"}]}]})", "A: the name \"B/C\" contains \"/\""},
        BadCase{"EmptyName", R"({"objects":[{"name":"A","children":[{"name":"B","children":[{"name":""}]}]}]})",
                "bad.json: A/B: an object name is empty"},
        BadCase{"EmptyRootName", R"({"objects":[{"name":""}]})", "bad.json: (root): an object name is empty"},
        BadCase{"NotObjects", R"({"things":[]})", "expected {\"objects\""},
        BadCase{"BadLayer", R"({"objects":[{"name":"A","layer":40}]})", "layer"},
        BadCase{"MissingTemplate", R"({"objects":[{"template":"T/None"}]})", "missing template \"T/None\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct JsonSyntaxCase {
    const char* text;
    const char* where; // "line L, column C"
};

// A syntax error in a scene or a template names the file, then the line and the column.
TEST_F(SceneLoaderTest, SyntaxErrorsNameLineAndColumn) {
    // Columns start at 1, and an early end is reported one past the last character: the first text
    // has 13 characters, so column 14. In the fourth, x is the 17th character of its line; each é
    // takes two bytes in UTF-8, so counting bytes would give 19. The trailing comma is reported at
    // the closing brace, where the parser finds no further key.
    const JsonSyntaxCase cases[] = {
        {"{\"objects\": [", "line 1, column 14"},                          // ends early
        {"{\n  \"objects\": [\n    {\"name\": A}\n  ]\n}", "line 3, column 14"}, // a bare word
        {"{\"objects\": [],\n}", "line 2, column 1"},                      // trailing comma
        {"{\"objects\":\n [{\"name\": \"\u00e9\u00e9\" x}]}", "line 2, column 17"}, // columns count characters
        {"", "line 1, column 1"},
    };
    for (const JsonSyntaxCase& c : cases) {
        WriteAsset("scenes/broken.json", c.text);
        // The same text goes through both entrances, which report differently: a scene file
        // returns its error, while a template gives null and writes the error to the log.
        auto r = SceneLoader::LoadSceneFile(assets_.str() + "/scenes/broken.json", World::ActiveScene());
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_THAT(r.message(), ::testing::HasSubstr("broken.json: (root): not valid JSON: " + std::string(c.where))) << c.text;

        WriteAsset("resources/T/Broken.json", c.text);
        // Each pass writes to the same template path, so a result kept from the pass before could
        // otherwise answer for the new text. The log is cleared for the same reason: an old error
        // must not satisfy the search.
        Resources::ClearCache();
        log_.Clear();
        EXPECT_EQ(Resources::LoadTemplate("T/Broken"), nullptr);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "Broken.json: (root): not valid JSON: " + std::string(c.where))) << c.text;
    }
}

// Two instances are made because one could not show sharing: if both targets pointed to the same
// Kid, at least one of the two comparisons would fail.
TEST_F(SceneLoaderTest, InstantiateTemplateRemapsInternalReferences) {
    WriteAsset("resources/T/Pair.json", R"({"name": "Pair", "components": [{"type": "Linker", "target": {"ref": "Pair/Kid"}}],
                                            "children": [{"name": "Kid"}]})");
    GameObject* a = Instantiate("T/Pair");
    GameObject* b = Instantiate("T/Pair");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetComponent<Linker>()->target.Get(), a->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(b->GetComponent<Linker>()->target.Get(), b->transform()->GetChild(0)->gameObject());
}

TEST_F(SceneLoaderTest, CloneOfLiveObjectKeepsOutsideReferencesAndRemapsInside) {
    auto roots = SceneLoader::LoadSceneJson(nlohmann::json::parse(kScene), "test.json", World::ActiveScene());
    ASSERT_TRUE(roots.ok());
    GameObject* room = (*roots)[0];
    // The file says 4. Changing the live object first shows that the clone copies present values
    // and does not build again from the scene text.
    room->GetComponent<Linker>()->count = 9;
    GameObject* copy = Instantiate(room);
    ASSERT_NE(copy, nullptr);
    auto* l = copy->GetComponent<Linker>();
    // Only the copy's root is checked for the suffix. With it, the copied child is no longer at
    // "Room/Wall", so that path cannot be used to find the clone's target.
    EXPECT_EQ(copy->name, "Room(Clone)");
    EXPECT_EQ(l->count, 9);
    EXPECT_EQ(l->target.Get(), copy->transform()->Find("Wall")->gameObject()) << "inside: the clone's own child";
    EXPECT_EQ(l->peer.Get(), (*roots)[1]->GetComponent<Linker>()) << "outside: the same object";
}

// A lookup by path would go wrong here: "Shelf/Twin" fits both children, and an empty name is one
// that scene files refuse. The clone must therefore map each original object and component to its
// own copy.
TEST_F(SceneLoaderTest, CloneMapsReferencesByIdentityNotByName) {
    // Code may give objects any names: same-named siblings, even empty names.
    GameObject* shelf = GameObject::Create("Shelf");
    GameObject* first = GameObject::Create("Twin");
    GameObject* second = GameObject::Create("Twin");
    GameObject* unnamed = GameObject::Create("");
    // The order of these calls fixes the order of the children: first becomes child 0 and second
    // child 1. The checks on twins[0] and twins[1] rely on it, as the names cannot tell them
    // apart.
    first->transform()->SetParent(shelf->transform());
    second->transform()->SetParent(shelf->transform());
    unnamed->transform()->SetParent(second->transform());
    // Two components of one type on one object: a lookup by type alone would find the first Linker
    // for both peers, and the check on links[0] would fail.
    auto* a = shelf->AddComponent<Linker>();
    auto* b = shelf->AddComponent<Linker>();
    a->target = second;
    a->peer = b;
    a->many = {first, second, unnamed};
    b->target = unnamed;
    // The peers point at each other, so neither component can be finished before the other exists.
    // Copies of both are needed before either reference can be mapped.
    b->peer = a;

    GameObject* copy = Instantiate(shelf);
    ASSERT_NE(copy, nullptr);
    std::vector<GameObject*> twins = copy->ChildObjects();
    ASSERT_EQ(twins.size(), 2u);
    // Guards the index on the next line, and shows that the unnamed grandchild hangs under the
    // second twin as in the original.
    ASSERT_EQ(twins[1]->ChildObjects().size(), 1u);
    GameObject* copyUnnamed = twins[1]->ChildObjects()[0];
    std::vector<Linker*> links = copy->GetComponents<Linker>();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->target.Get(), twins[1]);
    EXPECT_EQ(links[0]->peer.Get(), links[1]) << "the second component of the same type";
    ASSERT_EQ(links[0]->many.size(), 3u);
    EXPECT_EQ(links[0]->many[0].Get(), twins[0]);
    EXPECT_EQ(links[0]->many[1].Get(), twins[1]);
    EXPECT_EQ(links[0]->many[2].Get(), copyUnnamed);
    EXPECT_EQ(links[1]->target.Get(), copyUnnamed);
    EXPECT_EQ(links[1]->peer.Get(), links[0]);
}

// The template itself is sound; the fault is the "name" the scene puts over its root. The error
// therefore names the scene file and the parent, "Shelf", and the whole message is compared to
// show that nothing about the template's file is added.
TEST_F(SceneLoaderTest, EmptyNameOfATemplateInstanceIsRefused) {
    WriteAsset("resources/T/Box.json", R"({"name": "Box", "components": [{"type": "Linker", "target": {"ref": "Box/Lid"}}],
                                           "children": [{"name": "Lid"}]})");
    size_t before = World::ObjectCount();
    auto r = SceneLoader::LoadSceneJson(nlohmann::json::parse(R"({"objects":[{"name":"Shelf","children":[{"template":"T/Box","name":""}]}]})"),
                                        "shelf.json", World::ActiveScene());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), "shelf.json: Shelf: an object name is empty");
    // Carries out pending destructions before counting, so that what is left to count is objects
    // that outlive the failed load.
    World::FlushDestroyed();
    EXPECT_EQ(World::ObjectCount(), before);
}

// Keys beside "template" replace those of the template's root, here the name and the position,
// while what the scene does not mention stays: the count of 2 still comes from the template. Other
// objects must refer to the instance by its new name, "Crate", not "Box".
TEST_F(SceneLoaderTest, TemplateInstanceInSceneWithOverrides) {
    WriteAsset("resources/T/Box.json", R"({"name": "Box", "components": [{"type": "Linker", "count": 2}]})");
    auto roots = SceneLoader::LoadSceneJson(
        nlohmann::json::parse(R"({"objects":[{"template":"T/Box","name":"Crate","transform":{"position":[0,5,0]}},
                                               {"name":"X","components":[{"type":"Linker","target":{"ref":"Crate"}}]}]})"),
        "s.json", World::ActiveScene());
    ASSERT_TRUE(roots.ok()) << roots.message();
    EXPECT_EQ((*roots)[0]->name, "Crate");
    EXPECT_EQ((*roots)[0]->GetComponent<Linker>()->count, 2);
    EXPECT_FLOAT_EQ((*roots)[0]->transform()->localPosition.y, 5.0f);
    EXPECT_EQ((*roots)[1]->GetComponent<Linker>()->target.Get(), (*roots)[0]);
}

// The template says "Pair/Kid", but the instance's child ends up at "Shelf/Left/Kid". References
// within a template must be resolved from its own root under the name in its own file, before or
// apart from the scene's renaming.
TEST_F(SceneLoaderTest, TemplateUnderAParentResolvesItsOwnReferences) {
    WriteAsset("resources/T/Pair.json", R"({"name": "Pair", "components": [{"type": "Linker", "target": {"ref": "Pair/Kid"}}],
                                            "children": [{"name": "Kid"}]})");
    auto roots = SceneLoader::LoadSceneJson(
        nlohmann::json::parse(R"({"objects":[{"name":"Shelf","children":[{"template":"T/Pair","name":"Left"}]}]})"), "s.json",
        World::ActiveScene());
    ASSERT_TRUE(roots.ok()) << roots.message();
    GameObject* left = (*roots)[0]->transform()->Find("Left")->gameObject();
    EXPECT_EQ(left->GetComponent<Linker>()->target.Get(), left->transform()->Find("Kid")->gameObject());
}

// The three scenes fail at different moments: a template that contains itself, an unknown
// component two templates down, and a reference that has no target although its objects could be
// built. Each also has an ordinary object around or before the failure, which must vanish along
// with the rest.
TEST_F(SceneLoaderTest, FailureInsideNestedTemplatesDiscardsEveryObjectOnce) {
    WriteAsset("resources/T/Loop.json", R"({"name": "Loop", "children": [{"template": "T/Loop"}]})");
    WriteAsset("resources/T/Bad.json", R"({"name": "Bad", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})");
    WriteAsset("resources/T/Holder.json", R"({"name": "Holder", "children": [{"template": "T/Bad"}]})");
    WriteAsset("resources/T/Dangling.json", R"({"name": "D", "components": [{"type": "Linker", "target": {"ref": "D/Gone"}}]})");
    // Taken once for all three scenes, so an object left behind by one also shows up in the checks
    // of those after it.
    size_t before = World::ObjectCount();
    for (const char* scene : {R"({"objects": [{"name": "First"}, {"template": "T/Loop"}]})",
                              R"({"objects": [{"name": "Shelf", "children": [{"template": "T/Holder"}, {"name": "After"}]}]})",
                              R"({"objects": [{"name": "Room", "children": [{"template": "T/Dangling"}]}]})"}) {
        auto r = SceneLoader::LoadSceneJson(nlohmann::json::parse(scene), "t.json", World::ActiveScene());
        ASSERT_FALSE(r.ok()) << scene;
        // The message starts with the scene being loaded even when the fault lies in a template it
        // uses.
        EXPECT_THAT(r.message(), ::testing::StartsWith("t.json: "));
        World::FlushDestroyed();
        EXPECT_EQ(World::ObjectCount(), before) << r.message();
    }
}

TEST_F(SceneLoaderTest, NestingIsLimitedSoDeepFilesFailInsteadOfOverflowingTheStack) {
    // Wraps an innermost {} in the given number of named objects, so the depth is levels + 1:
    // nested(2) is a root "a", its child "a" and the {} inside. That {} has no name key, which is
    // accepted, while a name given as "" is refused.
    auto nested = [](int levels) {
        std::string s = R"({"objects":[)";
        for (int i = 0; i < levels; ++i) s += R"({"name":"a","children":[)";
        s += "{}";
        for (int i = 0; i < levels; ++i) s += "]}";
        return nlohmann::json::parse(s + "]}");
    };
    // 127 wrappers and the innermost object make 128 levels, exactly the limit, so this must still
    // load.
    auto ok = SceneLoader::LoadSceneJson(nested(127), "deep.json", World::ActiveScene());
    EXPECT_TRUE(ok.ok()) << ok.message();
    // Taken after the load above, whose objects stay in the world. A count from before it would
    // make the failed load look as if it had left them.
    size_t before = World::ObjectCount();
    // At 50001 levels the loader must notice the limit on its way down; walking the whole tree
    // recursively first would risk the overflow this guards against.
    auto deep = SceneLoader::LoadSceneJson(nested(50000), "deep.json", World::ActiveScene());
    ASSERT_FALSE(deep.ok());
    EXPECT_THAT(deep.message(), ::testing::HasSubstr("objects nested deeper than 128 levels"));
    EXPECT_EQ(World::ObjectCount(), before);
}

TEST_F(SceneLoaderTest, ResourcePathsCannotLeaveTheResourcesFolder) {
    // The file really exists, one level above the resources folder, so the null below cannot be
    // put down to a missing file: it has to come from refusing the "..".
    WriteAsset("secret.json", R"({"name": "S"})");
    EXPECT_EQ(Resources::LoadTemplate("../secret"), nullptr);
    EXPECT_EQ(Resources::FilePath("/etc/passwd"), "");
}

} // namespace
} // namespace bm::test
