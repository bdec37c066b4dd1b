/*
 * Copies, compares and serialises a value of erased type through the function table kept beside
 * its pointer. Writing uses the holder's own table, while reading uses the registered one, so
 * registration has to come before the first non-null read. An empty holder is null in both
 * formats.
 */
#include "foundation/saved_world.h"

#include "platform/io/cbor.h"
#include "platform/io/record_json.h"

namespace game {

SavedWorld::SavedWorld(const SavedWorld& other)
    : ops_(other.ops_), value_(other.value_ ? other.ops_->copy(other.value_.get()) : nullptr) {}

SavedWorld& SavedWorld::operator=(const SavedWorld& other) {
    // The copy is built first and then moved in, so a copy that throws leaves the old value in
    // place.
    if (this != &other) *this = SavedWorld(other);
    return *this;
}

// Returns the pointer by reference so that RegisterType can assign it; a later registration
// replaces the earlier one.
const SavedWorld::Ops*& SavedWorld::Registered() {
    // Set once at type registration, the same for every engine.
    static const Ops* registered = nullptr;
    return registered;
}

bool operator==(const SavedWorld& a, const SavedWorld& b) {
    if (!a.value_ || !b.value_) return !a.value_ && !b.value_;
    // The tables are compared first because equal casts both pointers to the same type.
    return a.ops_ == b.ops_ && a.ops_->equal(a.value_.get(), b.value_.get());
}

engine::OrderedJson EngineValueWrite(const SavedWorld& value) {
    return value.value_ ? value.ops_->writeJson(value.value_.get()) : engine::OrderedJson(nullptr);
}

void EngineValueRead(const engine::OrderedJson& j, SavedWorld& value, const std::string& path) {
    if (j.is_null()) {
        value.reset();
        return;
    }
    const SavedWorld::Ops* ops = SavedWorld::Registered();
    if (!ops) engine::record::detail::Fail(path, "a saved world, but no world type is registered to read it");
    value = SavedWorld(ops, ops->readJson(j, path));
}

void EngineValueWriteCbor(engine::CborWriter& w, const SavedWorld& value) {
    if (value.value_) value.ops_->writeCbor(w, value.value_.get());
    else w.Null();
}

void EngineValueReadCbor(engine::CborReader& r, SavedWorld& value) {
    if (r.PeekNull()) {
        r.Null();
        value.reset();
        return;
    }
    // The general reader names the place when no type can read it.
    const SavedWorld::Ops* ops = SavedWorld::Registered();
    if (!ops) throw engine::CborReader::Miss{};
    value = SavedWorld(ops, ops->readCbor(r));
}

}  // namespace game
