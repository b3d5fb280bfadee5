#include "engine/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "-other:" + std::to_string(v)); }
};

std::vector<std::string>* gFreeLog = nullptr;
void FreeHandler(int v) {
    gFreeLog->push_back("free:" + std::to_string(v));
}

}  // namespace

TEST(Event, RemovesByTargetAndMemberFunction) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    engine::Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::OnOther);
    e.Add(&b, &Listener::OnValue);
    EXPECT_FALSE(e.Remove(&b, &Listener::OnOther));  // never added
    EXPECT_TRUE(e.Remove(&a, &Listener::OnValue));
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a-other:1", "b:1"}));
}

TEST(Event, FreeFunctionsCallablesAndRemoveAll) {
    std::vector<std::string> log;
    gFreeLog = &log;
    Listener a{&log, "a"};
    engine::Event<int> e;
    e.Add(&FreeHandler);
    engine::HandlerId id = e.Add([&log](int v) { log.push_back("lambda:" + std::to_string(v)); });
    e.Add(&a, &Listener::OnValue);
    e.Add([&log](int) { log.push_back("bound"); }, &a);
    e.Invoke(2);
    EXPECT_TRUE(e.Remove(&FreeHandler));
    EXPECT_TRUE(e.Remove(id));
    EXPECT_FALSE(e.Remove(id));
    e.RemoveAll(&a);
    EXPECT_FALSE(e.HasListeners());
    e.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"free:2", "lambda:2", "a:2", "bound"}));
}

TEST(Event, ARaiseCallsTheHandlersPresentAtItsStartThatAreStillThere) {
    engine::Event<> e;
    int calls = 0;
    engine::HandlerId second = 0;
    e.Add([&] {
        ++calls;
        e.Remove(second);              // not called in this raise any more
        e.Add([&] { calls += 100; });  // only from the next raise on
    });
    second = e.Add([&] { calls += 10; });
    e.Invoke();
    EXPECT_EQ(calls, 1);
    e.Invoke();
    EXPECT_EQ(calls, 102);
}

TEST(Event, DuplicateAddRunsTwiceAndRemovesOneAtATime) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    engine::Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Invoke(1);
    e.Remove(&a, &Listener::OnValue);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1", "a:2"}));
}
