// SavedWorld: the world state inside a save record, held without this folder knowing its type.
// The mission folder owns the world snapshot (mission/world_snapshot.h) and registers it once
// when its types are registered (SavedWorld::RegisterType<WorldSnapshot>(), saved_world_of.h);
// the save files then copy, compare, write and read the holder like any other field, in the same
// bytes as the snapshot itself (null when empty). A world read before any type is registered is a
// read error naming the field.
//
//     record.world = SavedWorld::Of(std::move(snapshot));                  // mission
//     if (const WorldSnapshot* w = record.world.Get<WorldSnapshot>()) ...  // mission
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/io/record.h"

namespace engine {
class CborWriter;
class CborReader;
}  // namespace engine

namespace game {

class SavedWorld {
public:
    // What the held type does, one table per type (saved_world_of.h makes it).
    struct Ops {
        const std::type_info& type;
        std::shared_ptr<void> (*copy)(const void* value);
        bool (*equal)(const void* a, const void* b);
        engine::OrderedJson (*writeJson)(const void* value);
        void (*writeCbor)(engine::CborWriter& w, const void* value);
        // A fresh value read from a save; throws the record layer's errors as its reader does.
        std::shared_ptr<void> (*readJson)(const engine::OrderedJson& j, const std::string& path);
        std::shared_ptr<void> (*readCbor)(engine::CborReader& r);
    };

    SavedWorld() = default;
    SavedWorld(const SavedWorld& other);
    SavedWorld(SavedWorld&&) noexcept = default;
    SavedWorld& operator=(const SavedWorld& other);
    SavedWorld& operator=(SavedWorld&&) noexcept = default;
    ~SavedWorld() = default;

    // A world of type T, held by value (copies copy it).
    template <class T>
    static SavedWorld Of(T value);
    // The type that saves read back.
    template <class T>
    static void RegisterType();

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    void reset() {
        value_.reset();
        ops_ = nullptr;
    }
    // The held world when it is a T, else none.
    template <class T>
    const T* Get() const {
        return ops_ && ops_->type == typeid(T) ? static_cast<const T*>(value_.get()) : nullptr;
    }
    template <class T>
    T* Get() {
        return ops_ && ops_->type == typeid(T) ? static_cast<T*>(value_.get()) : nullptr;
    }

    friend bool operator==(const SavedWorld& a, const SavedWorld& b);
    friend engine::OrderedJson EngineValueWrite(const SavedWorld& value);
    friend void EngineValueRead(const engine::OrderedJson& j, SavedWorld& value, const std::string& path);
    friend void EngineValueWriteCbor(engine::CborWriter& w, const SavedWorld& value);
    friend void EngineValueReadCbor(engine::CborReader& r, SavedWorld& value);

private:
    SavedWorld(const Ops* ops, std::shared_ptr<void> value) : ops_(ops), value_(std::move(value)) {}
    static const Ops*& Registered();

    const Ops* ops_ = nullptr;
    std::shared_ptr<void> value_;
};

}  // namespace game
