// EditorLinkHolder: a component whose record links to other editor objects by id (an event, a
// dialogue option, a map note ...). When an editor object is destroyed, every registered holder
// is told, and takes the id out of its lists and unsets the single links that name it, so the
// saved mission never keeps a link to a deleted object.
#pragma once

#include <algorithm>
#include <vector>

namespace game {

class EditorLinkHolder {
public:
    virtual ~EditorLinkHolder() = default;
    virtual void ForgetLinks(int id) = 0;

protected:
    static void ForgetIn(std::vector<int>& ids, int id) { std::erase(ids, id); }
    static void ForgetIn(int& link, int id) {
        if (link == id) link = 0;
    }
};

}  // namespace game
