// Singletons from templates or fresh objects, and observable values.

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/common/MonoSingleton.h"
#include "game/common/ObservableValue.h"
#include "game/localisation/TranslationStore.h"
#include "game/painting/InputService.h"
#include "game/scenes/MonoSingletonFactory.h"
#include "game/state/Player.h"
#include "game/state/SaveDataManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

#include <memory>

namespace bm::test {
namespace {

// An empty Path means that the template is looked up by class name, here
// Singleton/TemplatedService. The default of 0 lets the test tell a copied template from a freshly
// made object.
class TemplatedService : public MonoSingleton<TemplatedService> {
public:
    static constexpr ResourceSingletonAttribute resourceSingleton{.Path = "", .order = 5};
    int setting = 0;
};

// Names a template that no test here creates, to reach the failing branch of Create.
class PathService : public MonoSingleton<PathService> {
public:
    static constexpr ResourceSingletonAttribute resourceSingleton{.Path = "Custom/Elsewhere", .order = 1};
};

// Has no resourceSingleton member, so Create builds a new object instead of looking for a
// template.
class PlainService : public MonoSingleton<PlainService> {};

} // namespace

// The anonymous namespace is closed around the registrations, so the macros expand directly in
// bm::test. The "setting" string is the key under which the template's JSON carries the value.
BM_REGISTER_COMPONENT(TemplatedService, Behaviour) { t.Field("setting", &TemplatedService::setting); }
BM_REGISTER_COMPONENT(PathService, Behaviour) {}
BM_REGISTER_COMPONENT(PlainService, Behaviour) {}

namespace {

class SingletonTest : public EngineFixture {};

TEST_F(SingletonTest, AttributeWithEmptyPathCopiesTheClassTemplate) {
    // The asset has to be in place before Create, which looks it up by name.
    WriteAsset("resources/Singleton/TemplatedService.json",
               R"({"name": "Service", "components": [{"type": "TemplatedService", "setting": 42}]})");
    TemplatedService::Create();
    ASSERT_NE(TemplatedService::Instance(), nullptr);
    EXPECT_EQ(TemplatedService::Instance()->setting, 42);
    // Living in the persistent scene is what lets a singleton outlast scene loads.
    EXPECT_EQ(TemplatedService::Instance()->gameObject()->scene(), World::PersistentScene());
}

TEST_F(SingletonTest, MissingTemplateIsLoggedAndLeavesNoInstance) {
    // A missing template does not throw: Create logs and returns, so Instance() stays null and
    // callers have to allow for that.
    PathService::Create();
    EXPECT_EQ(PathService::Instance(), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Object is null for: Custom/Elsewhere"));
}

TEST_F(SingletonTest, WithoutAttributeAFreshObjectNamedAfterTheClass) {
    PlainService::Create();
    ASSERT_NE(PlainService::Instance(), nullptr);
    EXPECT_EQ(PlainService::Instance()->gameObject()->name, "PlainService");
}

TEST(SingletonBootTest, FactoryLogsInOrderAndSingletonsSurviveSceneLoads) {
    TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    auto lines = game.log().Lines();
    // Returns the index of the first line with exactly this text, or -1 if there is none.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    };
    int a = at("Static Initializing Singletons");
    int b = at("Initializing Singletons");
    // Needed before the comparison below: with the first line missing (a = -1) and the second at
    // index 0, b == a + 1 would hold by accident.
    ASSERT_GE(a, 0);
    EXPECT_EQ(b, a + 1);
    InputService* service = InputService::Instance();
    ASSERT_NE(service, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game.LoadScene("inputtest"));
        game.Step();
    }
    // Comparing pointers shows that the same object survived three loads, not that an equal one
    // was made again.
    EXPECT_EQ(InputService::Instance(), service);
}

TEST(SingletonBootTest, EightSlotsInTheBootOrderAndTheirSingletonsMadeInIt) {
    std::vector<std::string> names;
    for (const auto& slot : MonoSingletonFactory::Slots) names.push_back(slot.name);
    EXPECT_THAT(names, ::testing::ElementsAre("TranslationStore", "Player", "SceneTransitioner", "ProgressionTutorials",
                                              "InputService", "AvatarSelection", "SaveDataManager", "OrientationTracker"));

    TestGame game;
    ASSERT_TRUE(game.booted()) << game.bootError();
    // Four of the eight slots are compared, listed in slot order. Instance ids serve as the record
    // of creation, so each object must have a lower id than the one after it.
    const GameObject* made[] = {TranslationStore::Instance()->gameObject(), Player::Instance()->gameObject(),
                                InputService::Instance()->gameObject(), SaveDataManager::Instance()->gameObject()};
    for (size_t i = 1; i < std::size(made); ++i) EXPECT_LT(made[i - 1]->GetInstanceID(), made[i]->GetInstanceID()) << i;

    // SaveDataManager has no template: a fresh object of its name, with an empty record.
    SaveDataManager* manager = SaveDataManager::Instance();
    EXPECT_EQ(manager->gameObject()->name, "SaveDataManager");
    EXPECT_FALSE(manager->saveData.CanContinue);
    EXPECT_TRUE(manager->saveData.scenePaintings.empty());
    ASSERT_TRUE(game.LoadScene("inputtest"));
    game.Step();
    EXPECT_EQ(SaveDataManager::Instance(), manager);
}

TEST(ObservableValueTest, EveryWriteRaisesAndTextForms) {
    ObservableValue<int> money;
    std::vector<int> seen;
    money.Add([&](int v) { seen.push_back(v); });
    money.SetValue(5);
    // Setting an equal value must notify again. Exactly two entries also show that Add did not
    // call the listener with the current value.
    money.SetValue(5);
    EXPECT_THAT(seen, ::testing::ElementsAre(5, 5));
    EXPECT_EQ(money.ToString(), "5");

    ObservableValue<float> size(11.5f);
    EXPECT_EQ(size.ToString(), "11.5");
    ObservableValue<Color> color(Color(1, 0, 0, 1));
    EXPECT_EQ(color.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    ObservableValue<GameObject*> ref;
    EXPECT_EQ(ref.ToString(), "null");
}

// The two types separate the ways a pointed-to object can supply its text: this one has only a
// name, the next only a ToString().
struct NamedThing {
    std::string name = "canvas";
};
struct TextThing {
    std::string ToString() const { return "a text of its own"; }
};

TEST(ObservableValueTest, SharedPointersReadNullOrTheirObjectsText) {
    ObservableValue<std::shared_ptr<NamedThing>> named;
    EXPECT_EQ(named.ToString(), "null");
    named.SetValue(std::make_shared<NamedThing>());
    EXPECT_EQ(named.ToString(), "canvas");

    ObservableValue<std::shared_ptr<TextThing>> text(std::make_shared<TextThing>());
    EXPECT_EQ(text.ToString(), "a text of its own");

    // An int has neither a name nor a ToString(), so the text falls back to the address. The local
    // pointer is kept to format the same address for comparison.
    auto number = std::make_shared<int>(3);
    ObservableValue<std::shared_ptr<int>> plain(number);
    EXPECT_EQ(plain.ToString(), fmt::format("{}", static_cast<const void*>(number.get())));
}

} // namespace
} // namespace bm::test
