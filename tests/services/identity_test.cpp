#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/player_prefs.h"
#include "services/identity/identity_manager.h"
#include "services/identity/standalone_identity_adapter.h"
#include "services/services_test_support.h"

using namespace TesselEntity;

namespace identity_test {

constexpr const char* kName = "TesselEntity.StandaloneIdentityAdapter";
const std::string kTrueKey = "STANDALONE_LOGIN_USER_IDTrue";
const std::string kFalseKey = "STANDALONE_LOGIN_USER_IDFalse";

// A back end that can fail, to show the failure report.
struct FailingIdentity : engine::ComponentOf<FailingIdentity, IdentityAdapter> {
    bool IsLoggedIn() const override { return false; }
    bool IsUserIdentifierAvailable() const override { return false; }
    std::string UserIdentifier() const override { return {}; }
    void Initialize() override {}
    // The inherited NotifyLogInFail writes the log line and raises OnLogInFail, so this back end
    // can fail without any state of its own.
    void LogIn() override { NotifyLogInFail("server unreachable"); }
};

class IdentityTest : public services_test::ServicesTest {
  protected:
    IdentityTest() {
        adapter.OnLogInSuccess.Add([this](std::string id) { successes.push_back(id); });
        adapter.OnLogInFail.Add([this](std::string m) { failures.push_back(m); });
    }
    // Initialised after the base class has built its world and before the constructor body, which
    // is why the subscriptions above find a live adapter.
    StandaloneIdentityAdapter& adapter =
        world().CreateObject("Identity").AddComponent<StandaloneIdentityAdapter>();
    std::vector<std::string> successes;
    std::vector<std::string> failures;
};

TEST_F(IdentityTest, SignInBeforeInitializeReportsAnEmptyIdentifier) {
    // The key is filled on purpose: an empty result then shows that preferences are not consulted
    // before Initialize, not that nothing was stored.
    engine::PlayerPrefs::SetString(kTrueKey, "stored");
    adapter.LogIn();
    EXPECT_TRUE(adapter.IsLoggedIn());
    EXPECT_FALSE(adapter.IsUserIdentifierAvailable());
    EXPECT_EQ(successes, (std::vector<std::string>{""}));
    EXPECT_EQ(TakeInfo(),
              (std::vector<std::string>{std::string(kName) + ": Login success (id: )"}));
}

TEST_F(IdentityTest, WithoutStoredKeysTheDeviceIdentifierIsUsedAndMaskedInTheLog) {
    adapter.Initialize();
    EXPECT_EQ(adapter.UserIdentifier(), "");  // not signed in yet
    adapter.LogIn();
    EXPECT_TRUE(adapter.IsUserIdentifierAvailable());
    EXPECT_EQ(adapter.UserIdentifier(), services_test::kDeviceA);
    EXPECT_EQ(successes, (std::vector<std::string>{services_test::kDeviceA}));
    // The identifier seeds the storage scramble, so the log shows only its start.
    EXPECT_EQ(TakeInfo(),
              (std::vector<std::string>{std::string(kName) + ": Login success (id: 3f9a…)"}));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, services_test::kDeviceA));
}

// One combination of the two preference keys. A null value leaves a key unset while "" stores an
// empty string, and the cases expect both to fall through to the next source.
struct KeysCase {
    const char* name;
    const char* trueValue;  // nullptr: key absent
    const char* falseValue;
    std::string expected;  // "device": the device identifier
};

// Named in test listings by its case, not by its bytes (which hold addresses).
void PrintTo(const KeysCase& c, std::ostream* os) {
    *os << c.name;
}

class IdentityKeys : public IdentityTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(IdentityKeys, TheTrueKeyWinsThenTheFalseKeyThenTheDevice) {
    const KeysCase& c = GetParam();
    if (c.trueValue) engine::PlayerPrefs::SetString(kTrueKey, c.trueValue);
    if (c.falseValue) engine::PlayerPrefs::SetString(kFalseKey, c.falseValue);
    adapter.Initialize();
    adapter.LogIn();
    // "device" is a marker and is swapped for the real identifier here. The log check below skips
    // those cases because that identifier is logged shortened.
    std::string expected =
        c.expected == "device" ? std::string(services_test::kDeviceA) : c.expected;
    EXPECT_EQ(adapter.UserIdentifier(), expected);
    EXPECT_EQ(successes, (std::vector<std::string>{expected}));
    if (c.expected != "device") {
        // An identifier from the preference keys is shown as it is.
        EXPECT_EQ(TakeInfo(), (std::vector<std::string>{std::string(kName) +
                                                        ": Login success (id: " + expected + ")"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, IdentityKeys,
                         ::testing::Values(KeysCase{"Both", "from-true", "from-false", "from-true"},
                                           KeysCase{"OnlyFalse", nullptr, "from-false",
                                                    "from-false"},
                                           KeysCase{"EmptyTrue", "", "from-false", "from-false"},
                                           KeysCase{"OnlyTrue", "from-true", nullptr, "from-true"},
                                           KeysCase{"BothEmpty", "", "", "device"},
                                           KeysCase{"Neither", nullptr, nullptr, "device"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdentityTest, TheStoredIdentifierIsReadOnEveryCall) {
    adapter.Initialize();
    adapter.LogIn();
    // The sign-in above had only the device identifier to use, so getting the new value shows that
    // LogIn does not freeze the result.
    engine::PlayerPrefs::SetString(kFalseKey, "arrived later");
    EXPECT_EQ(adapter.UserIdentifier(), "arrived later");
}

TEST_F(IdentityTest, ASecondSignInReportsAgain) {
    adapter.Initialize();
    engine::PlayerPrefs::SetString(kTrueKey, "player");
    adapter.LogIn();
    adapter.LogIn();
    EXPECT_EQ(successes.size(), 2u);
    EXPECT_EQ(TakeInfo().size(), 2u);
    EXPECT_TRUE(failures.empty());
}

TEST_F(IdentityTest, AFailingBackEndLogsAndRaisesItsMessage) {
    // The fixture listens to the standalone adapter only, so this component needs its own handler.
    // The event carries the bare message, while the log line adds the type name and a closing full
    // stop.
    auto& failing = adapter.gameObject().AddComponent<FailingIdentity>();
    std::vector<std::string> seen;
    failing.OnLogInFail.Add([&](std::string m) { seen.push_back(m); });
    failing.LogIn();
    EXPECT_EQ(seen, (std::vector<std::string>{"server unreachable"}));
    EXPECT_EQ(TakeInfo(), (std::vector<std::string>{
                              "identity_test.FailingIdentity: Login fail. server unreachable."}));
}

TEST_F(IdentityTest, TheManagerBringsTheAdapterUpButNeverSignsIn) {
    auto& manager = adapter.gameObject().AddComponent<IdentityManager>();
    manager.Initialize();
    // Initialize has only started the routine. With a single adapter, the one Step below is enough
    // to finish it.
    EXPECT_FALSE(adapter.IsUserIdentifierAvailable());
    world().Step();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_FALSE(adapter.IsLoggedIn());
    manager.SetCurrentAdapter<StandaloneIdentityAdapter>();
    manager.Current()->LogIn();
    EXPECT_EQ(successes, (std::vector<std::string>{services_test::kDeviceA}));
}

}  // namespace identity_test
