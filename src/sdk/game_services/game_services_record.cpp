#include "sdk/game_services/game_services_record.h"

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"

namespace sdk::game_services {
namespace {

// The member `name` of an object, which must be there; `path` names it in errors.
const engine::JsonValue& Member(const engine::JsonValue& object, const std::string& path,
                                const char* name) {
    const std::string field = path.empty() ? std::string(name) : path + "." + name;
    if (!object.is_object())
        throw engine::JsonException(
            "JSON field '" + (path.empty() ? "(top)" : path) + "' is not an object.", path);
    auto found = object.find(name);
    if (found == object.end())
        throw engine::JsonException("JSON field '" + field + "' is missing.", field);
    return *found;
}

// Typed and range-checked reads (a number beyond an int is an error, not a wrapped value).
template <class T>
T Read(const engine::JsonValue& object, const std::string& path, const char* name) {
    T value{};
    engine::Json::FromValue(Member(object, path, name), value, path + "." + name);
    return value;
}

// All or nothing: one bad entry throws and the whole record is given up. Members it does not know
// are ignored, but a field newly read here makes files without it unreadable.
GameServicesRecord Parse(const std::string& text) {
    const engine::JsonValue j = engine::Json::Parse(text);
    GameServicesRecord record;
    const engine::JsonValue& achievements = Member(j, "", "achievements");
    // Member checks that j is an object, not what the member holds, so its kind is tested here.
    if (!achievements.is_object())
        throw engine::JsonException("JSON field 'achievements' is not an object.", "achievements");
    for (const auto& [id, a] : achievements.items()) {
        const std::string path = "achievements." + id;
        AchievementRecord r;
        r.progress = Read<double>(a, path, "progress");
        r.unlocked = Read<bool>(a, path, "unlocked");
        record.achievements[id] = r;
    }
    const engine::JsonValue& leaderboards = Member(j, "", "leaderboards");
    if (!leaderboards.is_object())
        throw engine::JsonException("JSON field 'leaderboards' is not an object.", "leaderboards");
    for (const auto& [id, l] : leaderboards.items()) {
        const std::string path = "leaderboards." + id;
        LeaderboardRecord r;
        r.bestScore = Read<std::int64_t>(l, path, "bestScore");
        r.lastScore = Read<std::int64_t>(l, path, "lastScore");
        r.reports = Read<int>(l, path, "reports");
        record.leaderboards[id] = r;
    }
    return record;
}

}  // namespace

GameServicesRecord GameServicesRecord::Load(const std::string& folder, LoadOutcome* outcome) {
    LoadOutcome ignored;
    LoadOutcome& result = outcome ? *outcome : ignored;
    const std::string path = engine::Path::Combine(folder, kFileName);
    // A save cut short by a kill leaves its temporary behind; none is being written now.
    engine::File::RemoveStaleTemporaries(path);
    std::string text;
    try {
        text = engine::File::ReadAllText(path, kMaxFileBytes);
    } catch (const engine::FileNotFoundException&) {
        result = LoadOutcome::Absent;
        return {};
    } catch (const engine::DirectoryNotFoundException&) {
        result = LoadOutcome::Absent;
        return {};
    } catch (const engine::Exception& e) {
        // Not damage: the file may be whole and only out of reach now.
        result = LoadOutcome::Unreadable;
        engine::Log::Warning("[GameServices] " + path + " cannot be read (" + e.Message() +
                             "); it is left as it is, the services start empty and nothing is "
                             "saved over it in this run.");
        return {};
    }
    try {
        GameServicesRecord record = Parse(text);
        result = LoadOutcome::Loaded;
        return record;
    } catch (const std::exception& e) {
        // Never over an earlier damaged copy: each may hold what a player wants back.
        try {
            const std::string aside = engine::File::MoveAside(path);
            result = LoadOutcome::MovedAside;
            engine::Log::Warning("[GameServices] " + path + " is damaged (" + e.what() +
                                 "); it is kept as " + aside + " and the services start empty.");
        } catch (const std::exception& moveError) {
            result = LoadOutcome::Unreadable;
            engine::Log::Warning("[GameServices] " + path + " is damaged (" + e.what() +
                                 ") and cannot be moved aside (" + moveError.what() +
                                 "); the services start empty and nothing is saved over it.");
        }
        return {};
    }
}

bool GameServicesRecord::Save(const std::string& folder, std::string* failure) const {
    engine::JsonValue achievementsJson = engine::JsonValue::object();
    for (const auto& [id, a] : achievements) {
        engine::Json::AppendMember(achievementsJson, id,
                                   {{"progress", a.progress}, {"unlocked", a.unlocked}});
    }
    engine::JsonValue leaderboardsJson = engine::JsonValue::object();
    for (const auto& [id, l] : leaderboards) {
        engine::Json::AppendMember(
            leaderboardsJson, id,
            {{"bestScore", l.bestScore}, {"lastScore", l.lastScore}, {"reports", l.reports}});
    }
    engine::JsonValue j = engine::JsonValue::object();
    engine::Json::AppendMember(j, "achievements", std::move(achievementsJson));
    engine::Json::AppendMember(j, "leaderboards", std::move(leaderboardsJson));
    try {
        engine::Directory::CreateDirectories(folder);
        engine::File::WriteAllTextAtomic(engine::Path::Combine(folder, kFileName),
                                         engine::Json::Write(j), engine::File::Flush::InBackground);
        return true;
    } catch (const std::exception& e) {
        if (failure) {
            *failure = e.what();
        } else {
            engine::Log::Warning(std::string("[GameServices] The record cannot be saved: ") +
                                 e.what());
        }
        return false;
    }
}

}  // namespace sdk::game_services
