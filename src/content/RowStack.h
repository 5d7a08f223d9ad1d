#pragma once
// Stacks the children of its object from the top down, each at its own height plus `spacing`,
// left-aligned: the item panel's rows, which the panel makes at its start. Lays out again only when
// the number of children changes.
#include "platform/core/Component.h"

class RowStack : public Component {
public:
    float spacing = 4;  // canvas units between rows

    void LateUpdate() override;
    void Layout();

private:
    int laidOut_ = -1;
};
