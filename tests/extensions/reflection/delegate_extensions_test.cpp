/*
 * Checks the texts that describe what a delegate calls, and the delegate itself: binding,
 * combining, removing and invoking. Access words and modifiers come from what is registered in
 * TypeRegistry, so Player and Boss are registered by namespace-scope constants before the tests
 * run. Bind refuses a method that is not registered, unless the caller passes a MethodInfo. The
 * texts go through Utf8 so they can be compared with plain literals.
 */
#include "extensions/reflection/delegate_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/text_encoding.h"
#include "extensions/reflection/type_registry.h"

namespace game {

// The results tell which method ran: OnDeath returns the row, OnHit doubles it and Log adds 100.
// OnDeath and OnHit also write to calls, which shows the order.
class Player {
  public:
    virtual ~Player() = default;
    int OnDeath(int row) {
        calls.push_back("OnDeath");
        return row;
    }
    virtual int OnHit(int row) {
        calls.push_back("OnHit");
        return row * 2;
    }
    // These are public in C++ so that the tests can take their addresses; words such as protected
    // or abstract in the texts come from the registration alone.
    int Helper(int row) { return row; }
    int Internal(int row) { return row; }
    int AbstractOnly(int row) { return row; }
    int VirtualAbstract(int row) { return row; }
    int Unregistered(int row) { return row; }
    static int Log(int row) { return row + 100; }

    std::vector<std::string> calls;
};

// Adds no methods, so Boss in a text can come only from the type of the target.
class Boss : public Player {};

}  // namespace game

