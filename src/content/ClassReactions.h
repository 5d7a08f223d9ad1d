#pragma once
// The class enjoys every hit on the teacher: whenever her anger rises, a couple of classmates
// laugh (an animation only; their laugh sounds come from StudentManager's clock).
#include <vector>

#include "platform/core/Component.h"

class Student;

class ClassReactions : public Component {
public:
    static constexpr int kLaughers = 2;
    std::vector<Ref<Student>> classmates;

    void Update() override;

private:
    int lastPoint_ = -1;
};
