#pragma once
// Pool interfaces. IObjectPool<> takes back any object; IObjectPool<T> also hands out T.
class Object;

template <class T = void>
class IObjectPool;

template <>
class IObjectPool<void> {
public:
    virtual ~IObjectPool() = default;
    virtual void ReturnToPool(Object* instance) = 0;
};

template <class T>
class IObjectPool : public IObjectPool<void> {
public:
    virtual T* GetPrefabInstance() = 0;
    virtual void ReturnToPool(T* instance) = 0;
    using IObjectPool<void>::ReturnToPool;
};
