// The typed side of SavedWorld (saved_world.h), included by the folder that owns the world type:
// it makes the type's table from its record functions, so the holder writes and reads the same
// bytes as the type itself does.
#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

#include "foundation/saved_world.h"
#include "platform/io/record_cbor.h"
#include "platform/io/record_json.h"

namespace game {

template <class T>
inline const SavedWorld::Ops kSavedWorldOps{
    typeid(T),
    [](const void* v) -> std::shared_ptr<void> { return std::make_shared<T>(*static_cast<const T*>(v)); },
    [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); },
    [](const void* v) { return engine::record::Write(*static_cast<const T*>(v)); },
    [](engine::CborWriter& w, const void* v) { engine::record::WriteCbor(w, *static_cast<const T*>(v)); },
    [](const engine::OrderedJson& j, const std::string& path) -> std::shared_ptr<void> {
        auto value = std::make_shared<T>();
        engine::record::Read(j, *value, path);
        return value;
    },
    [](engine::CborReader& r) -> std::shared_ptr<void> {
        auto value = std::make_shared<T>();
        engine::record::ReadCbor(r, *value);
        return value;
    },
};

template <class T>
SavedWorld SavedWorld::Of(T value) {
    return SavedWorld(&kSavedWorldOps<T>, std::make_shared<T>(std::move(value)));
}

template <class T>
void SavedWorld::RegisterType() {
    Registered() = &kSavedWorldOps<T>;
}

}  // namespace game
