/*
 * Gives the physics tests a small world and builders for the usual objects: slabs to stand on,
 * trigger zones and gravity-free movers. Contact callbacks on logged objects append text to one
 * shared list, and a test advances frames and then takes the list to compare it. Names passed to
 * the builders become the words in those lines, so they should be distinct within a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Harness.hpp"

namespace ptest {

using eng::Collider;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// Writes "<own object> <callback> <other object>" for every contact callback.
struct ContactLog : eng::Behaviour<ContactLog> {
    // Not owned. It must be set before the first contact and outlive the component, since put()
    // uses it unchecked.
    std::vector<std::string>* lines = nullptr;
    explicit ContactLog(std::vector<std::string>* l = nullptr) : lines(l) {}
    void put(const char* what, Collider& other) {
        lines->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    void onTriggerEnter(Collider& o) override { put("trigger-enter", o); }
    void onTriggerStay(Collider& o) override { put("trigger-stay", o); }
    void onTriggerExit(Collider& o) override { put("trigger-exit", o); }
    void onCollisionEnter(Collider& o) override { put("enter", o); }
    void onCollisionStay(Collider& o) override { put("stay", o); }
    void onCollisionExit(Collider& o) override { put("exit", o); }
};

// One physics step per frame.
class PhysicsFixture : public ::testing::Test {
protected:
    // The world is installed into the harness's engine, so h has to be constructed before world;
    // the member order below ensures it.
    PhysicsFixture() : h(1, 0.02), world(eng::PhysicsWorld::install(h.engine())) {
        h.buildScene([](eng::Engine&) {});
    }

    GameObject& make(const std::string& name, Vec2 at) {
        GameObject& o = h.make(name);
        o.transform().setPosition({at.x, at.y, 0});
        return o;
    }
    // A static box whose top edge runs from a to b (floors, ramps).
    GameObject& slab(const std::string& name, Vec2 a, Vec2 b, float thickness = 0.5f) {
        // The box hangs below the line: its centre is the midpoint moved half a thickness against
        // the normal. From (-10, 0) to (10, 0) the normal is (0, 1) and the centre (0, -0.25).
        // Pass the left end first, because swapping the ends flips the normal and puts the box
        // above the line.
        const Vec2 d = b - a;
        const float angle = std::atan2(d.y, d.x);
        const Vec2 normal{-std::sin(angle), std::cos(angle)};
        GameObject& o = make(name, (a + b) * 0.5f - normal * (thickness * 0.5f));
        o.transform().setEulerAngles({0, 0, angle * eng::kRad2Deg});
        o.addComponent<eng::BoxCollider2D>(Vec2{d.length(), thickness});
        return o;
    }
    // The position is the centre and the size is the full extent, so (0.5, 0) with size (1, 1)
    // spans x 0 to 1. It has no rigid body and stays static.
    GameObject& zone(const std::string& name, Vec2 at, Vec2 size) {
        GameObject& o = make(name, at);
        o.addComponent<eng::BoxCollider2D>(size).setTrigger(true);
        o.addComponent<ContactLog>(&lines);
        return o;
    }
    // A dynamic body without gravity carrying a circle on its own object.
    eng::Rigidbody2D& mover(const std::string& name, Vec2 at, float radius = 0.1f,
                            bool log = true) {
        GameObject& o = make(name, at);
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        rb.setGravityScale(0);
        rb.setFixedRotation(true);
        o.addComponent<eng::CircleCollider2D>(radius);
        if (log) o.addComponent<ContactLog>(&lines);
        return rb;
    }
    // Lines logged since the last call.
    std::vector<std::string> take() {
        // Swapping with an empty vector hands over the lines and clears the log in one go, so a
        // test can also call this just to discard earlier events.
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }

    // Declared first so that it outlives the scene's teardown callbacks.
    std::vector<std::string> lines;
    vtest::Harness h;
    eng::PhysicsWorld& world;
};

inline Vec2 pos2(const GameObject& o) {
    const Vec3 p = o.transform().position();
    return {p.x, p.y};
}

}  // namespace ptest
