#pragma once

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

    void note(std::string s) {
        if (journal) journal->add(std::move(s));
    }
    int executionOrder() const override { return order; }
    void onCreate() override { note("create " + id); }
    void onEnable() override { note("enable " + id); }
    void onStart() override {
        startNumber = number;
        note("start " + id);
    }
    void onUpdate() override { ++updates; }
    void onFixedUpdate() override { ++fixedUpdates; }
    void onLateUpdate() override { ++lateUpdates; }
    void onDisable() override { note("disable " + id); }
    void onDestroy() override { note("destroy " + id); }
};
