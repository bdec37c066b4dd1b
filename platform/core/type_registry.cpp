/*
 * Maps names and C++ types to component and asset entries, and turns JSON values into field values
 * and callable designer hooks. Each type family has two maps, name to entry and C++ type to name,
 * and a lookup by type goes through both. Bad input is thrown as a FieldError holding just the
 * part of the path known at that point; the readers further out put their own names in front.
 * Calls are bound after the objects of a file exist and look hooks up by name then, so types must
 * be registered before that.
 */
#include "platform/core/type_registry.h"

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/io/file_system.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() { return Engine::Current().types(); }

namespace {

// Registering a type again under its own name is harmless (every Register*Types function may run
// more than once); another type taking the name would change what files mean, so it is refused.
template <class Types, class Names>
auto* UpsertType(Types& types, Names& names, std::string name, std::type_index type, const char* kind) {
    using Entry = typename Types::mapped_type;
    // Checked before either map is touched, so a refused registration leaves the first one as it
    // was.
    if (auto it = types.find(name); it != types.end() && it->second.cppType != type) {
        Debug::LogError(fmt::format("TypeRegistry: {} type name '{}' is already registered for another type; "
                                    "kept the first registration",
                                    kind, name));
        return static_cast<Entry*>(nullptr);
    }
    // One C++ type registered under two names keeps both entries, but a lookup by type then gives
    // the later name. The name is copied here because it is moved away two steps below.
    names.insert_or_assign(type, name);
    // Map elements do not move when others are inserted, so the pointer returned here stays good
    // while further types are registered.
    Entry& t = types[name];
    t.name = std::move(name);
    t.cppType = type;
    return &t;
}

}  // namespace

ComponentType* TypeRegistry::Upsert(std::string name, std::type_index type) {
    return UpsertType(components_, componentNames_, std::move(name), type, "component");
}

AssetType* TypeRegistry::UpsertAsset(std::string name, std::type_index type) {
    return UpsertType(assets_, assetNames_, std::move(name), type, "asset");
}

void TypeRegistry::RegisterAssetLoader(std::string extension, AssetFileLoader loader) {
    // Unlike a type name, an extension registered again simply takes the new loader.
    loaders_[std::move(extension)] = std::move(loader);
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
    auto it = componentNames_.find(type);
    // The second lookup by name gives the entry itself, so the type map never holds pointers.
    return it == componentNames_.end() ? nullptr : FindComponent(it->second);
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : &it->second;
}

const AssetType* TypeRegistry::FindAsset(std::type_index type) const {
    auto it = assetNames_.find(type);
    return it == assetNames_.end() ? nullptr : FindAsset(it->second);
}

const AssetFileLoader* TypeRegistry::FindLoader(std::string_view extension) const {
    auto it = loaders_.find(extension);
    return it == loaders_.end() ? nullptr : &it->second;
}

void RequireInside(const std::string& folder, const std::string& field, std::string_view relative) {
    if (relative.empty()) return;
    const Result<std::string> inside = FileSystem::JoinInside(folder, relative);
    if (!inside) throw FieldError{field, inside.error()};
}

// An empty entry is refused here, since the single-path overload would let it pass as "not set".
// The index goes into the field name, so a bad third entry of "files" is reported as "files[2]".
void RequireInside(const std::string& folder, const std::string& field, const std::vector<std::string>& relatives) {
    for (std::size_t i = 0; i < relatives.size(); ++i) {
        if (relatives[i].empty()) throw FieldError{field + "[" + std::to_string(i) + "]", "expected a file name"};
        RequireInside(folder, field + "[" + std::to_string(i) + "]", relatives[i]);
    }
}

void RequireSceneName(const std::string& field, std::string_view name) {
    if (name.empty()) return;
    const bool plain = name != "." && name != ".." && name.find('/') == std::string_view::npos &&
                       name.find('\0') == std::string_view::npos && !name.ends_with(".json");
    if (!plain)
        throw FieldError{field, "refused scene name '" + std::string(name) +
                                    "': expected the name of a scene of the scenes folder, not a path"};
}

// Meaningful only after the object's Fields has run, because the reader's call operator fills
// seen_ as it goes. It records a name even when the JSON lacks that key. Anything but a JSON
// object gives an empty list.
std::vector<std::string> FieldReader::UnknownKeys(std::initializer_list<std::string_view> allowed) const {
    std::vector<std::string> out;
    if (!json_.is_object()) return out;
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        const std::string& key = it.key();
        if (seen_.count(key)) continue;
        bool ok = false;
        for (std::string_view a : allowed) ok = ok || a == key;
        if (!ok) out.push_back(key);
    }
    return out;
}

