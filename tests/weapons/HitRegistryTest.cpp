// The registry that turns a collider a ray found into what it belongs to.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.hpp"
#include "support/Harness.hpp"
#include "weapons/IControllableHitting.hpp"
#include "weapons/ListElementsForHitting.hpp"

namespace {

struct Element : eng::Behaviour<Element>, vastyn::IControllableHitting {
    int absorbs = 100;
    int Hit(int, eng::Vec2, eng::Vec2) override { return absorbs; }
    eng::Vec2 SizeCollider() const override { return {1, 1}; }
    void DeathBookcase() override {}
};

class HitRegistry : public ::testing::Test {
protected:
    HitRegistry() {
        h.buildScene([this](eng::Engine& e) {
            // The component belongs to a scene object, so list is a borrowed pointer that is good
            // only as long as h keeps the scene.
            list = &e.createObject("_Game").addComponent<vastyn::ListElementsForHitting>();
        });
    }
    eng::BoxCollider2D& box(const char* name) {
        return h.make(name).addComponent<eng::BoxCollider2D>();
    }

    vtest::Harness h;
    vastyn::ListElementsForHitting* list = nullptr;
};

TEST_F(HitRegistry, AColliderKeepsItsFirstElement) {
    eng::BoxCollider2D& c = box("Crate");
    auto& first = c.gameObject().addComponent<Element>();
    auto& second = c.gameObject().addComponent<Element>();
    EXPECT_EQ(list->GetIControllHitting(c), nullptr) << "nobody registered it";
    list->SetIControllHitting(c, first);
    // A second element for the same collider is dropped without an error: the first stays and
    // count() remains 1.
    list->SetIControllHitting(c, second);
    EXPECT_EQ(list->GetIControllHitting(c), &first);
    EXPECT_EQ(list->count(), 1u);
}

// A collider made after one was destroyed may take its memory; it is not the
// one registered, and a destroyed element is found by nobody.
TEST_F(HitRegistry, WhatIsGoneIsNeverFound) {
    eng::BoxCollider2D& old = box("Old");
    auto& element = old.gameObject().addComponent<Element>();
    list->SetIControllHitting(old, element);
    h->destroy(old.gameObject());
    h.frame();
    // Eight new colliders raise the chance that one lands at the old address; a lookup by bare
    // address would then return the dead element.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list->GetIControllHitting(box("New")), nullptr);

    eng::BoxCollider2D& kept = box("Kept");
    auto& gone = h.make("Gone").addComponent<Element>();
    list->SetIControllHitting(kept, gone);
    // No frame runs before the lookup, so the element has to count as gone from the destroy call
    // on.
    h->destroy(gone.gameObject());
    EXPECT_EQ(list->GetIControllHitting(kept), nullptr);
    auto& next = kept.gameObject().addComponent<Element>();
    // First come, first kept holds only while the first lives; here the later element wins.
    list->SetIControllHitting(kept, next);
    EXPECT_EQ(list->GetIControllHitting(kept), &next) << "a dead element's place is free again";
}

}  // namespace
