#pragma once
// The client configuration the game-services SDK is initialised with. Build one with the builder,
// asking for what the game needs; everything not asked for stays off.
//
//   auto config = ClientConfiguration::Builder().RequestIdToken().Build();
#include <string>
#include <utility>
#include <vector>

namespace sdk::game_services {

struct ClientConfiguration {
    bool requestIdToken = false;         // the signed-in player's identity token
    bool requestEmail = false;           // the player's e-mail address
    bool requestServerAuthCode = false;  // a one-time code for the game's own server
    bool forceRefresh = false;           // a new server code at every sign-in
    bool hidePopups = false;             // no "welcome back" or unlock pop-ups
    std::vector<std::string> scopes;     // further permissions

    class Builder;

    bool operator==(const ClientConfiguration&) const = default;
};

class ClientConfiguration::Builder {
  public:
    Builder& RequestIdToken() {
        config_.requestIdToken = true;
        return *this;
    }
    Builder& RequestEmail() {
        config_.requestEmail = true;
        return *this;
    }
    Builder& RequestServerAuthCode(bool forceRefresh) {
        config_.requestServerAuthCode = true;
        config_.forceRefresh = forceRefresh;
        return *this;
    }
    Builder& AddScope(std::string scope) {
        config_.scopes.push_back(std::move(scope));
        return *this;
    }
    Builder& HidePopups() {
        config_.hidePopups = true;
        return *this;
    }
    ClientConfiguration Build() const { return config_; }

  private:
    ClientConfiguration config_;
};

}  // namespace sdk::game_services
