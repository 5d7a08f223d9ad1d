#pragma once
// Marks the boss model's hand, where the club is held between smashes. No behaviour of its own.
#include "platform/core/Component.h"

class BF1BossHand : public Component {};
