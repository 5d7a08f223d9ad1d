#pragma once
// Used in its holder's hand: the holder's poison effect plays and the teacher takes it as a hit.
#include "player/Ball.h"

class Diaper : public Ball {
public:
    void DoSpecialAction() override;
};
