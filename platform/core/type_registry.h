// The registry of component and asset types that scene, prefab and asset files may name, with
// their field lists and designer hooks. Each engine has its own, empty when the engine is made;
// each folder has one function that registers its types explicitly, and the platform's
// RegisterPlatformTypes() and the game's RegisterGameTypes() call them all, once per engine.
// Nothing registers itself.
//
// A type lists its serialised fields once, in declaration order, with a Fields member:
//
//     struct MapGrid : engine::Behaviour {
//         int scaleDenominator = 10000;
//         engine::Ref<engine::Transform> tokenRoot;          // "Registry/Map/Tokens"
//         std::shared_ptr<UnitStats> stats;                  // "units/rifles"
//         engine::Event<int> onEnter;                        // persistent calls from the file
//         template <class V> void Fields(V& v) {
//             v("scaleDenominator", scaleDenominator);
//             v("tokenRoot", tokenRoot);
//             v("stats", stats);
//             v("onEnter", onEnter);
//         }
//     };
//     registry.RegisterComponent<MapGrid>("MapGrid").Hook("ShowLabels", &MapGrid::ShowLabels);
//
// Nested plain structs with their own Fields member, vectors, arrays, enums (as numbers),
// vectors/quaternions/colours (as arrays) are read too.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/asset.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {

using Json = nlohmann::json;

// The argument of a designer hook: none, or one bool, int, float or string.
using HookArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class HookArgKind { None = 0, Bool = 1, Int = 2, Float = 3, String = 4 };

struct HookInfo {
    HookArgKind kind = HookArgKind::None;
    std::function<void(Object&, const HookArg&)> call;
};

class FieldReader;

class FieldCopier;

struct ComponentType {
    std::string name;
    // The C++ type registered under name.
    std::type_index cppType = std::type_index(typeid(void));
    // Copies the listed fields of one component onto another of the same type (Instantiate).
    std::function<void(const Component&, Component&, FieldCopier&)> copy;
    std::function<Component&(GameObject&)> add;
    std::function<Component*(const GameObject&)> find;
    std::function<void(Component&, FieldReader&)> read;
    // The type's CheckLoaded, when it has one: run by the loader once every field of the file is
    // read and every reference bound; a FieldError it throws fails the whole file.
    std::function<void(Component&)> check;
    std::map<std::string, HookInfo, std::less<>> hooks;
};

struct AssetType {
    std::string name;
    // The C++ type registered under name.
    std::type_index cppType = std::type_index(typeid(void));
    std::function<std::shared_ptr<Asset>()> create;
    std::function<void(Asset&, FieldReader&)> read;
    // Designer hooks on the asset itself (an event channel's Raise ...).
    std::map<std::string, std::function<void(Asset&, const HookArg&)>, std::less<>> hooks;
    std::map<std::string, HookArgKind, std::less<>> hookKinds;
};

// Loads a non-JSON asset file (a picture ...) from its full path.
using AssetFileLoader = std::function<std::shared_ptr<Asset>(const std::string& file, std::string* error)>;

template <class T>
class ComponentRegistration;
template <class T>
class AssetRegistration;

class TypeRegistry {
public:
    // The current engine's registry: a new engine starts with none of the types registered.
    static TypeRegistry& Get();

    template <class T>
    ComponentRegistration<T> RegisterComponent(std::string name);
    template <class T>
    AssetRegistration<T> RegisterAsset(std::string name);
    void RegisterAssetLoader(std::string extension, AssetFileLoader loader);

    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    const AssetType* FindAsset(std::string_view name) const;
    const AssetType* FindAsset(std::type_index type) const;
    const AssetFileLoader* FindLoader(std::string_view extension) const;

private:
    template <class T>
    friend class ComponentRegistration;
    // The entry for name, or null (with an error logged) when another C++ type holds the name.
    ComponentType* Upsert(std::string name, std::type_index type);
    AssetType* UpsertAsset(std::string name, std::type_index type);

