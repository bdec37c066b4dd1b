// Scene: a named set of root objects. The engine keeps the loaded scenes; SceneManager loads them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, std::string path = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The scene file, or empty for a scene made by a builder.
    const std::string& path() const { return path_; }
    // Live scenes send lifecycle messages; a scene being read from a file is not yet live.
    bool isLoaded() const { return live_; }
    int handle() const { return handle_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // Drops every object of a scene that is not live, without messages (a failed read).
    void Clear();

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneLoader;

    std::string name_;
    std::string path_;
    bool live_ = false;
    int handle_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
