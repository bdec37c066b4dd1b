// SwitchableObject: a designer-placed object with an int id and an on/off state, such as a
// toggled scene object. The scene registry collects it (when the object has no SceneRegistrant)
// and the world snapshot keeps its (id, state) pair.
#pragma once

namespace game {

class SceneRegistry;

class SwitchableObject {
public:
    virtual ~SwitchableObject() = default;
    virtual int GetId() const = 0;
    virtual void SetId(int id) = 0;
    virtual bool IsOn() const = 0;
    virtual void Switch(bool on) = 0;
    // Hands itself to SceneRegistry::RegisterSavable; a null registry logs an error.
    virtual void RegisterWith(SceneRegistry* registry);
};

}  // namespace game
