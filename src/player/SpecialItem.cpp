/*
 * Looks the outline up once and remembers even a missing one.
 */
#include "player/SpecialItem.h"

#include "player/OutlineA.h"

OutlineA* SpecialItem::outline() {
    if (!lookedUp_) {
        _outline = GetComponent<OutlineA>();
        lookedUp_ = true;
    }
    return _outline.get();
}
