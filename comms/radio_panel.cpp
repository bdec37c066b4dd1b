#include "comms/radio_panel.h"

#include "frontend/sliding_panel.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace game {

bool RadioPanel::IsRadioOpen() { return instance ? instance->radioOpen : false; }

void RadioPanel::FitHeightToChildren(engine::GameObject* object) {
    if (!object) return;
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    auto* grid = object->GetComponent<engine::ui::GridLayoutGroup>();
    if (rect && grid) {
        const int children = object->transform().childCount();
        rect->sizeDelta.y = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(children);
    }
    if (auto* sliding = object->GetComponent<SlidingPanel>()) sliding->Refresh();
}

void RadioPanel::SetGridSquare(const GridSquare& square) {
    if (instance) instance->WriteGridSquare(square);
}

void RadioPanel::WriteGridSquare(const GridSquare&) {}

RadioStatus RadioPanel::SaveStatus() {
    if (!instance) return {};
    return {instance->radioOpen, std::nullopt};
}

void RadioPanel::RestoreStatus(bool open, const std::optional<std::vector<RadioLogText>>& /*logTexts*/) {
    if (!instance) return;
    instance->radioOpen = open;
}

}  // namespace game
