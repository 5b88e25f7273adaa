#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Sequence.hpp"
#include "platform/core/Time.hpp"

namespace eng {

class Engine;

// A part of the engine that the frame loop drives (physics, input, rendering).
// Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // The physics step itself, after the step callbacks; contact callbacks go here too.
    virtual void fixedStep(float /*dt*/) {}
    // Input and UI events of this frame.
    virtual void processInput() {}
    // After the late callbacks and any scene load.
    virtual void render() {}
    // The active scene is about to be torn down / has just been built.
    virtual void sceneUnloading() {}
    virtual void sceneLoaded() {}
};

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t i) const { return roots_[i].get(); }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    int buildIndex_ = -1;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Engine&)>;

// A small number per service type, handed out on its first use in the process.
class ServiceId {
public:
    template <class T>
    static size_t of() {
        static const size_t id = next();
        return id;
    }

private:
    static size_t next();
};

struct EngineConfig {
    uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }

    // --- objects ---
    // A new root object in the active scene (or under `parent`). Outside a
    // scene build its components get their created/enabled hooks as added.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of an object tree (usually a template) under `parent` or at the
    // root. The copy's created and enabled hooks run before this returns; its
    // first frame comes later.
    GameObject& instantiate(const GameObject& source, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& source, GameObject* parent, Vec3 position);
    // Disables and destroys now (references read null at once); memory goes at the end of the frame.
    void destroy(GameObject& obj);
    // Keeps a root object across scene loads.
    void dontDestroyOnLoad(GameObject& obj);
    // By path from a root ("Canvases/CanvasPause"), inactive and persistent objects included.
    GameObject* find(std::string_view path) const;
    // The component of type T on the object at `path`, or null.
    template <class T>
    T* componentAt(std::string_view path) const {
        GameObject* o = find(path);
        return o ? o->template getComponent<T>() : nullptr;
    }
    template <class T>
    T* findComponent() const {
        for (auto* list : rootLists())
            for (auto& r : *list)
                if (auto* t = r->template getComponentInChildren<T>(true)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (auto* list : rootLists())
            for (auto& r : *list) {
                auto v = r->template getComponentsInChildren<T>(true);
                out.insert(out.end(), v.begin(), v.end());
            }
        return out;
    }

    // --- templates: authored trees that live for the whole process ---
    GameObject& createTemplate(std::string name);
    GameObject* findTemplate(std::string_view name) const;

    // --- scenes ---
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    // Deferred to the end of the frame. Indices past the last registered one
    // resolve to the last one (the level scene reads its level from saved hand-over data).
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    // Loads at once (start-up and tests).
    void loadSceneNow(int buildIndex);
    const Scene& activeScene() const { return *activeScene_; }
    bool sceneLoadPending() const { return pendingScene_ >= 0; }
    // True while a scene builder runs: hooks wait for the created pass.
    bool building() const { return building_; }

    // --- the frame ---
    // One frame with `realDelta` seconds of real time since the last.
    void frame(double realDelta);
    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // --- services: one instance per type, owned by the engine ---
    // Components look services up every frame, so a lookup is an index into a
    // table, not a hash of the type's name.
    template <class T>
    T* service() const {
        const size_t id = ServiceId::of<T>();
        return id < services_.size() ? static_cast<T*>(services_[id].get()) : nullptr;
    }
    template <class T>
    T& setService(std::shared_ptr<T> s) {
        T& ref = *s;
        const size_t id = ServiceId::of<T>();
        if (id >= services_.size()) services_.resize(id + 1);
        services_[id] = std::static_pointer_cast<void>(std::move(s));
        return ref;
    }

    // Statistics for tests and benchmarks.
    size_t updateListSize() const { return updates_.items.size(); }

private:
    friend class GameObject;
    friend class Component;

    std::array<const std::vector<std::unique_ptr<GameObject>>*, 2> rootLists() const {
        return {&activeScene_->roots_, &persistent_};
    }

    struct List {
        std::vector<Component*> items;
        std::vector<Component*> pending;
        int iterating = 0;
        bool holes = false;
    };

    void componentAttached(Component& c);
    std::unique_ptr<GameObject> detach(GameObject& obj);
    void adoptRoot(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> cloneTree(const GameObject& src, GameObject* parent,
                                          std::vector<std::pair<const GameObject*, GameObject*>>& objs,
                                          std::vector<std::pair<const Component*, Component*>>& comps);
    GameObject& instantiateImpl(const GameObject& source, GameObject* parent, const Vec3* position);
    static void setActiveFlags(GameObject& obj, bool parentActive);
    void activateSubtree(GameObject& root);
    void deactivateSubtree(GameObject& root, bool forDestroy);
    void runCreatePass(std::vector<Component*>& comps);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void addToLists(Component& c);
    void removeFromLists(Component& c);
    void insertSorted(List& list, Component* c);
    void removeFrom(List& list, Component* c);
    void mergePending(List& list);
    template <class F>
    void runList(List& list, F&& f);
    void runPendingStarts();
    void doLoadScene(int resolvedIndex);
    void destroyTree(GameObject& obj);
    void collectComponents(GameObject& obj, std::vector<Component*>& out, bool onlyActive);
    int resolveIndex(int buildIndex) const;
    void flushGraveyard();

    // Lists of components reused by activation, so that pooled objects come
    // and go without the heap. One per nesting level: an enable hook may
    // activate other objects.
    struct Scratch {
        explicit Scratch(Engine& e) : engine(e), list(acquire(e)) {}
        ~Scratch() { --engine.scratchDepth_; }
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        static std::vector<Component*>& acquire(Engine& e);
        Engine& engine;
        std::vector<Component*>& list;
    };
    std::vector<std::unique_ptr<std::vector<Component*>>> scratch_;
    size_t scratchDepth_ = 0;

    EngineConfig config_;
    Time time_;
    Random random_;
    Scheduler scheduler_;
    std::unique_ptr<Scene> activeScene_;
    std::vector<std::unique_ptr<GameObject>> persistent_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    struct SceneEntry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    int pendingScene_ = -1;
    bool building_ = false;
    bool quit_ = false;
    uint64_t nextSerial_ = 1;
    List updates_, fixedUpdates_, lateUpdates_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::shared_ptr<void>> services_;  // by ServiceId
};

}  // namespace eng
