#include "sdk/ads/ads_sdk_settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <sstream>
#include <type_traits>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace sdk {
namespace {

// A function-local static is built on first use, so the override does not depend on the
// initialisation order of other source files. Callers get a reference and both read and assign
// through it.
std::optional<AdsSdkSettings>& Override() {
    static std::optional<AdsSdkSettings> settings;
    return settings;
}

// Where the warnings of a read go while it decides whether they are new.
thread_local std::vector<std::string>* heldWarnings = nullptr;

void Warn(const std::string& text) {
    if (heldWarnings) {
        heldWarnings->push_back(text);
        return;
    }
    engine::Log::Warning("Ads SDK settings: " + text);
}

// "loadLatency" -> "LOAD_LATENCY".
std::string UpperSnake(std::string_view camel) {
    std::string out;
    for (char c : camel) {
        // The first letter gets no underscore, so a capitalised name would not start with one. The
        // casts matter because the cctype functions are undefined for negative char values.
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out.push_back('_');
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

std::string Trim(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Converts trimmed text to the field's own type and writes out only on success, so a false return
// leaves the caller's value as it was.
template <class M>
bool ParseValue(const std::string& raw, M& out) {
    std::string text = Trim(raw);
    if constexpr (std::is_same_v<M, std::string>) {
        // Empty text is a valid string, and for a list it gives an empty list; only the numeric
        // branches refuse it.
        out = text;
        return true;
    } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
        std::vector<std::string> items;
        std::stringstream in(text);
        std::string item;
        // Blank items are dropped and the rest trimmed: "video, ,intro" gives video and intro.
        while (std::getline(in, item, ',')) {
            item = Trim(item);
            if (!item.empty()) items.push_back(item);
        }
        out = std::move(items);
        return true;
    } else if constexpr (std::is_floating_point_v<M>) {
        // Without this test an empty value would pass as 0, since strtod stops at once on the
        // terminating null that the check below expects.
        if (text.empty()) return false;
        char* end = nullptr;
        // strtod reports a range error through errno but does not clear it on success, so a stale
        // value would reject good input.
        errno = 0;
        double v = std::strtod(text.c_str(), &end);
        // The end pointer must reach the terminator, so "0.5s" is refused instead of read as 0.5.
        if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
        // Converting a double beyond the float's range is undefined, not infinity.
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<M>::max())) return false;
        out = static_cast<M>(v);
        return true;
    } else if constexpr (std::is_integral_v<M>) {
        if (text.empty()) return false;
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(text.c_str(), &end, 10);
        // The value is parsed as long long and then compared with the field's limits: 3000000000
        // is refused for a 32-bit int instead of being narrowed.
        if (errno != 0 || *end != '\0' || v < std::numeric_limits<M>::min() ||
            v > std::numeric_limits<M>::max())
            return false;
        out = static_cast<M>(v);
        return true;
    } else {
        // The condition depends on M, so it fails only when a field of an unhandled type reaches
        // this branch: adding such a field stops the build until it gets a conversion here.
        static_assert(std::is_same_v<M, std::string>, "no environment form for this field");
        return false;
    }
}

// Each field of target may be replaced by the variable prefix + FIELD.
template <class T>
void ApplyEnvironment(T& target, const std::string& prefix,
                      const AdsSdkSettings::Environment& environment) {
    // Walks the field list declared by ENGINE_JSON_FIELDS, so a field added there gets its
    // variable with no change here. The null pointer passed to JsonFieldsOf only selects the list
    // by type.
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                std::string name = prefix + UpperSnake(f.name);
                const std::optional<std::string> raw = environment(name);
                if (!raw) return;
                auto value = target.*(f.member);
                if (ParseValue(*raw, value)) {
                    target.*(f.member) = std::move(value);
                } else {
                    Warn(name + "=\"" + *raw + "\" is not a valid value; it is ignored.");
                }
            };
            (one(field), ...);
        },
        JsonFieldsOf(static_cast<const T*>(nullptr)));
}

template <class F>
void CheckRange(F& value, F fallback, F low, F high, const std::string& name) {
    // NaN and infinity fail this test too, and both bounds are allowed.
    if (std::isfinite(value) && value >= low && value <= high) return;
    std::ostringstream text;
    text << name << " must be between " << low << " and " << high << " (found " << value << "); "
         << fallback << " is used.";
    Warn(text.str());
    value = fallback;
}

// Loads, shows and waits are bounded: an ad of 1e38 seconds would hold the game paused for good.
constexpr float kMaxSeconds = 120.0f;

template <class F>
void CheckSeconds(F& value, F fallback, const std::string& name) {
    if (std::isfinite(value) && value >= 0 && value <= kMaxSeconds) return;
    std::ostringstream text;
    text << name << " must be a number of seconds from 0 to " << kMaxSeconds << " (found " << value
         << "); " << fallback << " is used.";
    Warn(text.str());
    value = fallback;
}

void CheckViewer(std::string& viewer, const std::string& name) {
    std::string v = Lower(Trim(viewer));
    // The normalised form is stored, so " Skip " becomes "skip".
    if (v == "watch" || v == "close" || v == "skip" || v == "none") {
        viewer = v;
        return;
    }
    Warn(name + " must be \"watch\", \"close\", \"skip\" or \"none\" (found \"" + viewer +
         "\"); \"watch\" is used.");
    viewer = "watch";
}

