#pragma once
// A general pool keyed by component type name: idle components of one type wait, deactivated, in
// one shared list, whatever template they came from. A caller that gets nothing makes a new copy.
#include <deque>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/GameSingleton.h"
#include "shell/TypeName.h"

class PoolingObject : public GameSingleton<PoolingObject> {
public:
    // Type name (without namespaces) -> idle components, oldest first.
    static inline std::unordered_map<std::string, std::deque<Ref<Component>>> dic_PoolingObject;

    // An idle component of _Object's run-time type, its object activated; nothing when none waits.
    // The first call for a type registers the type.
    template <class Obj>
    static Obj* createPooling(Obj* _Object) {
        if (!_Object) {
            Log::Warning("createPooling called without an object");
            return nullptr;
        }
        std::string key = SimpleTypeName(typeid(*_Object));
        auto it = dic_PoolingObject.find(key);
        if (it == dic_PoolingObject.end()) {
            dic_PoolingObject.emplace(std::move(key), std::deque<Ref<Component>>{});
            return nullptr;
        }
        auto& list = it->second;
        while (!list.empty()) {
            Component* c = list.front().get();
            if (!c || c->isDestroying() || c->gameObject().isDestroying()) {
                list.pop_front();  // destroyed by someone else while waiting
                continue;
            }
            Obj* o = dynamic_cast<Obj*>(c);
            if (!o) return nullptr;  // a class of another namespace sharing the simple name
            list.pop_front();
            o->gameObject().SetActive(true);
            return o;
        }
        return nullptr;
    }

    // Parks _Object deactivated in its type's list, or destroys its object when the type was never
    // registered through createPooling.
    template <class Obj>
    static void DestroyPooling(Obj* _Object) {
        if (!_Object) {
            Log::Warning("DestroyPooling called without an object");
            return;
        }
        auto it = dic_PoolingObject.find(SimpleTypeName(typeid(*_Object)));
        if (it == dic_PoolingObject.end()) {
            Destroy(_Object->gameObject());
            return;
        }
        _Object->gameObject().SetActive(false);
        it->second.emplace_back(static_cast<Component*>(_Object));
    }
};
