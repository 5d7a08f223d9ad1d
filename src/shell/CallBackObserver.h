#pragma once
// One registration on the event bus: a receiver object and one of its member operations.
//
//   Observer::Instance().AddObserver(ObserverKey::MoneyChange, {*this, &UIManager::OnMoneyChange});
//   Observer::Instance().RemoveObserver(ObserverKey::MoneyChange, {*this, &UIManager::OnMoneyChange});
//
// Two records are equal when receiver and operation are the same, so removal works with a freshly
// built record. The receiver is held through a checked handle: a record whose receiver is gone is
// never called.
#include <any>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

class CallBackObserver {
public:
    // An operation taking the posted data (an empty std::any for posts without data).
    template <class C>
    CallBackObserver(C& receiver, void (C::*operation)(const std::any& data)) {
        Bind(receiver, operation, &CallData<C>);
    }
    // An operation that ignores the data: no listener of the game reads it.
    template <class C>
    CallBackObserver(C& receiver, void (C::*operation)()) {
        Bind(receiver, operation, &CallPlain<C>);
    }

    // Calls the operation; false (and nothing called) when the receiver no longer exists.
    bool Invoke(const std::any& data) const {
        if (!receiver_) return false;
        call_(target_, op_, data);
        return true;
    }
    bool alive() const { return static_cast<bool>(receiver_); }
    Object* receiver() const { return receiver_.get(); }

    bool operator==(const CallBackObserver& o) const {
        return receiver_.SameTarget(o.receiver_) && *opType_ == *o.opType_ && sameOp_(op_, o.op_);
    }

private:
    // Big enough for a pointer to member function on the ABIs we build for.
    using OpBytes = std::array<std::byte, 2 * sizeof(void*)>;
    using CallFn = void (*)(void* target, const OpBytes& op, const std::any& data);
    using SameFn = bool (*)(const OpBytes& a, const OpBytes& b);

    template <class C, class Op>
    void Bind(C& receiver, Op operation, CallFn call) {
        static_assert(std::is_base_of_v<Object, C>, "a bus receiver must be a scene object or component");
        static_assert(sizeof(Op) <= sizeof(OpBytes) && std::is_trivially_copyable_v<Op>);
        receiver_ = Ref<Object>(static_cast<Object*>(&receiver));
        target_ = &receiver;
        std::memcpy(op_.data(), &operation, sizeof(Op));
        call_ = call;
        sameOp_ = &SameOp<Op>;
        opType_ = &typeid(Op);
    }
    template <class Op>
    static Op Load(const OpBytes& bytes) {
        Op op;
        std::memcpy(&op, bytes.data(), sizeof(Op));
        return op;
    }
    template <class Op>
    static bool SameOp(const OpBytes& a, const OpBytes& b) {
        return Load<Op>(a) == Load<Op>(b);
    }
    template <class C>
    static void CallData(void* target, const OpBytes& op, const std::any& data) {
        (static_cast<C*>(target)->*Load<void (C::*)(const std::any&)>(op))(data);
    }
    template <class C>
    static void CallPlain(void* target, const OpBytes& op, const std::any&) {
        (static_cast<C*>(target)->*Load<void (C::*)()>(op))();
    }

    Ref<Object> receiver_;
    void* target_ = nullptr;  // the receiver as its own class; used only while receiver_ resolves
    OpBytes op_{};
    CallFn call_ = nullptr;
    SameFn sameOp_ = nullptr;
    const std::type_info* opType_ = nullptr;
};