namespace {

using Extensions::Delegate;
using Extensions::MemberAccess;
using Extensions::MethodModifiers;
using game::Boss;
using game::Player;
namespace DE = Extensions::DelegateExtensions;
using Handler = Delegate<int(int)>;

// Initialized before the tests run, and keeps the outcome of the registration for the first test
// to assert. Modifiers are flags and can be joined with |. Unregistered is absent from the chain,
// and the test of a failing Bind depends on that.
const bool kPlayerRegistered =
    Extensions::TypeRegistry::Register<Player>("Game.Player")
        .Method("OnDeath", &Player::OnDeath, MemberAccess::Public)
        .Method("OnHit", &Player::OnHit, MemberAccess::Public, MethodModifiers::Virtual)
        .Method("Helper", &Player::Helper, MemberAccess::Protected)
        .Method("Internal", &Player::Internal, MemberAccess::Internal)
        .Method("AbstractOnly", &Player::AbstractOnly, MemberAccess::Public,
                MethodModifiers::Abstract)
        .Method("VirtualAbstract", &Player::VirtualAbstract, MemberAccess::Public,
                MethodModifiers::Virtual | MethodModifiers::Abstract)
        .StaticMethod("Log", &Player::Log, MemberAccess::Private);
// A name is enough here: Boss targets are bound to member functions of Player, and their texts
// show the access and modifiers given there.
const bool kBossRegistered = Extensions::TypeRegistry::Register<Boss>("Game.Boss");

std::string Utf8(const std::u16string& s) {
    return engine::ToUtf8(s);
}

TEST(DelegateExtensionsTest, SignatureTexts) {
    ASSERT_TRUE(kPlayerRegistered && kBossRegistered);
    Player player;
    struct Case {
        Handler d;
        const char* target;
        const char* method;
    };
    // Internal access has no word of its own, but the space after it stays, hence the leading
    // blank. With both flags set, virtual is written and abstract is not. The type appears as
    // Player, without the Game prefix it was registered with.
    const Case cases[] = {
        {Handler::Bind(player, &Player::OnDeath), "public Player.OnDeath", "public OnDeath"},
        {Handler::Bind(player, &Player::OnHit), "public virtual Player.OnHit",
         "public virtual OnHit"},
        {Handler::Bind(player, &Player::Helper), "protected Player.Helper", "protected Helper"},
        {Handler::Bind(player, &Player::Internal), " Player.Internal", " Internal"},
        {Handler::Bind(player, &Player::AbstractOnly), "public abstract Player.AbstractOnly",
         "public abstract AbstractOnly"},
        {Handler::Bind(player, &Player::VirtualAbstract), "public virtual Player.VirtualAbstract",
         "public virtual VirtualAbstract"},
        // A static method has no target: no type name and no ".".
        {Handler::Bind(&Player::Log), "private static Log", "private static Log"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(DE::GetTargetSignature(c.d)), c.target);
        EXPECT_EQ(Utf8(DE::GetTargetMethodSignature(c.d)), c.method);
    }
}

TEST(DelegateExtensionsTest, TargetTypeIsTheRunTimeType) {
    Boss boss;
    Player& asPlayer = boss;
    // Bound through a Player reference, yet the text must name Boss, the type of the object behind
    // it.
    const Handler d = Handler::Bind(asPlayer, &Player::OnDeath);
    EXPECT_EQ(Utf8(DE::GetTargetSignature(d)), "public Boss.OnDeath");
    EXPECT_EQ(d.Target(), static_cast<const void*>(&boss));
}

TEST(DelegateExtensionsTest, InvocationListTexts) {
    Player player;
    Boss boss;
    const Handler one = Handler::Bind(player, &Player::OnDeath);
    EXPECT_EQ(Utf8(DE::GetInvocationListToString(one, u" | ")), "public Player.OnDeath");
    // Combining keeps the order of the operands, and each entry keeps its own target, so one list
    // can mix Player, Boss and a static method.
    const Handler three = one + Handler::Bind(&Player::Log) + Handler::Bind(boss, &Player::OnHit);
    EXPECT_EQ(Utf8(DE::GetInvocationListToString(three, u" | ")),
              "public Player.OnDeath | private static Log | public virtual Boss.OnHit");
    EXPECT_EQ(Utf8(DE::GetInvocationListToString(three, u"")),
              "public Player.OnDeathprivate static Logpublic virtual Boss.OnHit");
    // The method of a multicast delegate is its last entry's.
    EXPECT_EQ(Utf8(DE::GetTargetMethodSignature(three)), "public virtual OnHit");
}

TEST(DelegateExtensionsTest, MissingDelegateAndUnregisteredMethod) {
    // A default-constructed delegate has no entries. The text functions and Invoke throw for it
    // instead of giving an empty text or a default result.
    const Handler none;
    EXPECT_THROW((void)DE::GetTargetSignature(none), engine::MissingObjectException);
    EXPECT_THROW((void)DE::GetTargetMethodSignature(none), engine::MissingObjectException);
    EXPECT_THROW((void)DE::GetInvocationListToString(none, u","), engine::MissingObjectException);
    EXPECT_THROW((void)none.Invoke(1), engine::MissingObjectException);

    Player player;
    // The lookup happens in Bind, so an unregistered method fails before there is a delegate to
    // call.
    EXPECT_THROW((void)Handler::Bind(player, &Player::Unregistered),
                 engine::InvalidOperationException);
    Extensions::MethodInfo described;
    // The description passed by hand replaces the lookup and supplies the method name and the
    // access word; the type name still comes from the target.
    described.name = "Unregistered";
    described.access = MemberAccess::Private;
    const Handler byHand = Handler::Bind(player, &Player::Unregistered, described);
    EXPECT_EQ(Utf8(DE::GetTargetSignature(byHand)), "private Player.Unregistered");
}

TEST(DelegateTest, InvokesInOrderAndRemovesTheLastOccurrence) {
    Player player;
    Handler d = Handler::Bind(player, &Player::OnDeath);
    d += Handler::Bind(player, &Player::OnHit);
    d += Handler::Bind(player, &Player::OnDeath);
    // Each entry receives 3, so the results are 3, 6 and 3, and the first two are dropped.
    EXPECT_EQ(d.Invoke(3), 3);  // the last entry's result
    EXPECT_EQ(player.calls, (std::vector<std::string>{"OnDeath", "OnHit", "OnDeath"}));

    // OnDeath stands first and last, and the last one goes. Had the first gone, OnHit would come
    // before OnDeath, and the call with 4 below would return 4 instead of 8.
    d -= Handler::Bind(player, &Player::OnDeath);
    EXPECT_EQ(Utf8(DE::GetInvocationListToString(d, u",")),
              "public Player.OnDeath,public virtual Player.OnHit");
    EXPECT_EQ(d(4), 8);
    d -= Handler::Bind(&Player::Log);  // not there: no change
    EXPECT_EQ(d.GetInvocationList().size(), 2u);
    // Removes both entries in one step, as they stand in the same order. Nothing is left, and that
    // makes the delegate missing, not an empty one that can still be called.
    d -= Handler::Bind(player, &Player::OnDeath) + Handler::Bind(player, &Player::OnHit);
    EXPECT_TRUE(d.IsMissing());

    Player other;
    // Equality takes both target and method into account: the same method on another object
    // differs, while two separate binds of one pair are equal. This is what lets -= find an entry
    // through a fresh Bind.
    EXPECT_FALSE(Handler::Bind(player, &Player::OnDeath) == Handler::Bind(other, &Player::OnDeath));
    EXPECT_TRUE(Handler::Bind(player, &Player::OnDeath) == Handler::Bind(player, &Player::OnDeath));
    EXPECT_EQ(Handler::Bind(&Player::Log)(1), 101);
}

}  // namespace