    std::map<std::string, ComponentType, std::less<>> components_;
    std::map<std::type_index, std::string> componentNames_;
    std::map<std::string, AssetType, std::less<>> assets_;
    std::map<std::type_index, std::string> assetNames_;
    std::map<std::string, AssetFileLoader, std::less<>> loaders_;
};

template <class T>
class ComponentRegistration {
public:
    // type is null when the name was refused; hooks are then dropped.
    explicit ComponentRegistration(ComponentType* type) : type_(type) {}

    ComponentRegistration& Hook(const std::string& name, void (T::*fn)()) {
        return Add(name, HookArgKind::None, [fn](T& t, const HookArg&) { (t.*fn)(); });
    }
    ComponentRegistration& Hook(const std::string& name, void (T::*fn)(bool)) {
        return Add(name, HookArgKind::Bool, [fn](T& t, const HookArg& a) { (t.*fn)(std::get<bool>(a)); });
    }
    ComponentRegistration& Hook(const std::string& name, void (T::*fn)(int)) {
        return Add(name, HookArgKind::Int, [fn](T& t, const HookArg& a) { (t.*fn)(std::get<int>(a)); });
    }
    ComponentRegistration& Hook(const std::string& name, void (T::*fn)(float)) {
        return Add(name, HookArgKind::Float, [fn](T& t, const HookArg& a) { (t.*fn)(std::get<float>(a)); });
    }
    ComponentRegistration& Hook(const std::string& name, void (T::*fn)(const std::string&)) {
        return Add(name, HookArgKind::String,
                   [fn](T& t, const HookArg& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    ComponentRegistration& Hook(const std::string& name, void (T::*fn)(std::string)) {
        return Add(name, HookArgKind::String,
                   [fn](T& t, const HookArg& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    // A static operation of the type, called through any of its components (the static APIs
    // that designer events reach).
    ComponentRegistration& Hook(const std::string& name, void (*fn)()) {
        return Add(name, HookArgKind::None, [fn](T&, const HookArg&) { fn(); });
    }
    ComponentRegistration& Hook(const std::string& name, void (*fn)(bool)) {
        return Add(name, HookArgKind::Bool, [fn](T&, const HookArg& a) { fn(std::get<bool>(a)); });
    }
    ComponentRegistration& Hook(const std::string& name, void (*fn)(float)) {
        return Add(name, HookArgKind::Float, [fn](T&, const HookArg& a) { fn(std::get<float>(a)); });
    }

private:
    template <class F>
    ComponentRegistration& Add(const std::string& name, HookArgKind kind, F f) {
        if (type_) type_->hooks[name] = HookInfo{kind, [f](Object& o, const HookArg& a) { f(static_cast<T&>(o), a); }};
        return *this;
    }
    ComponentType* type_;
};

template <class T>
class AssetRegistration {
public:
    // type is null when the name was refused; hooks are then dropped.
    explicit AssetRegistration(AssetType* type) : type_(type) {}
    AssetRegistration& Hook(const std::string& name, void (T::*fn)()) {
        return Add(name, HookArgKind::None, [fn](T& t, const HookArg&) { (t.*fn)(); });
    }
    AssetRegistration& Hook(const std::string& name, void (T::*fn)(int)) {
        return Add(name, HookArgKind::Int, [fn](T& t, const HookArg& a) { (t.*fn)(std::get<int>(a)); });
    }
    AssetRegistration& Hook(const std::string& name, void (T::*fn)(float)) {
        return Add(name, HookArgKind::Float, [fn](T& t, const HookArg& a) { (t.*fn)(std::get<float>(a)); });
    }
    AssetRegistration& Hook(const std::string& name, void (T::*fn)(bool)) {
        return Add(name, HookArgKind::Bool, [fn](T& t, const HookArg& a) { (t.*fn)(std::get<bool>(a)); });
    }
    AssetRegistration& Hook(const std::string& name, void (T::*fn)(const std::string&)) {
        return Add(name, HookArgKind::String,
                   [fn](T& t, const HookArg& a) { (t.*fn)(std::get<std::string>(a)); });
    }

private:
    template <class F>
    AssetRegistration& Add(const std::string& name, HookArgKind kind, F f) {
        if (!type_) return *this;
        type_->hooks[name] = [f](Asset& a, const HookArg& arg) { f(static_cast<T&>(a), arg); };
        type_->hookKinds[name] = kind;
        return *this;
    }
    AssetType* type_;
};

// Raised inside the loader for a field that cannot be read; the loader adds file and object.
struct FieldError {
    std::string field;
    std::string message;
};

// A JSON number as a T when it is a whole number (integral, or a float with no fraction) within
// T's range; otherwise nothing. Never wraps or overflows.
template <class T>
std::optional<T> WholeNumber(const Json& j) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    using Wide = std::conditional_t<std::is_signed_v<T>, long long, unsigned long long>;
    const Wide lo = std::numeric_limits<T>::min();
    const Wide hi = std::numeric_limits<T>::max();
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (std::cmp_greater_equal(v, lo) && std::cmp_less_equal(v, hi)) return static_cast<T>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (std::cmp_greater_equal(v, lo) && std::cmp_less_equal(v, hi)) return static_cast<T>(v);
    } else if (j.is_number_float()) {
        // hi + 1 is a power of two, exact as a double even where hi itself is not.
        const double v = j.get<double>();
        if (std::isfinite(v) && v == std::trunc(v) && v >= static_cast<double>(lo) &&
            v < static_cast<double>(hi) + 1.0) {
            return static_cast<T>(v);
        }
    }
    return std::nullopt;
}

// A JSON number as a float or double when T can hold it: finite and within T's range (a double
// beyond float's range has no float value, and converting it is undefined). Otherwise nothing.
template <class T>
std::optional<T> FloatNumber(const Json& j) {
    static_assert(std::is_floating_point_v<T>);
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    if constexpr (sizeof(T) < sizeof(double)) {
        if (v > static_cast<double>(std::numeric_limits<T>::max()) ||
            v < -static_cast<double>(std::numeric_limits<T>::max()))
            return std::nullopt;
    }
    return static_cast<T>(v);
}

// The error text for a value FloatNumber<T> refused.
template <class T>
std::string FloatNumberExpected() {
    return sizeof(T) < sizeof(double) ? "expected a number within the range of a float (about 3.4e38)"
                                      : "expected a finite number";
}

// The error text for a value WholeNumber<T> refused.
template <class T>
std::string WholeNumberExpected() {
    return "expected a whole number from " + std::to_string(+std::numeric_limits<T>::min()) + " to " +
           std::to_string(+std::numeric_limits<T>::max());
}

// For a component's CheckLoaded: a path field naming a file or folder inside folder (empty: not
// set) must stay inside it (FileSystem::JoinInside); otherwise a FieldError on the field.
void RequireInside(const std::string& folder, const std::string& field, std::string_view relative);
void RequireInside(const std::string& folder, const std::string& field, const std::vector<std::string>& relatives);
// For a content check: a scene name (empty: not set) must be a name the scene manager reads from
// <data>/scenes/, one file name without ".json" (not ".", "..", a path, or absolute), since a
// path would be read from wherever it points; otherwise a FieldError on the field.
void RequireSceneName(const std::string& field, std::string_view name);

// Joins a field name with the path below it: "route" + "[0].at" -> "route[0].at".
inline std::string JoinField(const std::string& head, const std::string& rest) {
    if (rest.empty()) return head;
    if (head.empty()) return rest;
    return rest.front() == '[' ? head + rest : head + "." + rest;
}

// Resolves references once every object of a file exists.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The object at a '/' path from the root of the file being read, or null.
    virtual GameObject* FindObject(std::string_view path) const = 0;
    virtual std::shared_ptr<Asset> LoadAsset(const std::string& path, std::string* error) = 0;
};

template <class T>
concept HasFields = requires(T& t, FieldReader& r) { t.Fields(r); };
// A component that checks its content when its file is read (files it names, what they hold):
// `void CheckLoaded()` throws FieldError naming the field at fault.
template <class T>
concept HasLoadCheck = requires(T& t) { t.CheckLoaded(); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct RefTarget {};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<T>> : std::is_base_of<Asset, T> {};
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Reads the fields of one JSON object into a component, asset or nested struct. References and
// persistent calls are queued and bound by Resolve() once every object of the file exists.
class FieldReader {
public:
    FieldReader(const Json& object, ReferenceResolver& resolver, std::vector<std::function<void()>>& deferred)
        : json_(object), resolver_(resolver), deferred_(deferred) {}

    template <class T>
    void operator()(const char* name, T& field) {
        seen_.insert(name);
        auto it = json_.find(name);
        if (it == json_.end()) return;
        const std::size_t before = deferred_.size();
        try {
            Read(*it, field);
        } catch (FieldError& e) {
            e.field = JoinField(name, e.field);
            throw;
        }
        // Steps resolved later report this field too.
        for (std::size_t k = before; k < deferred_.size(); ++k) {
            deferred_[k] = [inner = std::move(deferred_[k]), head = std::string(name)] {
                try {
                    inner();
                } catch (FieldError& e) {
                    e.field = JoinField(head, e.field);
                    throw;
                }
            };
        }
    }

    // Keys of the object that no field claimed ("type" and the given extra keys excepted).
    std::vector<std::string> UnknownKeys(std::initializer_list<std::string_view> allowed) const;

private:
    [[noreturn]] static void Fail(const std::string& message) { throw FieldError{{}, message}; }

    template <class T>
    void Read(const Json& j, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Fail("expected true or false");
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            Read(j, raw);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            const std::optional<T> v = WholeNumber<T>(j);
            if (!v) Fail(WholeNumberExpected<T>());
            out = *v;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) Fail("expected a number");
            const std::optional<T> v = FloatNumber<T>(j);
            if (!v) Fail(FloatNumberExpected<T>());
            out = *v;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) Fail("expected a text");
            out = j.get<std::string>();
        } else if constexpr (std::is_same_v<T, Vector2>) {
            std::array<float, 2> a{};
            ReadFloats(j, a.data(), 2);
            out = {a[0], a[1]};
        } else if constexpr (std::is_same_v<T, Vector3>) {
            std::array<float, 3> a{};
            ReadFloats(j, a.data(), 3);
            out = {a[0], a[1], a[2]};
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            std::array<float, 4> a{};
            ReadFloats(j, a.data(), 4);
            out = {a[0], a[1], a[2], a[3]};
        } else if constexpr (std::is_same_v<T, Color>) {
            ReadColor(j, out);
        } else if constexpr (std::is_same_v<T, Color32>) {
            // Written as a colour is; byte values come back exactly.
            Color c;
            ReadColor(j, c);
            out = c;
        } else if constexpr (IsOptional<T>::value) {
            if (j.is_null()) {
                out.reset();
            } else {
                // Read in place: references and calls are bound later to this very field.
                out.emplace();
                Read(j, *out);
            }
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) Fail("expected a list");
            out.clear();
            out.resize(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                try {
                    Read(j[i], out[i]);
                } catch (FieldError& e) {
                    e.field = JoinField("[" + std::to_string(i) + "]", e.field);
                    throw;
                }
            }
        } else if constexpr (IsArray<T>::value) {
            if (!j.is_array() || j.size() != out.size()) Fail("expected a list of " + std::to_string(out.size()));
            for (std::size_t i = 0; i < out.size(); ++i) Read(j[i], out[i]);
        } else if constexpr (IsRef<T>::value) {
            ReadRef(j, out);
        } else if constexpr (IsSharedAsset<T>::value) {
            if (j.is_null()) {
                out.reset();
                return;
            }
            if (!j.is_string()) Fail("expected an asset path");
            std::string error;
            auto any = resolver_.LoadAsset(j.get<std::string>(), &error);
            if (!any) Fail(error);
            out = std::dynamic_pointer_cast<typename T::element_type>(any);
            if (!out) Fail("asset '" + j.get<std::string>() + "' is of another type");
        } else if constexpr (IsEvent<T>::value) {
            ReadEvent(j, out);
        } else if constexpr (HasFields<T>) {
            if (!j.is_object()) Fail("expected an object");
            FieldReader nested(j, resolver_, deferred_);
            out.Fields(nested);
            const auto unknown = nested.UnknownKeys({});
            if (!unknown.empty()) throw FieldError{unknown.front(), "unknown field"};
        } else {
            static_assert(sizeof(T) == 0, "field type not readable from scene files");
        }
    }

