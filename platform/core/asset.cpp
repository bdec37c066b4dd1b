/*
 * Loads assets by path and caches them, so that LoadAny hands out the same object for a path while
 * it stays cached. It picks a registered loader by extension, or LoadFromText for JSON, which
 * creates the object its 'type' names, fills it and calls OnLoaded. References inside an asset
 * come back to LoadAny through AssetResolver, so loads nest. While an OnLoaded runs, addedByLoad_
 * points to its list of added paths, which a failed load uses to take them back.
 */
#include "platform/core/asset.h"

#include <filesystem>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/io/file_system.h"
#include "platform/io/json_util.h"

namespace engine {
namespace {

// Sends asset references met while reading fields back to the database; an asset has no scene, so
// a reference to an object finds nothing.
class AssetResolver final : public ReferenceResolver {
public:
    explicit AssetResolver(AssetDatabase& db) : db_(db) {}
    GameObject* FindObject(std::string_view) const override { return nullptr; }
    std::shared_ptr<Asset> LoadAsset(const std::string& path, std::string* error) override {
        return db_.LoadAny(path, error);
    }

private:
    AssetDatabase& db_;
};

}  // namespace

void AssetDatabase::Add(const std::string& path, std::shared_ptr<Asset> asset) {
    // An asset that already has a path keeps its path and name when it is added under a second
    // one.
    if (asset && asset->assetPath.empty()) {
        asset->assetPath = path;
        asset->name = std::filesystem::path(path).stem().string();
    }
    if (addedByLoad_) addedByLoad_->push_back(path);
    cache_[path] = std::move(asset);
}

std::shared_ptr<Asset> AssetDatabase::LoadAny(const std::string& path, std::string* error) {
    // Assets loaded on the way belong to nobody's OnLoaded.
    std::vector<std::string>* const outerLoad = std::exchange(addedByLoad_, nullptr);
    // Puts the outer list back on every return, so an OnLoaded that loads another asset goes on
    // recording its own additions.
    struct Restore {
        AssetDatabase& db;
        std::vector<std::string>* saved;
        ~Restore() { db.addedByLoad_ = saved; }
    } restore{*this, outerLoad};
    std::string ignored;
    std::string& err = error ? *error : ignored;
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    const std::string& data = Engine::Current().dataPath();
    // "click" and "click.json" both lead to assets/click.json, while "ui/click.wav" is taken from
    // the data folder itself. The cache uses the path as given, so the first two are separate
    // entries.
    const std::string ext = std::filesystem::path(path).extension().string();
    // Asset paths come from content files: they name a place inside the data folder, never an
    // absolute path or one that climbs out of it.
    const Result<std::string> inside =
        FileSystem::JoinInside(!ext.empty() && ext != ".json" ? data : FileSystem::Combine(data, "assets"),
                               ext.empty() ? path + ".json" : path);
    if (!inside) {
        err = "asset '" + path + "': " + inside.error();
        return nullptr;
    }
    if (!ext.empty() && ext != ".json") {
        const AssetFileLoader* loader = TypeRegistry::Get().FindLoader(ext);
        if (!loader) {
            err = "no loader for asset '" + path + "'";
            return nullptr;
        }
        auto asset = (*loader)(*inside, &err);
        if (!asset) return nullptr;
        Add(path, asset);
        return asset;
    }
    Result<std::string> text = FileSystem::ReadAllText(*inside);
    if (!text) {
        err = text.error();
        return nullptr;
    }
    return LoadFromText(path, *text, *inside, &err);
}

std::shared_ptr<Asset> AssetDatabase::LoadFromText(const std::string& path, std::string_view text,
                                                   const std::string& file, std::string* error) {
    // Assets loaded on the way belong to nobody's OnLoaded.
    std::vector<std::string>* const outerLoad = std::exchange(addedByLoad_, nullptr);
    struct Restore {
        AssetDatabase& db;
        std::vector<std::string>* saved;
        ~Restore() { db.addedByLoad_ = saved; }
    } restore{*this, outerLoad};
    std::string ignored;
    std::string& err = error ? *error : ignored;
    Result<Json> parsed = JsonUtil::ParseUnordered(text, file);
    if (!parsed) {
        err = parsed.error();
        return nullptr;
    }
    const Json& j = *parsed;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        err = file + ": field 'type': an asset names its type";
        return nullptr;
    }
    const AssetType* type = TypeRegistry::Get().FindAsset(j["type"].get<std::string>());
    if (!type) {
        err = file + ": field 'type': unknown asset type '" + j["type"].get<std::string>() + "'";
        return nullptr;
    }
    std::shared_ptr<Asset> asset = type->create();
    asset->assetPath = path;
    asset->name = std::filesystem::path(path).stem().string();
    cache_[path] = asset;  // before the fields, so assets may refer to each other
    AssetResolver resolver(*this);
    std::vector<std::function<void()>> deferred;
    FieldReader reader(j, resolver, deferred);
    std::vector<std::string> added;
    try {
        type->read(*asset, reader);
        // Steps put off during the read run once all fields are in, and before OnLoaded sees the
        // asset.
        for (auto& d : deferred) d();
        // Asked after the read, when the reader knows which keys were used; 'type' is named
        // because it was read above. A misspelt field thus fails the load.
        const auto unknown = reader.UnknownKeys({"type"});
        if (!unknown.empty()) throw FieldError{unknown.front(), "unknown field"};
        addedByLoad_ = &added;
        asset->OnLoaded(*this);
        addedByLoad_ = nullptr;
    } catch (const FieldError& e) {
        addedByLoad_ = nullptr;
        // A failed load leaves neither the half-read asset nor anything its OnLoaded added in the
        // cache, so a later load starts afresh.
        for (const auto& p : added) cache_.erase(p);
        cache_.erase(path);
        err = file + ": field '" + e.field + "': " + e.message;
        return nullptr;
    } catch (const std::exception& e) {
        addedByLoad_ = nullptr;
        for (const auto& p : added) cache_.erase(p);
        cache_.erase(path);
        err = file + ": " + e.what();
        return nullptr;
    }
    return asset;
}

}  // namespace engine
