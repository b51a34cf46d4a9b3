// Messages by name: receivers, order, arguments and required receivers.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace bm::test {
namespace {

// Sends messages by name through a small tree of objects and checks who received them and in what
// order. Each Listener appends its object's name, and the value if there is one, to this shared
// vector, which SetUp clears before building the tree: root has the children a and b, and a has
// the child a1.
std::vector<std::string> received;

class Listener : public Behaviour {
public:
    void OnPing() { received.push_back(gameObject()->name); }
    void OnValue(int v) { received.push_back(gameObject()->name + "=" + std::to_string(v)); }
};

} // namespace

BM_REGISTER_COMPONENT(Listener, Behaviour) {
    t.Message("OnPing", &Listener::OnPing);
    t.Message("OnValue", &Listener::OnValue);
}

namespace {

using ::testing::ElementsAre;

class MessageTest : public EngineFixture {
protected:
    GameObject* Make(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        go->AddComponent<Listener>();
        return go;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        received.clear();
        root = Make("root", nullptr);
        a = Make("a", root);
        a1 = Make("a1", a);
        b = Make("b", root);
    }
    GameObject *root, *a, *a1, *b;
};

// a1 comes before b, so a whole branch is finished before the next sibling; level by level would
// give root, a, b, a1.
TEST_F(MessageTest, BroadcastIsParentFirstDepthFirst) {
    root->BroadcastMessage("OnPing");
    EXPECT_THAT(received, ElementsAre("root", "a", "a1", "b"));
}

// The sender itself is first; its parent's sibling b is not on the way up and gets nothing.
TEST_F(MessageTest, UpwardsGoesThroughAncestors) {
    a1->SendMessageUpwards("OnValue", std::any(3));
    EXPECT_THAT(received, ElementsAre("a1=3", "a=3", "root=3"));
}

TEST_F(MessageTest, InactiveObjectsReceiveNothing) {
    // a1 keeps its own active flag but is inactive through its parent, so it drops out as well.
    a->SetActive(false);
    root->BroadcastMessage("OnPing");
    EXPECT_THAT(received, ElementsAre("root", "b"));
}

TEST_F(MessageTest, MissingReceiverIsFineUnlessRequired) {
    EXPECT_FALSE(root->SendMessage("OnNothing"));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    // The result is false either way; the third argument only adds the logged error.
    EXPECT_FALSE(root->SendMessage("OnNothing", {}, true));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "OnNothing"));
}

TEST_F(MessageTest, WrongArgumentTypeIsAnErrorNotACrash) {
    EXPECT_FALSE(b->SendMessage("OnValue", std::any(std::string("x"))));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "OnValue"));
    EXPECT_TRUE(received.empty());
}

TEST_F(MessageTest, DelayedInvokeCallsByName) {
    b->GetComponent<Listener>()->Invoke("OnPing", 0.1f);
    // At 1/60 s a frame, 3 frames are 0.05 s and 8 are about 0.133 s, on either side of the 0.1 s
    // delay.
    Step(3);
    EXPECT_TRUE(received.empty());
    Step(5);
    EXPECT_THAT(received, ElementsAre("b"));
}

} // namespace
} // namespace bm::test
