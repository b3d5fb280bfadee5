/*
 * Demangles a type's name, then copies it while writing each "::" as one dot, so "a::b::C" becomes
 * "a.b.C". If demangling fails, the raw name takes the same path.
 */
#include "services/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace TesselEntity {

std::string RuntimeTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns malloc memory, hence std::free as deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

}  // namespace TesselEntity
