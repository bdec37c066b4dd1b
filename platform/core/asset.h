// Data assets: plain classes deriving from Asset, loaded once by asset path and shared.
// "config/language" reads <data>/assets/config/language.json, whose "type" names a registered
// asset type and whose other keys are the type's fields. Other files (pictures) go through a
// loader registered for their extension. A run-time copy is an explicit clone by the caller.
//
// An asset read from a file may make further assets of its own: once its fields are read, the
// database calls OnLoaded, which may Add assets under paths (a lines importer registers one line
// asset per group and line). OnLoaded reports a fault by throwing engine::FieldError (see
// type_registry.h); the load then fails with the file and field named, and every asset that
// OnLoaded added is taken out again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // The path it was loaded from, e.g. "config/language"; empty for run-time assets.
    std::string assetPath;
    // The last path element, as the engine names assets.
    std::string name;

    // After the fields of a file were read (see the top of this file); nothing by default.
    virtual void OnLoaded(class AssetDatabase& db) { (void)db; }
};

class AssetDatabase {
public:
    // The asset at path, loaded on first use; null (with the error text) when it cannot be read
    // or is of another type.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path, std::string* error = nullptr) {
        std::shared_ptr<Asset> any = LoadAny(path, error);
        if (!any) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(any);
        if (!typed && error) *error = "asset '" + path + "' is not of the expected type";
        return typed;
    }
    std::shared_ptr<Asset> LoadAny(const std::string& path, std::string* error = nullptr);
    // Reads a JSON asset from its text and keeps it under path, as LoadAny does with the file's
    // text; file names the text in error texts.
    std::shared_ptr<Asset> LoadFromText(const std::string& path, std::string_view text, const std::string& file,
                                        std::string* error = nullptr);
    // Puts an asset made in code under a path (tests, generated assets).
    void Add(const std::string& path, std::shared_ptr<Asset> asset);
    bool Contains(const std::string& path) const { return cache_.count(path) != 0; }
    void Clear() { cache_.clear(); }

private:
    std::map<std::string, std::shared_ptr<Asset>> cache_;
    // While an asset's OnLoaded runs: the paths it added, to take out again when it fails.
    std::vector<std::string>* addedByLoad_ = nullptr;
};

// The current engine's asset database.
AssetDatabase& Assets();

// A run-time copy of a data asset, for a user that has to write to its own instance (loaded
// assets are shared read-only): the asset's own fields are copied, the assets it refers to are
// shared with the original. The copy lives outside the database (empty assetPath) and is named
// "<name>(Clone)". T must be the asset's own type: a copy through a base type would slice it.
template <class T>
    requires std::is_base_of_v<Asset, T>
std::shared_ptr<T> CloneAsset(const T& original) {
    auto copy = std::make_shared<T>(original);
    copy->assetPath.clear();
    copy->name = original.name + "(Clone)";
    return copy;
}

}  // namespace engine
