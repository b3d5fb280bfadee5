#pragma once
// The input of a harness for settings read from a file and from the environment. It is split at
// 0x01 bytes: the first part is the file (absent when the input starts with 0x02), each later
// part sets one variable, its first byte choosing which of the harness's names (a later part
// for the same variable wins), its value ending at its first NUL as the environment keeps it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_support {

struct SettingsInput {
    std::optional<std::string> file;
    std::map<std::string, std::string> environment;

    static SettingsInput Split(const std::uint8_t* data, std::size_t size,
                               std::span<const char* const> variables) {
        std::vector<std::string_view> parts;
        std::string_view rest(reinterpret_cast<const char*>(data), size);
        for (;;) {
            const std::size_t cut = rest.find('\x01');
            parts.push_back(rest.substr(0, cut));
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
        SettingsInput input;
        if (parts[0].empty() || parts[0][0] != '\x02') input.file = std::string(parts[0]);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (parts[i].empty()) continue;
            const auto which = static_cast<unsigned char>(parts[i][0]) % variables.size();
            const std::string value(parts[i].substr(1));
            input.environment[variables[which]] = value.substr(0, value.find('\0'));
        }
        return input;
    }

    // Sets the process's variables of these names to the input's, and unsets the others.
    void Apply(std::span<const char* const> variables) const {
        for (const char* name : variables) {
            auto found = environment.find(name);
            if (found == environment.end())
                ::unsetenv(name);
            else
                ::setenv(name, found->second.c_str(), 1);
        }
    }
};

}  // namespace fuzz_support
