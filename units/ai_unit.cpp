#include "units/ai_unit.h"

#include "units/unit_controller.h"

namespace game {

void AiUnit::Init(UnitController& owner) {
    unit = &owner;
    active = true;
}
void AiUnit::Tick() {}
void AiUnit::Deactivate() { active = false; }
void AiUnit::Activate() { active = true; }
std::string AiUnit::GetModeName() const { return "idle"; }
bool AiUnit::IsValidTarget(UnitController&) const { return true; }
void AiUnit::OnAttackedBy(UnitController&) {}

}  // namespace game
