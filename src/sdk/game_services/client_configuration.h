#pragma once
// The client configuration the game-services SDK is initialised with. Build one with the builder,
// asking for what the game needs; everything not asked for stays off.
//
//   auto config = ClientConfiguration::Builder().RequestIdToken().Build();
namespace sdk::game_services {

struct ClientConfiguration {
    bool requestIdToken = false;  // the signed-in player's identity token

    class Builder;

    bool operator==(const ClientConfiguration&) const = default;
};

class ClientConfiguration::Builder {
  public:
    Builder& RequestIdToken() {
        config_.requestIdToken = true;
        return *this;
    }
    ClientConfiguration Build() const { return config_; }

  private:
    ClientConfiguration config_;
};

}  // namespace sdk::game_services