// A failure at a later element leaves the earlier ones already written to out. Callers therefore
// read into a local array and assign the field afterwards, so a bad list does not half-change it.
void FieldReader::ReadFloats(const Json& j, float* out, int n) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) Fail(fmt::format("expected a list of {} numbers", n));
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<std::size_t>(i)].is_number()) Fail(fmt::format("expected a list of {} numbers", n));
        const std::optional<float> v = FloatNumber<float>(j[static_cast<std::size_t>(i)]);
        // Reached by a value that is a number but does not fit a float, such as 1e39, hence the
        // separate message.
        if (!v) Fail(FloatNumberExpected<float>());
        out[i] = *v;
    }
}

// Takes a hex text, a list of three (alpha becomes 1) or a list of four. List values are stored as
// given, without division by 255. Any other JSON ends in the four-number read and fails with its
// message.
void FieldReader::ReadColor(const Json& j, Color& out) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail("expected a colour \"#RRGGBB\"");
        // Reads two hex digits from position at: "80" gives 8, then 8 * 16 + 0 = 128, returned as
        // 128 / 255, about 0.502. The length check above keeps s[k] in range.
        auto hex = [&](std::size_t at) {
            int v = 0;
            for (std::size_t k = at; k < at + 2; ++k) {
                const char c = s[k];
                v *= 16;
                if (c >= '0' && c <= '9') v += c - '0';
                else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
                else if (c >= 'A' && c <= 'F') v += c - 'A' + 10;
                else Fail("expected a colour \"#RRGGBB\"");
            }
            return static_cast<float>(v) / 255.0f;
        };
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (j.is_array() && j.size() == 3) {
        float a[3];
        ReadFloats(j, a, 3);
        out = {a[0], a[1], a[2], 1.0f};
        return;
    }
    float a[4];
    ReadFloats(j, a, 4);
    out = {a[0], a[1], a[2], a[3]};
}

namespace {

// Converts the "arg" written in the file to exactly the kind the hook takes, so the std::get in
// the bound call cannot meet another alternative. A mismatch surfaces while binding, not when the
// event is raised. For None the JSON is not looked at, so a surplus "arg" has no effect.
HookArg StaticArg(const Json& arg, HookArgKind kind) {
    switch (kind) {
        case HookArgKind::None: return HookArg{};
        case HookArgKind::Bool:
            if (!arg.is_boolean()) throw FieldError{"arg", "expected true or false"};
            return HookArg{arg.get<bool>()};
        case HookArgKind::Int: {
            // The integer test comes first, so 3.0 is refused here although WholeNumber alone
            // would accept it.
            const std::optional<int> v = arg.is_number_integer() ? WholeNumber<int>(arg) : std::nullopt;
            if (!v) throw FieldError{"arg", WholeNumberExpected<int>()};
            return HookArg{*v};
        }
        case HookArgKind::Float:
        {
            if (!arg.is_number()) throw FieldError{"arg", "expected a number"};
            const std::optional<float> v = FloatNumber<float>(arg);
            if (!v) throw FieldError{"arg", FloatNumberExpected<float>()};
            return HookArg{*v};
        }
        case HookArgKind::String:
            if (!arg.is_string()) throw FieldError{"arg", "expected a text"};
            return HookArg{arg.get<std::string>()};
    }
    return HookArg{};
}

// Converts the event's own argument to what the hook takes (ints and floats convert).
HookArg Convert(const HookArg& a, HookArgKind to) {
    if (to == HookArgKind::Float && std::holds_alternative<int>(a)) return HookArg{static_cast<float>(std::get<int>(a))};
    if (to == HookArgKind::Int && std::holds_alternative<float>(a)) return HookArg{Mathf::ToInt(std::get<float>(a))};
    return a;
}

}  // namespace

