#include "bossfight/BF1BossHand.h"
