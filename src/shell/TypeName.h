#pragma once
// Readable type names for objects the game names after their class ("SoundManager").
#include <string>
#include <typeinfo>

// The class name without namespaces or enclosing classes: "shell::SoundManager" gives
// "SoundManager". Template arguments are kept as the compiler spells them.
std::string SimpleTypeName(const std::type_info& type);