    static void ReadFloats(const Json& j, float* out, int n);
    static void ReadColor(const Json& j, Color& out);

    template <class T>
    void ReadRef(const Json& j, Ref<T>& out) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) Fail("expected an object path");
        std::string path = j.get<std::string>();
        ReferenceResolver* resolver = &resolver_;
        Ref<T>* target = &out;
        deferred_.push_back([resolver, target, path] {
            GameObject* go = resolver->FindObject(path);
            if (!go) throw FieldError{{}, "no object at '" + path + "'"};
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = go;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = &go->transform();
            } else {
                T* c = go->GetComponent<T>();
                if (!c) throw FieldError{{}, "object '" + path + "' has no such component"};
                *target = c;
            }
        });
    }

    // Resolves one persistent call of a designer event into a callable (or throws FieldError).
    static std::function<void(const HookArg&)> BindCall(const Json& call, HookArgKind eventArg,
                                                        ReferenceResolver& resolver);

    template <class... A>
    void ReadEvent(const Json& j, Event<A...>& ev) {
        if (!j.is_array()) Fail("expected a list of calls");
        static_assert(sizeof...(A) <= 1, "designer events carry at most one argument");
        HookArgKind eventArg = HookArgKind::None;
        if constexpr (sizeof...(A) == 1) {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            if constexpr (std::is_same_v<Arg, bool>) eventArg = HookArgKind::Bool;
            else if constexpr (std::is_integral_v<Arg>) eventArg = HookArgKind::Int;
            else if constexpr (std::is_floating_point_v<Arg>) eventArg = HookArgKind::Float;
            else if constexpr (std::is_same_v<Arg, std::string>) eventArg = HookArgKind::String;
        }
        Event<A...>* target = &ev;
        ReferenceResolver* resolver = &resolver_;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const Json call = j[i];
            if (!call.is_object()) throw FieldError{"[" + std::to_string(i) + "]", "expected a call"};
            deferred_.push_back([resolver, target, call, eventArg, i] {
                std::function<void(const HookArg&)> bound;
                try {
                    bound = BindCall(call, eventArg, *resolver);
                } catch (FieldError& e) {
                    e.field = JoinField("[" + std::to_string(i) + "]", e.field);
                    throw;
                }
                target->AddPersistentCall([bound](A... args) {
                    if constexpr (sizeof...(A) == 1) {
                        bound(ToHookArg(args...));
                    } else {
                        bound(HookArg{});
                    }
                });
            });
        }
    }

    template <class X>
    static HookArg ToHookArg(const X& x) {
        if constexpr (std::is_same_v<X, bool>) return HookArg{x};
        else if constexpr (std::is_integral_v<X>) return HookArg{static_cast<int>(x)};
        else if constexpr (std::is_floating_point_v<X>) return HookArg{static_cast<float>(x)};
        else if constexpr (std::is_convertible_v<X, std::string>) return HookArg{std::string(x)};
        else return HookArg{};
    }

    const Json& json_;
    ReferenceResolver& resolver_;
    std::vector<std::function<void()>>& deferred_;
    std::set<std::string, std::less<>> seen_;
};

