// Engine: the frame driver and owner of everything live -- scenes, the behaviour lists, coroutines,
// deferred destruction, time, the asset cache, the scene builders, the type registry and the
// values of every EngineStatic field (engine_static.h). One engine is current at a time; tests make
// a fresh one per test, the app makes one for the run. A new engine registers its types
// (RegisterPlatformTypes, or the game's RegisterGameTypes) and starts with every static field at
// its initial value.
//
//     engine::Engine engine;                    // becomes current
//     engine::SceneManager::LoadScene("boot");
//     engine.Step(60);                          // sixty headless frames of the fixed frame time
//
// Frame order: time advances; early hooks (kits that apply worker results); Start of behaviours
// queued since the last frame (by ExecutionOrder, then creation order); Update; post-update hooks
// (trigger checks); coroutines; LateUpdate; post-late hooks; deferred destruction; scene loads
// requested during the frame. An exception escaping a message is logged naming object and
// component, and the frame goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;
class AssetDatabase;
class AsyncOperation;
class Servers;
class TypeRegistry;

enum class FramePhase { EarlyUpdate, PostUpdate, PostLateUpdate };
enum class LoadSceneMode { Single = 0, Additive = 1 };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; a default one is made on first use when none exists.
    static Engine& Current();

    // Runs frames of the fixed frame time (headless).
    void Step(int frames = 1);
    // Runs fixed frames until at least the given unscaled seconds have passed.
    void StepSeconds(float seconds);
    // Runs one frame with the given unscaled frame time.
    void Frame(float unscaledDeltaTime);
    bool inFrame() const { return inFrame_; }
    // Sends OnApplicationQuit to every awake behaviour of the loaded scenes, once per run.
    void SendApplicationQuit();

    TimeState& time() { return time_; }
    AssetDatabase& assets() { return *assets_; }
    // The component and asset types this engine's files may name; empty in a new engine.
    TypeRegistry& types() { return *types_; }

    // The content folder (scenes, prefabs, assets, maps); "data" by default.
    const std::string& dataPath() const { return dataPath_; }
    void SetDataPath(std::string path);

    // The presentation servers (display, canvas, input, audio); the headless ones are made on
    // first use unless others were installed with SetServers.
    Servers& servers();
    Servers* serversIfAny() { return servers_.get(); }
    // Installs servers (a real driver's); the ones before are dropped.
    void SetServers(std::unique_ptr<Servers> servers);

    // Frame hooks for kits; returns an id for RemoveFrameHook.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Scenes. The active scene receives objects created without a parent.
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene& activeScene();
    void SetActiveScene(Scene& scene);
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterSceneBuilder(std::string name, SceneBuilder builder);
    // For loaders: objects created without a parent go into scene (null: the active scene)
    // until the previous value, which is returned, is put back.
    Scene* SwapBuildingScene(Scene* scene) { return std::exchange(buildingScene_, scene); }
    // For loaders: moves the single root of a staging scene under parent (or into the active
    // scene) and sends it the messages of a new object.
    GameObject& AdoptStaged(Scene& staging, Transform* parent);
    bool HasSceneBuilder(const std::string& name) const { return builders_.count(name) != 0; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class SceneManager;
    friend class SceneLoader;
    friend void Destroy(Object&, float);
    friend void DestroyImmediate(Object&);
    friend void DontDestroyOnLoad(GameObject&);
    friend struct detail::CoroutinePromise;
    friend detail::StaticSlots& detail::DefaultEngineStaticSlots();

    struct CoroutineEntry;
    struct PendingLoad;

    // The current engine, or null when there is none (no default one is made).
    static Engine* CurrentIfAny();

    // Lifecycle plumbing used by GameObject and Behaviour.
    void OnComponentAttached(GameObject& go, Component& c);
    void SendActivation(const std::vector<GameObject*>& changed, bool active);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void QueueStart(Behaviour& b);
    void ForgetBehaviour(Behaviour& b);
    // True while go, or one of its ancestors, is inside DestroyObjectNow.
    bool IsDying(const GameObject& go) const;
    void DestroyObjectNow(GameObject& go);
    void DestroyLater(Object& target, float delaySeconds);
    void MakePersistent(GameObject& root);
    void DestroyComponentNow(Component& c);
    void RunStarts();
    void RunUpdates(bool late);
    void RunHooks(FramePhase phase);
    void RunCoroutines();
    void RunDestroyQueue();
    void RunPendingLoads();
    void CompactUpdateList();
    Scene* creationScene();

    CoroutineId StartCoroutineFor(Behaviour& owner, Coroutine c);
    void StopCoroutineFor(Behaviour& owner, CoroutineId id);
    void StopAllCoroutinesFor(Behaviour& owner);
    bool ResumeEntry(CoroutineEntry& e, bool initial);
    void KillEntry(CoroutineEntry& e);

    // Scene management (SceneManager is the public face).
    bool LoadSceneNow(const std::string& name, LoadSceneMode mode, std::string* error);
    std::unique_ptr<Scene> ReadScene(const std::string& name, std::string* error);
    void ActivateScene(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void UnloadAllScenesExceptPersistent();
    void DestroyScene(Scene& scene);

    template <class F>
    void Safely(Component& c, const char* message, F&& f);

    Engine* previous_ = nullptr;
    // The values of every EngineStatic field; cleared after the scenes when the engine goes.
    detail::StaticSlots statics_;
    std::unique_ptr<TypeRegistry> types_;
    TimeState time_;
    std::unique_ptr<AssetDatabase> assets_;
    std::string dataPath_ = "data";
    bool inFrame_ = false;
    bool quitSent_ = false;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    Scene* buildingScene_ = nullptr;  // set while a builder or the loader fills a staging scene
    int nextSceneHandle_ = 1;
    std::map<std::string, SceneBuilder> builders_;

    std::uint64_t nextCreationSeq_ = 1;
    std::vector<Ref<Behaviour>> startQueue_;
    // The started behaviours in update order, one list for Update and one for LateUpdate; a
    // behaviour whose message does nothing leaves that list (a null slot until compacted).
    std::vector<Behaviour*> updateList_;
    std::vector<Behaviour*> lateList_;
    std::vector<Behaviour*> toInsert_;
    bool updateListHasHoles_ = false;

    std::vector<std::unique_ptr<CoroutineEntry>> coroutines_;
    std::uint64_t nextCoroutineId_ = 1;

    struct DelayedDestroy {
        Ref<Object> target;
        double dueTime;
    };
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::unordered_set<const GameObject*> dying_;  // objects whose destruction is under way

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool live;  // cleared on removal, so a pass already under way skips it
    };
    std::vector<std::shared_ptr<Hook>> hooks_;
    int nextHookId_ = 1;
    int hooksRunning_ = 0;       // passes of RunHooks under way
    bool hooksRemoved_ = false;  // a hook was removed during a pass: erased after it

    std::vector<std::unique_ptr<PendingLoad>> pendingLoads_;
    struct SceneListener {
        std::function<void(Scene&, LoadSceneMode)> fn;
        bool live;  // cleared on removal, so a dispatch already under way skips it
    };
    std::map<int, std::shared_ptr<SceneListener>> sceneLoaded_;
    int nextSceneListenerId_ = 1;

    // Last, so that it goes first: its frame hooks are removed while the hook list still exists.
    std::unique_ptr<Servers> servers_;
};

// Loading progress of an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    // When false the load stops at progress 0.9 until it is set true again.
    bool allowSceneActivation = true;
    // Empty unless the load failed.
    const std::string& error() const { return error_; }

private:
    friend class Engine;
    float progress_ = 0.0f;
    bool isDone_ = false;
    std::string error_;
};

class SceneManager {
public:
    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;

    // Loads a scene by name: a registered builder, a file path ending in ".json", or
    // <data>/scenes/<name>.json. Called inside a frame it takes effect at the end of the frame.
    // Returns false (and logs the error) when the scene cannot be read.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // As LoadScene, handing the error text back instead of logging it.
    static bool TryLoadScene(const std::string& name, LoadSceneMode mode, std::string& error);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    // Listeners of the scene-loaded event; returns an id for RemoveSceneLoaded.
    static int AddSceneLoaded(LoadedListener listener);
    static void RemoveSceneLoaded(int id);

private:
    friend class Engine;
};

}  // namespace engine
