#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Core.hpp"

// A component that writes every hook it receives into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    bool has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
    int indexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

class Recorder : public eng::Behaviour<Recorder> {
public:
    Recorder(Journal* j, std::string id, int order = 0) : journal(j), id(std::move(id)), order(order) {}
    Journal* journal;
    std::string id;
    int order;
    int number = 0;  // a field set after a copy, read at the first frame
    int startNumber = -1;
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    bool noteTicks = false;  // also journal "step", "update" and "late"
    std::function<void(Recorder&)> atCreate, atEnable;

    void note(std::string s) {
        if (journal) journal->add(std::move(s));
    }
    int executionOrder() const override { return order; }
    void onCreate() override {
        note("create " + id);
        if (atCreate) atCreate(*this);
    }
    void onEnable() override {
        note("enable " + id);
        if (atEnable) atEnable(*this);
    }
    void onStart() override {
        startNumber = number;
        note("start " + id);
    }
    void onUpdate() override {
        ++updates;
        if (noteTicks) note("update " + id);
    }
    void onFixedUpdate() override {
        ++fixedUpdates;
        if (noteTicks) note("step " + id);
    }
    void onLateUpdate() override {
        ++lateUpdates;
        if (noteTicks) note("late " + id);
    }
    void onDisable() override { note("disable " + id); }
    void onDestroy() override { note("destroy " + id); }
};

// Runs code from a step, frame or late callback of its own.
struct Hooks : eng::Behaviour<Hooks> {
    std::function<void()> atStep, atFrame, atLate;
    void onFixedUpdate() override {
        if (atStep) atStep();
    }
    void onUpdate() override {
        if (atFrame) atFrame();
    }
    void onLateUpdate() override {
        if (atLate) atLate();
    }
};

// Stands in for the input and physics systems: `atInput` runs where clicks are
// delivered, `atStep` where contacts are (inside each physics step, after the
// step callbacks).
struct Stage : eng::EngineSystem {
    std::function<void()> atInput, atStep;
    void processInput() override {
        if (atInput) atInput();
    }
    void fixedStep(float) override {
        if (atStep) atStep();
    }
};
