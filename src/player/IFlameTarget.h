#pragma once
// Something other than the classroom teacher that a fire box's flame can score on (the boss of the
// boss fight). The flame finds it among the struck object's components.
class IFlameTarget {
public:
    virtual ~IFlameTarget() = default;
    virtual void BeAttacked() = 0;
};