// Runs from the deferred step that ReadEvent queues. There are three routes: a hook on an asset,
// SetActive on an object, or a hook on a component. On each, an "arg" in the file wins over the
// event's own argument, and a hook that needs an argument neither can supply is refused now.
std::function<void(const HookArg&)> FieldReader::BindCall(const Json& call, HookArgKind eventArg,
                                                          ReferenceResolver& resolver) {
    // The key becomes the error's field, which the callers extend to something like
    // "onEnter[0].hook".
    auto text = [&](const char* key) -> std::string {
        auto it = call.find(key);
        if (it == call.end() || !it->is_string()) throw FieldError{key, "expected a text"};
        return it->get<std::string>();
    };
    const auto argIt = call.find("arg");
    const bool hasArg = argIt != call.end();
    if (call.contains("asset")) {
        // A call on a data asset, e.g. raising an event channel.
        const std::string assetPath = text("asset");
        const std::string hookName = text("hook");
        std::string error;
        std::shared_ptr<Asset> asset = resolver.LoadAsset(assetPath, &error);
        if (!asset) throw FieldError{"asset", error};
        const Asset& loaded = *asset;
        // typeid on a reference to a polymorphic object gives its dynamic type, so this finds the
        // concrete asset type's entry rather than one for Asset.
        const AssetType* type = TypeRegistry::Get().FindAsset(std::type_index(typeid(loaded)));
        if (!type || !type->hooks.count(hookName)) throw FieldError{"hook", "asset '" + assetPath + "' has no hook '" + hookName + "'"};
        const auto fn = type->hooks.find(hookName)->second;
        // Dereferenced without a test because AssetRegistration::Add fills hooks and hookKinds
        // together under the same name.
        const HookArgKind kind = type->hookKinds.find(hookName)->second;
        if (hasArg || kind == HookArgKind::None) {
            const HookArg arg = hasArg ? StaticArg(*argIt, kind) : HookArg{};
            // The callable holds the shared_ptr, so the asset lives at least as long as the call
            // bound to it.
            return [asset, fn, arg](const HookArg&) { fn(*asset, arg); };
        }
        // The kinds must be equal here; the int and float conversion applies to component hooks
        // only.
        if (eventArg != kind) throw FieldError{"arg", "hook '" + hookName + "' needs an argument"};
        return [asset, fn](const HookArg& a) { fn(*asset, a); };
    }
    const std::string targetPath = text("target");
    const std::string typeName = text("component");
    const std::string hookName = text("hook");
    GameObject* target = resolver.FindObject(targetPath);
    if (!target) throw FieldError{"target", "no object at '" + targetPath + "'"};

    // GameObject is not a component, so it is handled before the registry is asked.
    if (typeName == "GameObject") {
        if (hookName != "SetActive") throw FieldError{"hook", "GameObject has no hook '" + hookName + "'"};
        Ref<GameObject> ref(target);
        if (hasArg) {
            const HookArg arg = StaticArg(*argIt, HookArgKind::Bool);
            return [ref, arg](const HookArg&) {
                // The Ref is asked again on every call, and the call does nothing when it yields
                // null.
                if (GameObject* go = ref.get()) go->SetActive(std::get<bool>(arg));
            };
        }
        if (eventArg != HookArgKind::Bool) throw FieldError{"arg", "SetActive needs true or false"};
        return [ref](const HookArg& a) {
            if (GameObject* go = ref.get()) go->SetActive(std::get<bool>(a));
        };
    }
    const ComponentType* type = TypeRegistry::Get().FindComponent(typeName);
    if (!type) throw FieldError{"component", "unknown component type '" + typeName + "'"};
    Component* component = type->find(*target);
    if (!component) throw FieldError{"component", "object '" + targetPath + "' has no " + typeName};
    auto hook = type->hooks.find(hookName);
    HookInfo info;
    // A hook registered by the type is found first, so its own "SetEnabled" takes precedence over
    // the built-in one below.
    if (hook != type->hooks.end()) {
        info = hook->second;
    } else if (hookName == "SetEnabled" && dynamic_cast<Behaviour*>(component)) {
        // Every behaviour can be switched on and off from a designer event.
        info = {HookArgKind::Bool, [](Object& c, const HookArg& a) {
                    // The static_cast relies on the dynamic_cast above having passed for this same
                    // component, the only one the callable is given.
                    static_cast<Behaviour&>(c).SetEnabled(std::get<bool>(a));
                }};
    } else {
        throw FieldError{"hook", typeName + " has no hook '" + hookName + "'"};
    }
    Ref<Component> ref(component);
    if (hasArg || info.kind == HookArgKind::None) {
        const HookArg arg = hasArg ? StaticArg(*argIt, info.kind) : HookArg{};
        return [ref, info, arg](const HookArg&) {
            if (Component* c = ref.get()) info.call(*c, arg);
        };
    }
    // An int event may drive a float hook and the reverse; a bool, a string or no argument must
    // match exactly.
    const bool convertible = eventArg == info.kind ||
                             (eventArg == HookArgKind::Int && info.kind == HookArgKind::Float) ||
                             (eventArg == HookArgKind::Float && info.kind == HookArgKind::Int);
    if (!convertible) throw FieldError{"arg", "hook '" + hookName + "' needs an argument"};
    return [ref, info](const HookArg& a) {
        // Converted on each call because the hook reads its argument with std::get, which throws
        // if the variant holds another type: an int 3 reaches a float hook as 3.0f.
        if (Component* c = ref.get()) info.call(*c, Convert(a, info.kind));
    };
}

}  // namespace engine
