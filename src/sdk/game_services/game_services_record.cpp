#include "sdk/game_services/game_services_record.h"

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace sdk::game_services {
namespace {

constexpr const char* kDamagedSuffix = ".damaged";

GameServicesRecord Parse(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    GameServicesRecord record;
    for (const auto& [id, a] : j.at("achievements").items()) {
        AchievementRecord r;
        r.progress = a.at("progress").get<double>();
        r.unlocked = a.at("unlocked").get<bool>();
        record.achievements[id] = r;
    }
    for (const auto& [id, l] : j.at("leaderboards").items()) {
        LeaderboardRecord r;
        r.bestScore = l.at("bestScore").get<std::int64_t>();
        r.lastScore = l.at("lastScore").get<std::int64_t>();
        r.reports = l.at("reports").get<int>();
        record.leaderboards[id] = r;
    }
    return record;
}

}  // namespace

GameServicesRecord GameServicesRecord::Load(const std::string& folder) {
    const std::string path = engine::Path::Combine(folder, kFileName);
    if (!engine::File::Exists(path)) return {};
    try {
        return Parse(engine::File::ReadAllText(path));
    } catch (const std::exception& e) {
        const std::string aside = path + kDamagedSuffix;
        engine::Log::Warning("[GameServices] " + path + " cannot be read (" + e.what() +
                             "); it is kept as " + aside + " and the services start empty.");
        try {
            engine::File::Delete(aside);
            engine::File::Move(path, aside);
        } catch (const std::exception& moveError) {
            engine::Log::Warning(std::string("[GameServices] ") + moveError.what());
        }
        return {};
    }
}

bool GameServicesRecord::Save(const std::string& folder) const {
    nlohmann::json j = {{"achievements", nlohmann::json::object()},
                        {"leaderboards", nlohmann::json::object()}};
    for (const auto& [id, a] : achievements) {
        j["achievements"][id] = {{"progress", a.progress}, {"unlocked", a.unlocked}};
    }
    for (const auto& [id, l] : leaderboards) {
        j["leaderboards"][id] = {
            {"bestScore", l.bestScore}, {"lastScore", l.lastScore}, {"reports", l.reports}};
    }
    try {
        engine::Directory::CreateDirectories(folder);
        engine::File::WriteAllTextAtomic(engine::Path::Combine(folder, kFileName), j.dump());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[GameServices] The record cannot be saved: ") +
                             e.what());
        return false;
    }
}

}  // namespace sdk::game_services