// Lists the addresses of an object's fields in declaration order.
class FieldCollector {
public:
    template <class T>
    void operator()(const char*, T& field) {
        fields.push_back(&field);
    }
    std::vector<void*> fields;
};

// Copies fields from a source object (whose field addresses a FieldCollector listed) onto a
// new object of the same type. References to objects inside the copied hierarchy are redirected
// to their copies; everything else is copied as it is.
class FieldCopier {
public:
    explicit FieldCopier(std::function<Object*(Object*)> remap) : remap_(std::move(remap)) {}

    // Copies every field of src onto dst (both of type T, listing their fields).
    template <class T>
    void CopyAll(const T& src, T& dst) {
        FieldCollector collector;
        const_cast<T&>(src).Fields(collector);
        std::vector<void*> saved = std::move(source_);
        std::size_t savedAt = at_;
        source_ = std::move(collector.fields);
        at_ = 0;
        dst.Fields(*this);
        source_ = std::move(saved);
        at_ = savedAt;
    }

    template <class T>
    void operator()(const char*, T& field) {
        const T& from = *static_cast<const T*>(source_.at(at_++));
        Copy(from, field);
    }

private:
    template <class T>
    void Copy(const T& from, T& to) {
        if constexpr (IsRef<T>::value) {
            auto* target = from.get();
            if (!target) {
                to = nullptr;
                return;
            }
            Object* object = nullptr;
            if constexpr (std::is_base_of_v<Object, typename RefTarget<T>::type>) {
                object = target;
            } else {
                object = dynamic_cast<Object*>(target);
            }
            Object* mapped = remap_(object);
            using Target = typename RefTarget<T>::type;
            if constexpr (std::is_base_of_v<Object, Target>) {
                to = mapped == object ? target : static_cast<Target*>(mapped);
            } else {
                to = mapped == object ? target : dynamic_cast<Target*>(mapped);
            }
        } else if constexpr (IsVector<T>::value) {
            to.clear();
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) Copy(from[i], to[i]);
        } else if constexpr (IsArray<T>::value) {
            for (std::size_t i = 0; i < from.size(); ++i) Copy(from[i], to[i]);
        } else if constexpr (HasFields<T> && !std::is_base_of_v<Asset, T>) {
            CopyAll(from, to);
        } else {
            to = from;
        }
    }

    std::function<Object*(Object*)> remap_;
    std::vector<void*> source_;
    std::size_t at_ = 0;
};