void Check(AdsSdkSettings& s) {
    const AdmobBehaviour a;
    CheckSeconds(s.admob.loadLatency, a.loadLatency, "admob.loadLatency");
    CheckRange(s.admob.fill, a.fill, 0.0f, 1.0f, "admob.fill");
    CheckRange(s.admob.failureShare, a.failureShare, 0.0f, 1.0f, "admob.failureShare");
    CheckViewer(s.admob.viewer, "admob.viewer");
    CheckSeconds(s.admob.interstitialDuration, a.interstitialDuration,
                 "admob.interstitialDuration");
    CheckSeconds(s.admob.interstitialClosableAfter, a.interstitialClosableAfter,
                 "admob.interstitialClosableAfter");
    CheckSeconds(s.admob.rewardedDuration, a.rewardedDuration, "admob.rewardedDuration");
    CheckSeconds(s.admob.rewardedClosableAfter, a.rewardedClosableAfter,
                 "admob.rewardedClosableAfter");
    const ZephraBehaviour z;
    CheckSeconds(s.zephra.readyLatency, z.readyLatency, "zephra.readyLatency");
    CheckRange(s.zephra.fill, z.fill, 0.0f, 1.0f, "zephra.fill");
    CheckRange(s.zephra.failureShare, z.failureShare, 0.0f, 1.0f, "zephra.failureShare");
    CheckViewer(s.zephra.viewer, "zephra.viewer");
    CheckSeconds(s.zephra.videoDuration, z.videoDuration, "zephra.videoDuration");
    CheckSeconds(s.zephra.skippableAfter, z.skippableAfter, "zephra.skippableAfter");
}

}  // namespace

AdsSdkSettings AdsSdkSettings::Read() {
    const std::string path = engine::Path::Combine(engine::Device::DataDirectory(), kFileName);
    // Every ad network reads the settings as it starts: a problem in them is told once, unless
    // what was read (the file, the variables) has changed since.
    std::string sources = path + '\0';
    std::vector<std::string> warnings;
    heldWarnings = &warnings;
    std::optional<std::string> text;
    try {
        text = engine::File::ReadAllText(path, kMaxFileBytes);
        sources += std::string("file\0", 5) + *text;
    } catch (const engine::FileNotFoundException&) {
    } catch (const engine::DirectoryNotFoundException&) {
    } catch (const engine::Exception& e) {
        Warn("'" + path + "' could not be read (" + e.Message() + "); the defaults are used.");
    }
    AdsSdkSettings settings =
        FromSources(text, path, [&](const std::string& name) -> std::optional<std::string> {
            const char* raw = std::getenv(name.c_str());
            sources += '\0' + name + (raw ? "=" + std::string(raw) : std::string());
            return raw ? std::optional<std::string>(raw) : std::nullopt;
        });
    heldWarnings = nullptr;
    for (const std::string& w : warnings) sources += '\0' + w;
    static std::mutex lastLock;
    static std::string lastSources;
    std::lock_guard lock(lastLock);
    if (sources != lastSources)
        for (const std::string& w : warnings) Warn(w);
    lastSources = std::move(sources);
    return settings;
}

AdsSdkSettings AdsSdkSettings::FromSources(const std::optional<std::string>& fileText,
                                           const std::string& source,
                                           const Environment& environment) {
    AdsSdkSettings settings;
    if (fileText) {
        try {
            // Parsing goes into a separate object so that an error halfway through cannot leave
            // some fields from the file mixed with defaults.
            AdsSdkSettings fromFile;
            engine::Json::FromJsonOverwrite(*fileText, fromFile);
            settings = std::move(fromFile);
        } catch (const engine::JsonException& e) {
            std::string where = e.Field().empty() ? "" : " at " + e.Field();
            Warn("'" + source + "' could not be read" + where + " (" + e.Message() +
                 "); the defaults are used.");
        }
    }
    if (const std::optional<std::string> raw = environment("ROWFALL_ADS_SDK_SEED")) {
        if (!ParseValue(*raw, settings.seed)) {
            Warn("ROWFALL_ADS_SDK_SEED=\"" + *raw + "\" is not a valid value; it is ignored.");
        }
    }
    ApplyEnvironment(settings.admob, "ROWFALL_ADMOB_", environment);
    ApplyEnvironment(settings.zephra, "ROWFALL_ZEPHRA_", environment);
    // Checks run last to cover both sources, and they fall back to the built-in default, not the
    // file's value. With fill 0.5 in the file, ROWFALL_ADMOB_FILL=2 parses, replaces 0.5 and ends
    // as 1, while "abc" does not parse and leaves 0.5.
    Check(settings);
    return settings;
}

AdsSdkSettings AdsSdkSettings::Current() {
    if (Override()) return *Override();
    return Read();
}

void AdsSdkSettings::SetOverrideForTests(std::optional<AdsSdkSettings> settings) {
    // Overrides pass the same checks as read settings, so code using Current sees the same ranges
    // either way.
    if (settings) Check(*settings);
    Override() = std::move(settings);
}

// Normalises the text itself, so it also works on strings that never went through CheckViewer;
// unknown words become Watch without a warning.
AdViewer AdsSdkSettings::ParseViewer(const std::string& text) {
    std::string v = Lower(Trim(text));
    if (v == "close" || v == "skip") return AdViewer::Close;
    if (v == "none") return AdViewer::None;
    return AdViewer::Watch;
}

}  // namespace sdk
