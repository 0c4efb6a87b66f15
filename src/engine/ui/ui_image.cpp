#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

UiImage::~UiImage() {
    if (is_attached()) scene().delist(this);
}

void UiImage::on_attached() { scene().enlist(this); }

void UiImage::set_fill_amount(float amount) {
    // Written so that NaN fails the comparison and reads as empty.
    fill_amount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

}  // namespace engine
