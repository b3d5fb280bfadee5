#include "engine/platform/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<Log::Capture*> captures;
    LogLevel threshold = LogLevel::Warning;
};

// Never destroyed, so objects that log from their own static destructors stay safe.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    bool silenced = false;
    for (Capture* capture : state.captures) {
        capture->lines_.push_back(Line{level, std::string(text)});
        silenced = silenced || capture->silence_;
    }
    if (silenced || level < state.threshold) return;
    std::string line;
    line.reserve(text.size() + 12);
    line.append("[").append(LogLevelName(level)).append("] ").append(text).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void Log::SetThreshold(LogLevel lowest) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.threshold = lowest;
}

LogLevel Log::Threshold() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.threshold;
}

Log::Capture::Capture(bool silence) : silence_(silence) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

Log::Capture::~Capture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

// Returns a copy, since another thread may append as soon as the lock is released.
std::vector<Log::Line> Log::Capture::Lines() const {
    std::lock_guard lock(State().mutex);
    return lines_;
}

std::vector<std::string> Log::Capture::Texts() const {
    std::lock_guard lock(State().mutex);
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const Line& line : lines_) out.push_back(line.text);
    return out;
}

std::vector<std::string> Log::Capture::Texts(LogLevel level) const {
    std::lock_guard lock(State().mutex);
    std::vector<std::string> out;
    for (const Line& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

// An empty fragment is found in any text, so it only asks whether a line of that level exists.
bool Log::Capture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

std::size_t Log::Capture::Count() const {
    std::lock_guard lock(State().mutex);
    return lines_.size();
}

void Log::Capture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
}

}  // namespace engine
