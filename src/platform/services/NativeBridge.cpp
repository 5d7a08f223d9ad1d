/*
 * Holds one process-wide object factory and a table from object name to receiver. Create goes out
 * through the factory, and Send brings a library's callback back through the table, running it
 * directly on the calling thread.
 */
#include "platform/services/NativeBridge.h"

#include <map>

#include "platform/core/Log.h"

namespace {
NativeBridge::Factory& Library() {
    static NativeBridge::Factory f;
    return f;
}
std::map<std::string, NativeReceiver*, std::less<>>& Receivers() {
    static std::map<std::string, NativeReceiver*, std::less<>> r;
    return r;
}
}  // namespace

void NativeBridge::InstallLibrary(Factory factory) {
    Library() = std::move(factory);
}

std::unique_ptr<NativeObject> NativeBridge::Create(std::string_view className) {
    std::unique_ptr<NativeObject> made;
    if (Library()) made = Library()(className);
    if (!made) Log::Error("Native bridge: class " + std::string(className) + " not found");
    return made;
}

// The table keeps a raw pointer and a second registration replaces the first, so a receiver must
// unregister before it dies.
void NativeBridge::Register(const std::string& objectName, NativeReceiver* receiver) {
    Receivers()[objectName] = receiver;
}

// Matching the pointer keeps an old receiver's late call from removing its successor under the
// same name.
void NativeBridge::Unregister(const std::string& objectName, NativeReceiver* receiver) {
    auto it = Receivers().find(objectName);
    if (it != Receivers().end() && it->second == receiver) Receivers().erase(it);
}

bool NativeBridge::Send(std::string_view objectName, std::string_view method, std::string_view argument) {
    auto it = Receivers().find(objectName);
    if (it == Receivers().end()) return false;
    it->second->OnNativeMessage(method, argument);
    return true;
}
