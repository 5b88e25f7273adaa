#pragma once

// A level drawn headless with the built art, for a picture a person looks at:
// the platform stack, the house's physics layers, the managers a level has,
// the DYNAMIC parent and the main camera. The picture is written under the
// build folder; a test skips first when the art it shows is not built.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "house/HouseTuning.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/ManagerStairs.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/PlatformStack.hpp"
#include "support/Harness.hpp"
#include "weapons/ListElementsForHitting.hpp"

namespace ztest {

class PictureScene {
public:
    static std::filesystem::path assets() { return VASTYN_ASSET_DIR; }
    static bool hasArt(const char* atlas) {
        return std::filesystem::exists(assets() / "art" / atlas);
    }

    PictureScene(vtest::Harness& h, eng::Vec3 cameraAt, float cameraSize)
        : stack_(h.engine(), config()) {
        house.applyLayers(eng::PhysicsWorld::install(h.engine()));
        h.buildScene([](eng::Engine&) {});
        eng::Engine& e = h.engine();
        eng::GameObject& game = e.createObject("_Game");
        game.addComponent<vastyn::ManagerPlatforms>();
        game.addComponent<vastyn::ManagerStairs>();
        game.addComponent<vastyn::ListElementsForHitting>();
        e.createObject("DYNAMIC");
        camera_ = &e.createObject("Main Camera");
        camera_->setTag("MainCamera");
        camera_->transform().setPosition(cameraAt);
        camera_->addComponent<eng::Camera>().setOrthographicSize(cameraSize);
    }

    eng::GameObject& camera() { return *camera_; }

    // Draws the scene and writes it as pictures/<name> beside the built art.
    void save(const char* name) {
        namespace fs = std::filesystem;
        stack_.renderer().draw();
        const fs::path out = assets().parent_path() / "pictures" / name;
        fs::create_directories(out.parent_path());
        stack_.renderer().saveScreenshot(out);
        EXPECT_TRUE(fs::exists(out));
        std::printf("the picture: %s\n", out.c_str());
    }

    vastyn::HouseTuning house;

private:
    static eng::PlatformConfig config() {
        eng::PlatformConfig c;
        c.headless = true;
        c.width = 960;
        c.height = 540;
        c.assetDir = assets();
        c.simulatedAds = false;
        return c;
    }

    eng::PlatformStack stack_;
    eng::GameObject* camera_ = nullptr;
};

}  // namespace ztest
