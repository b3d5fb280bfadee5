#pragma once
// Operations on dictionaries (std::map, std::unordered_map and any map-like type with find,
// emplace and a key-indexed setter).
#include <type_traits>
#include <utility>

namespace Extensions::DictionaryExtensions {

// Sets the value of an existing key, or adds the key with the value.
template <typename Dictionary>
void AddOrUpdate(Dictionary& dict, const typename Dictionary::key_type& key,
                 const typename Dictionary::mapped_type& value) {
    if constexpr (requires { dict.insert_or_assign(key, value); }) {
        dict.insert_or_assign(key, value);
    } else {
        auto it = dict.find(key);
        if (it != dict.end()) {
            it->second = value;
        } else {
            dict.emplace(key, value);
        }
    }
}

// False, with nothing changed, if the key exists; otherwise adds the key and answers true.
template <typename Dictionary>
bool AddUnique(Dictionary& dict, const typename Dictionary::key_type& key,
               const typename Dictionary::mapped_type& value) {
    if (dict.find(key) != dict.end()) return false;
    dict.emplace(key, value);
    return true;
}

}  // namespace Extensions::DictionaryExtensions