template <class T>
ComponentRegistration<T> TypeRegistry::RegisterComponent(std::string name) {
    ComponentType* entry = Upsert(std::move(name), std::type_index(typeid(T)));
    if (!entry) return ComponentRegistration<T>(nullptr);
    ComponentType& type = *entry;
    type.add = [](GameObject& go) -> Component& {
        if constexpr (std::is_same_v<T, Transform>) {
            return go.transform();
        } else {
            return go.AddComponent<T>();
        }
    };
    type.find = [](const GameObject& go) -> Component* { return go.GetComponent<T>(); };
    type.read = [](Component& c, FieldReader& r) {
        if constexpr (HasFields<T>) static_cast<T&>(c).Fields(r);
    };
    if constexpr (HasLoadCheck<T>) type.check = [](Component& c) { static_cast<T&>(c).CheckLoaded(); };
    type.copy = [](const Component& src, Component& dst, FieldCopier& copier) {
        if constexpr (HasFields<T>) copier.CopyAll(static_cast<const T&>(src), static_cast<T&>(dst));
    };
    return ComponentRegistration<T>(&type);
}

template <class T>
AssetRegistration<T> TypeRegistry::RegisterAsset(std::string name) {
    AssetType* entry = UpsertAsset(std::move(name), std::type_index(typeid(T)));
    if (!entry) return AssetRegistration<T>(nullptr);
    AssetType& type = *entry;
    type.create = [] { return std::static_pointer_cast<Asset>(std::make_shared<T>()); };
    type.read = [](Asset& a, FieldReader& r) {
        if constexpr (HasFields<T>) static_cast<T&>(a).Fields(r);
    };
    return AssetRegistration<T>(&type);
}

}  // namespace engine
