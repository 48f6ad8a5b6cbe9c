// A headless engine with a screen of a chosen size and the shared classification reset, as a
// fresh run of the game finds it.
#pragma once

#include "engine/core/screen.h"
#include "game/responsive/ResponsiveMain.h"
#include "tests/support/engine_fixture.h"

class ResponsiveFixture : public testing_support::EngineFixture {
protected:
    engine::Screen screen{engine, {1080, 1920}};

    void SetUp() override { ResponsiveMain::resetClassification(); }
    void TearDown() override {
        EngineFixture::TearDown();
        ResponsiveMain::resetClassification();
    }
};
