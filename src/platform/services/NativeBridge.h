#pragma once
// A bridge to a native library driven by method name, the way a phone's Java objects are called:
// objects of a library class are made by class name and called with string and bool arguments
// (and the current activity); the library answers by sending callbacks by name, with one string
// argument, to a receiver registered under an object name. Main thread, except Send, which a
// library may call from its own thread only for callbacks the receiver is ready to get there.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

struct NativeActivity {};  // the current activity, as the first argument of some calls
using NativeArg = std::variant<std::string, bool, NativeActivity>;

class NativeObject {
public:
    virtual ~NativeObject() = default;
    virtual void Call(std::string_view method, std::span<const NativeArg> args) = 0;
    virtual bool CallBool(std::string_view method) = 0;
};

class NativeReceiver {
public:
    virtual ~NativeReceiver() = default;
    virtual void OnNativeMessage(std::string_view method, std::string_view argument) = 0;
};

class NativeBridge {
public:
    using Factory = std::function<std::unique_ptr<NativeObject>(std::string_view className)>;
    // The library's object factory; without one (or for a class it does not know) Create logs an
    // error and gives nothing.
    static void InstallLibrary(Factory factory);
    static std::unique_ptr<NativeObject> Create(std::string_view className);

    static void Register(const std::string& objectName, NativeReceiver* receiver);
    static void Unregister(const std::string& objectName, NativeReceiver* receiver);
    // False when no receiver has that name.
    static bool Send(std::string_view objectName, std::string_view method, std::string_view argument = {});
};
