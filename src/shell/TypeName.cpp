/*
 * Demangles a type's name, keeping the raw name if that fails, then drops its qualifiers.
 */
#include "shell/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());

    // Cut after the last "::" that is not inside template arguments or "(anonymous namespace)".
    size_t start = 0;
    // For "lib::Box<shell::Item>" only the first "::" is at depth 0, so start becomes 5 and
    // "Box<shell::Item>" is returned.
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == ':' && full[i + 1] == ':' && depth == 0)
            start = i + 2;
    }
    return full.substr(start);
}
