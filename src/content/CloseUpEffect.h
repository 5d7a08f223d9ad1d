#pragma once
// Shrinks a held object's particle effect while the object is in the first-person hand, under the
// view's camera: half a metre from the lens, a swarm made to be seen across the room would cover
// the view in big soft dots. Back out of the hand (thrown, or home in its pool) the effect is its
// full size again. The effect must simulate in local space, so that its spread, speed and jitter
// shrink with its object's scale; the size of its dots is scaled apart.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

class CloseUpEffect : public Component {
public:
    static constexpr float kScale = 0.1f;

    Ref<ParticleSystem> effect;

    void LateUpdate() override;

private:
    bool InCameraHand() const;
    void Apply(bool closeUp);

    Transform* parent_ = nullptr;
    bool known_ = false;  // farSize_ taken and the current look applied
    bool closeUp_ = false;
    MinMax farSize_;
};
