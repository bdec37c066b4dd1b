/*
 * Drives the game frame by frame: clock, hooks, Start, Update, coroutines, LateUpdate, destruction
 * and last the scene loads asked for. Behaviours come in through OnComponentAttached or
 * SendActivation, are queued for Start, and then sit in sorted update lists until ForgetBehaviour
 * empties their slots. Messages may destroy objects, so the walks that send them hold Refs or
 * recheck list slots. Destroy queues its target, while DestroyImmediate acts at once. A scene is
 * read in full before it goes live in ActivateScene, so a failed read leaves the running scenes
 * alone.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iterator>
#include <fmt/format.h>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/content_errors.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/type_registry.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/servers/servers.h"

namespace engine {

// One started coroutine; awaited children hang from root through their wait states. While running
// is set, its frame must not be destroyed. A dead entry stays in the list until a sweep finds it
// no longer running.
struct Engine::CoroutineEntry {
    CoroutineId id;
    Behaviour* owner = nullptr;
    Ref<Behaviour> ownerRef;  // says whether owner is still alive when an error is logged
    Coroutine::Handle root;
    bool running = false;
    bool dead = false;
};

// A scene load waiting for the end of a frame. With an op it takes at least two passes: one reads
// into staged, a later one activates it.
struct Engine::PendingLoad {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load deferred to frame end
    std::unique_ptr<Scene> staged;
    bool read = false;
};

namespace {

// Each new engine puts itself here and remembers the one before it, so engines nest and should be
// destroyed in reverse order.
Engine* currentEngine = nullptr;

std::unique_ptr<Engine>& DefaultEngine() {
    static std::unique_ptr<Engine> e;
    return e;
}


std::string ObjectLabel(const Component& c) {
    return fmt::format("'{}' ({})", c.gameObject().path(), c.TypeName());
}

// The label of a component that may have been destroyed by the call that failed; built only
// when an error is logged, never read through a dead pointer.
std::string LabelOf(const Component* c) { return c ? ObjectLabel(*c) : std::string("a destroyed object"); }

// A null what means that the exception was not a std::exception and has no text.
void LogException(std::string_view where, const Component* c, const char* what) {
    if (what) {
        Debug::LogError(fmt::format("exception in {} of {}: {}", where, LabelOf(c), what));
    } else {
        Debug::LogError(fmt::format("exception in {} of {}", where, LabelOf(c)));
    }
}

// To be called only from inside a catch block: the bare throw rethrows the exception being
// handled, and without one it ends the program.
void LogCurrentException(std::string_view where, const Component* c) {
    try {
        throw;
    } catch (const std::exception& ex) {
        LogException(where, c, ex.what());
    } catch (...) {
        LogException(where, c, nullptr);
    }
}

}  // namespace

namespace detail {

void StaticSlots::Clear() {
    // Destroying a slot may make new ones. They land in the emptied list, not in the one being
    // destroyed, and the loop goes on until none are left.
    while (!slots_.empty()) {
        auto old = std::move(slots_);
        slots_.clear();
        old.clear();
    }
}

StaticSlots& DefaultEngineStaticSlots() { return Engine::Current().statics_; }

int NextStaticSlotIndex() {
    // Counts for the whole process and not per engine, so an index means the same slot in each
    // engine: the first caller gets 0, the next 1.
    static int next = 0;
    return next++;
}

}  // namespace detail

Engine::Engine() : types_(std::make_unique<TypeRegistry>()), assets_(std::make_unique<AssetDatabase>()) {
    previous_ = currentEngine;
    currentEngine = this;
    detail::currentStaticSlots = &statics_;
}

Engine::~Engine() {
    // Tear everything down with the usual messages so OnDisable/OnDestroy run.
    for (auto& s : scenes_) DestroyScene(*s);
    scenes_.clear();
    for (auto& e : coroutines_) {
        if (e->root) e->root.destroy();
    }
    coroutines_.clear();
    // Comes after the scenes and coroutines, whose OnDestroy messages and local objects may still
    // use the engine's statics.
    statics_.Clear();
    if (currentEngine == this) {
        currentEngine = previous_;
        detail::currentStaticSlots = previous_ ? &previous_->statics_ : nullptr;
    }
}

Engine& Engine::Current() {
    if (currentEngine) return *currentEngine;
    auto& fallback = DefaultEngine();
    // The constructor makes the new engine current, so the next call already returns at the first
    // line.
    if (!fallback) fallback = std::make_unique<Engine>();
    return *fallback;
}

AssetDatabase& Assets() { return Engine::Current().assets(); }

Engine* Engine::CurrentIfAny() { return currentEngine; }

Servers& Engine::servers() {
    if (!servers_) SetServers(nullptr);
    return *servers_;
}

// Null asks for the headless servers; servers() passes it when nobody has installed any by the
// first use.
void Engine::SetServers(std::unique_ptr<Servers> servers) {
    servers_.reset();
    servers_ = servers ? std::move(servers) : MakeHeadlessServers();
    servers_->Attach(*this);
}

void Engine::SetDataPath(std::string path) {
    dataPath_ = std::move(path);
    // The cached assets came from the old folder. Users that hold one keep it; the next Load reads
    // from the new path.
    assets_->Clear();
}

// ---------------------------------------------------------------------------------------------
// Frame driver

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame(time_.fixedFrameTime);
}

void Engine::StepSeconds(float seconds) {
    // The small margin lets a clock that lands a hair short count as there. At a frame time of
    // 0.25, one second runs 4 frames and 0.3 seconds runs 2, since a part of a frame becomes a
    // whole one. The frame time must be above zero or the loop never ends.
    const double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) Frame(time_.fixedFrameTime);
}

void Engine::Frame(float unscaledDeltaTime) {
    // While this is set, TryLoadScene queues its load instead of replacing scenes whose objects
    // are being walked.
    inFrame_ = true;
    time_.unscaledDeltaTime = unscaledDeltaTime;
    // A frame of 0.5 at time scale 0.5 moves time by 0.25 but unscaledTime by 0.5. At scale 0 game
    // time stands still while frames and Update go on.
    time_.deltaTime = unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDeltaTime;
    time_.realtimeSinceStartup += unscaledDeltaTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    ++time_.frameCount;

    RunHooks(FramePhase::EarlyUpdate);
    // Before the updates, so a behaviour gets its Start and its first Update in the same frame.
    // One enabled during Update has to wait for the next frame.
    RunStarts();
    RunUpdates(false);
    RunHooks(FramePhase::PostUpdate);
    RunCoroutines();
    RunUpdates(true);
    RunHooks(FramePhase::PostLateUpdate);
    // After both update walks and the coroutines, so an object passed to Destroy during them still
    // exists for the rest of that work.
    RunDestroyQueue();
    inFrame_ = false;
    RunPendingLoads();
}

// Sends one message and logs whatever escapes it, so that a throwing component does not cut short
// the walk that called it.
template <class F>
void Engine::Safely(Component& c, const char* message, F&& f) {
    // The message may destroy its own component; the Ref tells whether it can still be named.
    const Ref<Component> ref(&c);
    try {
        f();
    } catch (...) {
        LogCurrentException(message, ref.get());
    }
}

void Engine::SendApplicationQuit() {
    if (quitSent_) return;
    // Set before the first message, so a handler that asks to quit again finds it done.
    quitSent_ = true;
    // Gathered in full before sending, because a handler may change the hierarchy that the loops
    // above the sending walk through.
    std::vector<Ref<Behaviour>> all;
    for (auto& scene : scenes_) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (Behaviour* b : root->GetComponentsInChildren<Behaviour>(true)) {
                if (b->awoken_) all.emplace_back(b);
            }
        }
    }
    for (auto& r : all) {
        if (Behaviour* b = r.get()) Safely(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    }
}

void Engine::RunHooks(FramePhase phase) {
    // A hook removed by an earlier one in the same pass is skipped; one added waits a frame.
    // Hooks are erased only between passes, so the first n entries stay where they are.
    const std::size_t n = hooks_.size();
    // A count and not a flag: a hook may step a frame itself, and only the outermost pass, back at
    // zero, may erase.
    ++hooksRunning_;
    for (std::size_t i = 0; i < n; ++i) {
        Hook& h = *hooks_[i];  // kept alive by the list until the pass is over
        if (h.phase != phase || !h.live) continue;
        try {
            h.fn();
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("exception in a frame hook: {}", e.what()));
        } catch (...) {
            Debug::LogError("exception in a frame hook");
        }
    }
    if (--hooksRunning_ == 0 && hooksRemoved_) {
        hooksRemoved_ = false;
        std::erase_if(hooks_, [](const auto& h) { return !h->live; });
    }
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId_++;
    // A hook may add another during a pass. The list can then move its pointers, but the Hook that
    // RunHooks is using stays where it is.
    hooks_.push_back(std::make_shared<Hook>(Hook{id, phase, std::move(hook), true}));
    return id;
}

void Engine::RemoveFrameHook(int id) {
    for (const auto& h : hooks_) {
        if (h->id == id) h->live = false;
    }
    // Erasing during a pass would shift the entries being walked and could free the function that
    // is running, so the hook is only marked. An unknown id changes nothing.
    if (hooksRunning_ > 0) {
        hooksRemoved_ = true;
        return;
    }
    std::erase_if(hooks_, [](const auto& h) { return !h->live; });
}

void Engine::QueueStart(Behaviour& b) {
    // Keeps out duplicates, such as a behaviour disabled and enabled again before its Start came.
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<Ref<Behaviour>> batch;
    // Behaviours enabled by a Start below go into the now empty queue and wait for the next frame.
    batch.swap(startQueue_);
    // Order by execution order, then creation order.
    std::vector<std::pair<std::pair<int, std::uint64_t>, Ref<Behaviour>>> ordered;
    ordered.reserve(batch.size());
    for (auto& r : batch) {
        // Keys compare by order first, then by creation: (-1, 7) runs before (0, 3), which runs
        // before (0, 5).
        if (Behaviour* b = r.get()) ordered.push_back({{b->ExecutionOrder(), b->creationSeq_}, r});
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, ref] : ordered) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // Cleared before the checks below, or QueueStart would refuse an inactive behaviour when
        // it is enabled later.
        b->startQueued_ = false;
        if (b->started_) continue;
        if (!b->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
        b->started_ = true;
        Safely(*b, "Start", [b] { b->Start(); });
        // Start may have destroyed the behaviour, so it is looked up again. One whose Start threw
        // is still alive and gets its updates.
        if ((b = ref.get()) && !b->inUpdateList_) {
            // Set while it is still in toInsert_, so that ForgetBehaviour takes it out there if a
            // later Start destroys it.
            b->inUpdateList_ = true;
            toInsert_.push_back(b);
        }
    }
    if (toInsert_.empty()) return;
    // Merge the newly started behaviours into the sorted update list.
    CompactUpdateList();
    // Reads through each pointer, so null slots had to go first. ExecutionOrder must keep
    // returning the same value for a behaviour, or the lists are no longer sorted and the merge
    // misplaces newcomers.
    auto key = [](const Behaviour* b) { return std::pair{b->ExecutionOrder(), b->creationSeq_}; };
    std::sort(toInsert_.begin(), toInsert_.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    // Merges two sorted runs in one pass. With (0,1) and (0,4) in the list and (0,2) and (5,3)
    // new, the result is (0,1), (0,2), (0,4), (5,3).
    const auto mergeInto = [&](std::vector<Behaviour*>& list, bool late) {
        std::vector<Behaviour*> merged;
        merged.reserve(list.size() + toInsert_.size());
        const auto wanted = [late](const Behaviour* b) { return late ? !b->noLateUpdate_ : !b->noUpdate_; };
        auto from = toInsert_.begin();
        for (Behaviour* b : list) {
            for (; from != toInsert_.end() && key(*from) < key(b); ++from) {
                if (wanted(*from)) merged.push_back(*from);
            }
            merged.push_back(b);
        }
        for (; from != toInsert_.end(); ++from) {
            if (wanted(*from)) merged.push_back(*from);
        }
        list.swap(merged);
    };
    mergeInto(updateList_, false);
    mergeInto(lateList_, true);
    toInsert_.clear();
    // The merge has shifted the slots. ForgetBehaviour relies on these numbers to find a slot
    // without a search.
    for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = i;
    for (std::size_t i = 0; i < lateList_.size(); ++i) lateList_[i]->lateIndex_ = i;
}

void Engine::RunUpdates(bool late) {
    std::vector<Behaviour*>& list = late ? lateList_ : updateList_;
    // Read each slot afresh: a behaviour destroyed during the walk leaves a null slot.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i];
        // Disabled and inactive behaviours keep their slots and are passed over, so enabling one
        // again needs no sorting.
        if (!b || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
        try {
            if (late) {
                b->LateUpdate();
            } else {
                b->Update();
            }
        } catch (...) {
            // A behaviour destroyed during the call has left a null slot behind; slots are not
            // reused during the walk, so a slot still holding b means b is alive.
            const bool alive = i < list.size() && list[i] == b;
            LogCurrentException(late ? "LateUpdate" : "Update", alive ? b : nullptr);
            continue;
        }
        // The message was Behaviour's own, which does nothing: b leaves this list for good.
        if (i < list.size() && list[i] == b && (late ? b->noLateUpdate_ : b->noUpdate_)) {
            list[i] = nullptr;
            updateListHasHoles_ = true;
        }
    }
}

void Engine::CompactUpdateList() {
    // Closes gaps and so moves slots; it must not be called while RunUpdates walks a list.
    if (!updateListHasHoles_) return;
    std::erase(updateList_, nullptr);
    std::erase(lateList_, nullptr);
    for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = i;
    for (std::size_t i = 0; i < lateList_.size(); ++i) lateList_[i]->lateIndex_ = i;
    updateListHasHoles_ = false;
}

bool Engine::IsDying(const GameObject& go) const {
    if (dying_.empty()) return false;
    // Looks through the parents too: an object put under a dying one during the teardown is not in
    // dying_ itself, but goes down with it.
    for (const GameObject* o = &go; o; o = o->parent_) {
        if (dying_.count(o)) return true;
    }
    return false;
}

void Engine::ForgetBehaviour(Behaviour& b) {
    if (b.inUpdateList_) {
        // The slot is checked because the index can be stale: a behaviour dropped from one list
        // keeps its old number there, which may now be another's. The slot is nulled and not
        // erased, so a running walk keeps its place.
        if (b.updateIndex_ < updateList_.size() && updateList_[b.updateIndex_] == &b) {
            updateList_[b.updateIndex_] = nullptr;
            updateListHasHoles_ = true;
        }
        if (b.lateIndex_ < lateList_.size() && lateList_[b.lateIndex_] == &b) {
            lateList_[b.lateIndex_] = nullptr;
            updateListHasHoles_ = true;
        }
        std::erase(toInsert_, &b);
        b.inUpdateList_ = false;
    }
    // Also for a behaviour not yet in the lists, since coroutines can start before Start does.
    StopAllCoroutinesFor(b);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle messages

void Engine::OnComponentAttached(GameObject& go, Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    // Given even on an inactive object, as it settles the order among behaviours of equal
    // ExecutionOrder.
    b->creationSeq_ = nextCreationSeq_++;
    if (IsDying(go)) {
        // Freed with its object in a moment: it gets no messages at all.
        c.destroying_ = true;
        c.destroyPending_ = true;
        return;
    }
    if (!go.activeInHierarchy_) return;
    Ref<Behaviour> ref(b);
    // Set before the call, so an activation caused from inside Awake does not send it a second
    // time.
    b->awoken_ = true;
    Safely(*b, "Awake", [b] { b->Awake(); });
    // Awake may have destroyed or disabled the behaviour or switched its object off. The Ref is
    // tested first, because the other two may only be read while it is alive.
    if (ref && b->enabled_ && go.activeInHierarchy_) EnableBehaviour(*b);
}

void Engine::EnableBehaviour(Behaviour& b) {
    // Pairs OnEnable with OnDisable: when enabling and activation both lead here, the message goes
    // out once.
    if (b.enabledSent_) return;
    b.enabledSent_ = true;
    Ref<Behaviour> ref(&b);
    Safely(b, "OnEnable", [&b] { b.OnEnable(); });
    // Queued even if OnEnable has disabled it again; RunStarts checks that when its turn comes.
    if (ref && !b.started_) QueueStart(b);
}

void Engine::DisableBehaviour(Behaviour& b) {
    // A behaviour that never got OnEnable gets no OnDisable, for instance one on an object that
    // was never active.
    if (!b.enabledSent_) return;
    b.enabledSent_ = false;
    StopAllCoroutinesFor(b);
    Safely(b, "OnDisable", [&b] { b.OnDisable(); });
}

void Engine::SendActivation(const std::vector<GameObject*>& changed, bool active) {
    // Refs guard against objects destroyed by earlier messages of the same walk.
    std::vector<Ref<GameObject>> objects(changed.begin(), changed.end());
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        // An earlier message may have switched the object back, in which case this change no
        // longer holds for it.
        if (!go || go->activeInHierarchy_ != active) continue;
        // A copy, because a message may add components and so change the list. Those added get
        // their messages from OnComponentAttached.
        std::vector<Ref<Behaviour>> behaviours;
        for (auto& c : go->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        }
        for (auto& br : behaviours) {
            Behaviour* b = br.get();
            if (!b || b->destroyPending()) continue;
            if (active) {
                if (!b->awoken_) {
                    b->awoken_ = true;
                    Safely(*b, "Awake", [b] { b->Awake(); });
                }
                if ((b = br.get()) && b->enabled_ && b->gameObject_->activeInHierarchy_) EnableBehaviour(*b);
            } else {
                DisableBehaviour(*b);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::RunDestroyQueue() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        // Measured in game time: with time at 3.0 and a delay of 0.5, the target goes in the first
        // frame whose time reaches 3.5. At time scale 0 it does not come nearer.
        if (delayedDestroys_[i].dueTime <= time_.time) {
            if (Object* o = delayedDestroys_[i].target.get()) {
                o->destroyPending_ = true;
                destroyQueue_.push_back(delayedDestroys_[i].target);
            }
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Messages sent during destruction may queue more; run until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& r : batch) {
            // Null when an earlier entry of the batch took this one along, such as a parent queued
            // before its child.
            if (Object* o = r.get()) DestroyImmediate(*o);
        }
    }
    CompactUpdateList();
    // A running entry is still in use by a ResumeEntry further up the stack, so it stays until a
    // later sweep.
    std::erase_if(coroutines_, [](const auto& e) { return e->dead && !e->running; });
}

void Destroy(Object* target, float delaySeconds) {
    if (target) Destroy(*target, delaySeconds);
}

void Destroy(Object& target, float delaySeconds) { Engine::Current().DestroyLater(target, delaySeconds); }

void Engine::DestroyLater(Object& target, float delaySeconds) {
    Engine& e = *this;
    if (dynamic_cast<Transform*>(&target)) {
        Debug::LogError("a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    if (delaySeconds > 0.0f) {
        e.delayedDestroys_.push_back({Ref<Object>(&target), e.time_.time + delaySeconds});
        return;
    }
    // A second Destroy queues nothing. A delayed one sets no flag until it is due, so a plain
    // Destroy can still come before it.
    if (target.destroyPending_) return;
    target.destroyPending_ = true;
    e.destroyQueue_.emplace_back(&target);
}

void DestroyImmediate(Object& target) {
    Engine& e = Engine::Current();
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        if (e.IsDying(*go)) return;  // its destruction is already under way
        e.DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("a Transform cannot be destroyed; destroy its GameObject instead");
            return;
        }
        e.DestroyComponentNow(*c);
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;  // already being destroyed, alone or with its object
    Ref<Component> ref(&c);
    // Set before the messages: a handler that destroys the same component again returns at the
    // first line.
    c.destroying_ = true;
    c.destroyPending_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        DisableBehaviour(*b);
        if (ref && b->awoken_) Safely(*b, "OnDestroy", [b] { b->OnDestroy(); });
        if (ref) ForgetBehaviour(*b);
    }
    // A handler may have destroyed the whole object and this component with it; then c can no
    // longer be read.
    if (!ref) return;
    GameObject& go = c.gameObject();
    // Looked up only now, since the messages may have added or removed components and moved this
    // one.
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) {
        go.components_.erase(it);
        ++go.componentsVersion_;
    }
}

void Engine::DestroyObjectNow(GameObject& root) {
    Ref<GameObject> rootRef(&root);
    // Collect the subtree first, pre-order, marking it as dying so that messages sent below can
    // neither destroy it a second time nor wake what they add to it.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->destroyPending_ = true;
        subtree.push_back(go);
        dying_.insert(go);
        // Pushed in reverse so that the first child is popped next: a root with children A and B
        // gives root, A, B.
        for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it) stack.push_back(it->get());
    }
    std::vector<Ref<Behaviour>> behaviours;
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            if (c->destroying_) continue;  // a DestroyImmediate of its own is sending its messages
            c->destroying_ = true;
            c->destroyPending_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        }
    }
    // The whole subtree is sent OnDisable before the first OnDestroy, so OnDestroy handlers find
    // the others already disabled but, unless a handler freed them, still there.
    for (auto& br : behaviours) {
        if (Behaviour* b = br.get()) DisableBehaviour(*b);
    }
    for (auto& br : behaviours) {
        Behaviour* b = br.get();
        if (b && b->awoken_) Safely(*b, "OnDestroy", [b] { b->OnDestroy(); });
        if ((b = br.get())) ForgetBehaviour(*b);
    }
    // The pointers serve only as keys here, as an object may be gone already. One left behind
    // would make a later object at the same address look dying.
    for (GameObject* dead : subtree) dying_.erase(dead);
    GameObject* go = rootRef.get();
    if (!go) return;
    auto& siblings = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    // Searched from the end: a scene or a parent torn down from its last object finds each at
    // once, so the teardown stays linear.
    const auto last = std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& p) { return p.get() == go; });
    if (last != siblings.rend()) {
        // A reverse iterator's base is one past its element, hence the step. Among a, b, c with b
        // searched for, last.base() is c and this is b.
        const auto it = std::next(last).base();
        // Taken out of the list before it is freed, so destructors that run in reset() meet a list
        // without it.
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        owned.reset();
    }
    if (activeScene_ == nullptr && !scenes_.empty()) activeScene_ = scenes_.front().get();
}

void DontDestroyOnLoad(GameObject& root) { Engine::Current().MakePersistent(root); }

void Engine::MakePersistent(GameObject& root) {
    Engine& e = *this;
    if (root.parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects");
        return;
    }
    if (!e.persistentScene_) {
        auto s = std::make_unique<Scene>("DontDestroyOnLoad");
        s->live_ = true;
        s->handle_ = e.nextSceneHandle_++;
        e.persistentScene_ = s.get();
        e.scenes_.push_back(std::move(s));
    }
    Scene* from = root.scene_;
    if (from == e.persistentScene_) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == from->roots_.end()) return;
    // Only the owning pointer moves: the object keeps its address, and no lifecycle message is
    // sent here.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->roots_.erase(it);
    owned->SetSceneRecursive(e.persistentScene_);
    e.persistentScene_->roots_.push_back(std::move(owned));
}

// ---------------------------------------------------------------------------------------------
// Coroutines

CoroutineId Engine::StartCoroutineFor(Behaviour& owner, Coroutine c) {
    if (!c.valid()) return {};
    if (owner.destroying_) {
        Debug::LogWarning(fmt::format("coroutine not started: {} is being destroyed", ObjectLabel(owner)));
        // c still owns the coroutine frame here and frees it on return, so a refused body never
        // runs.
        return {};
    }
    if (!owner.gameObject_->activeInHierarchy_) {
        Debug::LogWarning(fmt::format("coroutine not started: {} is inactive", ObjectLabel(owner)));
        return {};
    }
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = CoroutineId{nextCoroutineId_++};
    entry->owner = &owner;
    entry->ownerRef = Ref<Behaviour>(&owner);
    // Set before the body runs, since StopAllCoroutinesFor looks at nothing without it and the
    // body may call that itself.
    owner.hasCoroutines_ = true;
    entry->root = c.release();
    CoroutineEntry& e = *entry;
    coroutines_.push_back(std::move(entry));
    const CoroutineId id = e.id;
    // Runs the body to its first wait. If it ends here, the id names a dead entry, and stopping
    // that does nothing.
    ResumeEntry(e, true);
    return id;
}

namespace {

bool WaitOver(const detail::WaitState& w, const TimeState& t) {
    using detail::WaitKind;
    // A wait begun in frame 10 ends in frame 11 at the earliest, even WaitForSeconds{0} or a
    // predicate that is already true. Without this, a body looping over such waits would never
    // leave ResumeEntry.
    if (t.frameCount <= w.frame && w.kind != WaitKind::None) return false;
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return t.time >= w.target;
        case WaitKind::Realtime: return t.unscaledTime >= w.target;
        case WaitKind::Until: return w.predicate();
        case WaitKind::While: return !w.predicate();
        // Not ended by the clock: ResumeEntry ends it when the child has finished.
        case WaitKind::Child: return false;
    }
    return true;
}

}  // namespace

// Resumes the innermost waiting coroutine of an entry if its wait is over; finished children
// hand control back to their parent at once. Returns false once the entry has finished.
bool Engine::ResumeEntry(CoroutineEntry& e, bool initial) {
    // From here on KillEntry only marks the entry, because a coroutine frame must not be destroyed
    // while it executes.
    e.running = true;
    bool first = initial;
    while (!e.dead) {
        // Find the innermost coroutine and its parent.
        Coroutine::Handle parent{};
        Coroutine::Handle leaf = e.root;
        // If the root awaits A and A awaits B, this ends with B as leaf and A as parent.
        while (leaf.promise().wait.kind == detail::WaitKind::Child && leaf.promise().wait.child) {
            parent = leaf;
            leaf = leaf.promise().wait.child;
        }
        if (!first && !leaf.done()) {
            bool over = false;
            try {
                over = WaitOver(leaf.promise().wait, time_);
            } catch (...) {
                LogCurrentException("a coroutine wait", e.ownerRef.get());
                e.dead = true;
                break;
            }
            // The predicate may have stopped the coroutine or destroyed its owner.
            if (!over || e.dead) break;
        }
        if (!leaf.done()) {
            // Drops the finished wait with its predicate. The body writes a new one at its next
            // co_await.
            leaf.promise().wait = {};
            leaf.resume();
            first = false;
            if (e.dead && !leaf.done()) break;  // stopped, or its owner destroyed, while it ran
            if (!leaf.done()) {
                // A child awaited inside may have finished at once; loop to look again.
                if (leaf.promise().wait.kind == detail::WaitKind::Child) continue;
                break;
            }
        }
        // The leaf has finished.
        std::exception_ptr error = leaf.promise().error;
        if (!parent || e.dead) {
            // A stopped entry resumes no parent; an error of the leaf is still reported.
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (...) {
                    LogCurrentException("a coroutine", e.ownerRef.get());
                }
            }
            e.dead = true;
            break;
        }
        // Emptied before the leaf is destroyed, or the parent's promise would destroy the same
        // frame again in its destructor.
        parent.promise().wait.child = {};
        leaf.destroy();
        // WaitOver takes None as over, so the next round of the loop finds the parent as leaf and
        // resumes it.
        parent.promise().wait.kind = detail::WaitKind::None;
        parent.promise().childError = error;  // the parent resumes at once, in this pass
    }
    e.running = false;
    if (e.dead) KillEntry(e);
    return !e.dead;
}

void Engine::KillEntry(CoroutineEntry& e) {
    e.dead = true;
    if (e.running) return;  // destroyed when it suspends
    if (e.root) {
        // Takes waiting children along, since each promise destroys the child it waits for.
        e.root.destroy();
        e.root = {};
    }
}

void Engine::RunCoroutines() {
    // Coroutines started during this pass have already run to their first wait and are left for
    // the next frame.
    const std::size_t n = coroutines_.size();
    for (std::size_t i = 0; i < n && i < coroutines_.size(); ++i) {
        CoroutineEntry& e = *coroutines_[i];
        // An entry is running here if its body has itself caused a frame to run; it must not be
        // resumed twice.
        if (e.dead || e.running) continue;
        ResumeEntry(e, false);
    }
    std::erase_if(coroutines_, [](const auto& e) { return e->dead && !e->running; });
}

void Engine::StopCoroutineFor(Behaviour& owner, CoroutineId id) {
    for (auto& e : coroutines_) {
        // The owner has to match too, so a behaviour cannot stop another's coroutine by its id.
        if (e->owner == &owner && e->id == id) KillEntry(*e);
    }
}

void Engine::StopAllCoroutinesFor(Behaviour& owner) {
    // Most behaviours never start one: tearing down many of them costs no walk of the list each.
    if (!owner.hasCoroutines_) return;
    owner.hasCoroutines_ = false;
    for (auto& e : coroutines_) {
        if (e->owner == &owner && !e->dead) KillEntry(*e);
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene* Engine::creationScene() {
    // While a scene is being read, new objects belong to it and not to the active scene.
    if (buildingScene_) return buildingScene_;
    // Made on demand, so that objects can be created before any scene was loaded.
    if (!activeScene_) {
        auto s = std::make_unique<Scene>("Untitled");
        s->live_ = true;
        s->handle_ = nextSceneHandle_++;
        activeScene_ = s.get();
        scenes_.push_back(std::move(s));
    }
    return activeScene_;
}

Scene& Engine::activeScene() { return *creationScene(); }

GameObject& Engine::AdoptStaged(Scene& staging, Transform* parent) {
    // The staging scene must have at least one root. The first is adopted; any others are dropped
    // with the clear.
    std::unique_ptr<GameObject> owned = std::move(staging.roots_.front());
    staging.roots_.clear();
    GameObject* go = owned.get();
    Scene* target = parent ? parent->gameObject().scene_ : creationScene();
    go->SetSceneRecursive(target);
    if (parent) {
        go->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(owned));
    } else {
        target->roots_.push_back(std::move(owned));
    }
    go->transform().Invalidate();
    std::vector<GameObject*> changed;
    go->RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true, changed);
    // In a scene that is still being read no messages go out now; ActivateScene sends them when it
    // goes live.
    if (!changed.empty() && target->live_) SendActivation(changed, true);
    return *go;
}

void Engine::SetActiveScene(Scene& scene) { activeScene_ = &scene; }

void Engine::RegisterSceneBuilder(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

std::unique_ptr<Scene> Engine::ReadScene(const std::string& name, std::string* error) {
    // A registered builder wins over a file of the same name. error must not be null, as a failure
    // is written through it.
    auto builder = builders_.find(name);
    if (builder != builders_.end()) {
        auto scene = std::make_unique<Scene>(name);
        // Saved and not just reset to null, because one read may take place inside another. Each
        // way out puts it back.
        Scene* saved = buildingScene_;
        buildingScene_ = scene.get();
        try {
            builder->second(*scene);
        } catch (const std::exception& ex) {
            buildingScene_ = saved;
            *error = fmt::format("scene builder '{}' failed: {}", name, ex.what());
            return nullptr;
        } catch (...) {
            buildingScene_ = saved;
            *error = fmt::format("scene builder '{}' failed: unknown error", name);
            return nullptr;
        }
        buildingScene_ = saved;
        return scene;
    }
    std::string file = name;
    // "menu" becomes scenes/menu.json under the data path, while "maps/a.json" is used as given
    // and its scene is named "a".
    const bool isPath = name.ends_with(".json") || name.find('/') != std::string::npos;
    if (!isPath) file = (std::filesystem::path(dataPath_) / "scenes" / (name + ".json")).string();
    std::string sceneName = std::filesystem::path(file).stem().string();
    auto scene = std::make_unique<Scene>(sceneName, file);
    Scene* saved = buildingScene_;
    buildingScene_ = scene.get();
    const bool ok = SceneLoader::ReadFile(file, *scene, *error);
    buildingScene_ = saved;
    if (!ok) return nullptr;
    return scene;
}

void Engine::DestroyScene(Scene& scene) {
    // The last root is looked up afresh each round, since handlers may add or remove roots
    // meanwhile.
    while (!scene.roots_.empty()) {
        GameObject* last = scene.roots_.back().get();
        DestroyObjectNow(*last);
    }
}

void Engine::UnloadAllScenesExceptPersistent() {
    // Collected first: a handler that creates objects can add a scene to scenes_, which would
    // upset a walk over it.
    std::vector<Scene*> doomed;
    for (auto& s : scenes_) {
        if (s.get() != persistentScene_) doomed.push_back(s.get());
    }
    for (Scene* s : doomed) DestroyScene(*s);
    std::erase_if(scenes_, [&](const auto& s) { return s.get() != persistentScene_; });
    // The scene it pointed to may be gone. ActivateScene sets the new one.
    activeScene_ = nullptr;
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        UnloadAllScenesExceptPersistent();
        time_.timeSinceLevelLoad = 0.0;
    }
    // Stays valid after the move below, which hands over the pointer and leaves the Scene in
    // place.
    Scene& s = *scene;
    s.handle_ = nextSceneHandle_++;
    s.live_ = true;
    scenes_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = &s;
    // Awake and OnEnable in hierarchy order, parent first.
    std::vector<GameObject*> changed;
    // The states of all roots are settled before the first message, so Awake handlers see the
    // whole scene with its active flags set.
    for (auto& root : s.roots_) root->RefreshActiveInHierarchy(true, changed);
    SendActivation(changed, true);
    // A listener removed by an earlier one is skipped; one added waits for the next load.
    const auto listeners = sceneLoaded_;
    for (const auto& [id, listener] : listeners) {
        if (!listener->live) continue;
        try {
            listener->fn(s, mode);
        } catch (const std::exception& ex) {
            Debug::LogError(fmt::format("exception in a scene-loaded listener: {}", ex.what()));
        } catch (...) {
            Debug::LogError("exception in a scene-loaded listener");
        }
    }
}

bool Engine::LoadSceneNow(const std::string& name, LoadSceneMode mode, std::string* error) {
    std::unique_ptr<Scene> scene = ReadScene(name, error);
    if (!scene) return false;
    ActivateScene(std::move(scene), mode);
    return true;
}

void Engine::RunPendingLoads() {
    if (pendingLoads_.empty()) return;
    std::vector<std::unique_ptr<PendingLoad>> keep;
    // Loads requested while these are carried out go into the emptied list and wait for the next
    // pass.
    auto batch = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& p : batch) {
        if (!p->op) {
            std::string error;
            // The caller was told true when the load was queued, so a failure can only be reported
            // here.
            if (!LoadSceneNow(p->name, p->mode, &error)) ContentErrors::Report(error);
            continue;
        }
        if (!p->read) {
            // First frame: read the scene; the operation reports 0.9 until activation.
            std::string error;
            p->staged = ReadScene(p->name, &error);
            p->read = true;
            if (!p->staged) {
                p->op->error_ = error;
                p->op->progress_ = 1.0f;
                // A failed load counts as done too, or whoever waits for it would wait forever;
                // the error text tells the two apart.
                p->op->isDone_ = true;
                ContentErrors::Report(error);
                continue;
            }
            p->op->progress_ = 0.9f;
            keep.push_back(std::move(p));
            continue;
        }
        // The scene stays staged and progress stays at 0.9 for as long as the caller holds
        // activation back.
        if (!p->op->allowSceneActivation) {
            keep.push_back(std::move(p));
            continue;
        }
        ActivateScene(std::move(p->staged), p->mode);
        p->op->progress_ = 1.0f;
        // Set after activation, so the scene's Awake messages and the load listeners have run by
        // the time the operation says it is done.
        p->op->isDone_ = true;
    }
    for (auto& k : keep) pendingLoads_.push_back(std::move(k));
}

bool SceneManager::TryLoadScene(const std::string& name, LoadSceneMode mode, std::string& error) {
    Engine& e = Engine::Current();
    if (e.inFrame_) {
        // Objects of the current scene may be running; switch at the end of the frame.
        auto p = std::make_unique<Engine::PendingLoad>();
        p->name = name;
        p->mode = mode;
        e.pendingLoads_.push_back(std::move(p));
        // Here true means only that the load is queued and error is untouched; a later failure
        // goes to ContentErrors.
        return true;
    }
    return e.LoadSceneNow(name, mode, &error);
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    std::string error;
    if (TryLoadScene(name, mode, error)) return true;
    Debug::LogError(error);
    return false;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Engine& e = Engine::Current();
    auto p = std::make_unique<Engine::PendingLoad>();
    p->name = name;
    p->mode = mode;
    p->op = std::make_shared<AsyncOperation>();
    // Shared by the caller and the queue: letting go of the returned pointer does not cancel the
    // load.
    auto op = p->op;
    e.pendingLoads_.push_back(std::move(p));
    return op;
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Engine::Current().scenes_) {
        // The first match wins when several loaded scenes have the same name.
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

// Includes the scene of persistent objects and an "Untitled" one, once they exist.
int SceneManager::sceneCount() { return static_cast<int>(Engine::Current().scenes_.size()); }

int SceneManager::AddSceneLoaded(LoadedListener listener) {
    Engine& e = Engine::Current();
    const int id = e.nextSceneListenerId_++;
    e.sceneLoaded_[id] = std::make_shared<Engine::SceneListener>(Engine::SceneListener{std::move(listener), true});
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    auto& listeners = Engine::Current().sceneLoaded_;
    auto it = listeners.find(id);
    if (it == listeners.end()) return;
    // ActivateScene walks a copy of the table that shares this listener, so erasing alone would
    // not keep it from being called in a pass under way.
    it->second->live = false;
    listeners.erase(it);
}

}  // namespace engine
