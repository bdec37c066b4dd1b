/*
 * Walks the path one name at a time, from a root object down through direct children.
 */
#include "tests/support/scene_path.h"

#include "platform/core/transform.h"

namespace testing_support {

engine::GameObject* FindByPath(const std::string& path) {
    std::size_t slash = path.find('/');
    engine::GameObject* go = engine::GameObject::Find(path.substr(0, slash));
    while (go && slash != std::string::npos) {
        const std::size_t next = path.find('/', slash + 1);
        // In "Hud/Summary/Panel" the slashes at 3 and 11 give the 7 characters from 4, "Summary";
        // the last name runs to the end.
        const std::string name = path.substr(slash + 1, next == std::string::npos ? next : next - slash - 1);
        engine::Transform& t = go->transform();
        go = nullptr;
        for (int i = 0; i < t.childCount() && !go; ++i)
            if (t.GetChild(i).gameObject().name() == name) go = &t.GetChild(i).gameObject();
        slash = next;
    }
    return go;
}

}  // namespace testing_support
