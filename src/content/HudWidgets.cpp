#include "content/HudWidgets.h"

#include "classroom/UIManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

void ImageTexture::Apply() {
    if (!image_) image_ = GetComponent<Image>();
    if (Image* img = image_.get(); img && texture) img->sprite = texture->GpuId();
}

void MoodSprites::Refresh() {
    const RenderSystem* rs = RenderSystem::Current();
    UIManager* u = ui.get();
    if (!rs || !u || rs->rendererSerial() == serial_) return;
    serial_ = rs->rendererSerial();
    auto repoint = [](std::vector<TextureId>& ids, const std::vector<TexturePtr>& textures, Image* shown) {
        ids.resize(textures.size());
        for (size_t i = 0; i < textures.size(); ++i) {
            const TextureId fresh = textures[i]->GpuId();
            if (shown && shown->sprite == ids[i]) shown->sprite = fresh;
            ids[i] = fresh;
        }
    };
    repoint(u->sprites, faces, u->statusImage.get());
    repoint(u->spriteBGs, backgrounds, u->statusImageBG.get());
}

void ChatBubbleView::LateUpdate() {
    GameObject* view = bubble.get();
    if (!view) return;
    const GameObject* a = anchor.get();
    const Camera* cam = Camera::main();
    bool show = a && a->activeInHierarchy() && cam;
    Vector3 screen{0, 0, 0};
    if (show) {
        screen = cam->WorldToScreenPoint(a->transform().position());
        show = screen.z > 0.1f;
    }
    if (view->activeSelf() != show) view->SetActive(show);
    if (show) transform().position({screen.x, screen.y + screenOffset, 0});
}

void UiBurst::OnEnable() {
    elapsed_ = 0;
    transform().localScale(Vector3(fromScale));
}

void UiBurst::Update() {
    elapsed_ += Time::unscaledDeltaTime();
    const float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    transform().localScale(Vector3(fromScale + (toScale - fromScale) * t));
    if (Graphic* g = GetComponent<Graphic>()) {
        Color c = g->color();
        c.a = 1.0f - t;
        g->color(c);
    }
    if (t >= 1.0f) gameObject().SetActive(false);
}
